#pragma once
// A headless engine on a fresh store in a temporary folder, for tests.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/store/Store.h"
#include "platform/system/Adverts.h"
#include "platform/system/Opener.h"

namespace testing_support {

class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

class TestEngine {
public:
    static constexpr double kFrame = 1.0 / 60.0;
    explicit TestEngine(std::uint64_t seed = 1);
    ~TestEngine();

    eng::Store& store() { return *store_; }
    eng::Engine& engine() { return *engine_; }
    eng::Scene& scene() { return *engine_->scene(); }
    // The recording sound service every test engine has.
    eng::Audio& audio() { return *engine_->Service<eng::Audio>(); }
    // The recording opener and advert service every test engine has (a test may replace them).
    eng::Opener& opener() { return *engine_->Service<eng::Opener>(); }
    eng::Adverts& adverts() { return *engine_->Service<eng::Adverts>(); }
    const std::string& storePath() const { return storePath_; }

    // Loads a scene made by `build` (FinishBuilding is called after it).
    eng::Scene& Load(std::function<void(eng::Scene&)> build, const std::string& name = "test");
    void Frames(int n);
    // Runs frames until `seconds` of game time have passed.
    void RunFor(double seconds);
    // Runs frames until cond holds or `seconds` of game time pass; returns whether it held.
    bool RunUntil(const std::function<bool()>& cond, double seconds);
    // Closes the engine and opens a new one on the same store file.
    void Reopen();

private:
    TempDir dir_;
    std::string storePath_;
    std::uint64_t seed_;
    std::unique_ptr<eng::Store> store_;
    std::unique_ptr<eng::Engine> engine_;
};

}  // namespace testing_support
