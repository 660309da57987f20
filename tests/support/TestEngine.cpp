/*
 * Gives each test an engine on a store file in a uniquely named temporary folder. Construction and
 * a restart share one path, Reopen, which rebuilds store, engine and recording services in that
 * order. Scenes registered on the old engine must be loaded again afterwards, while the store file
 * stays.
 */
#include "support/TestEngine.h"

#include <random>

#include "platform/audio/Audio.h"
#include "platform/system/Adverts.h"
#include "platform/system/Opener.h"
#include "scenes/Scenes.h"

namespace testing_support {

TempDir::TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("bombo-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // With an error code, remove_all reports a failed delete there instead of throwing out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

TestEngine::TestEngine(std::uint64_t seed) : storePath_(dir_.File("store.db")), seed_(seed) {
    // With the game's classes known, every scene a test builds is checked for its references.
    scenes::RegisterComponents();
    Reopen();
}

TestEngine::~TestEngine() {
    engine_.reset();
    store_.reset();
}

void TestEngine::Reopen() {
    // The engine holds a reference to the store, so it must go first.
    engine_.reset();
    store_.reset();
    std::string error;
    store_ = eng::Store::Open(storePath_, &error);
    if (!store_) ADD_FAILURE() << error;
    engine_ = std::make_unique<eng::Engine>(*store_, seed_);
    // Game code reads the listener volume through the engine's audio; tests record the plays.
    engine_->Provide<eng::Audio>(eng::Audio::MakeRecording(BOMBO_BINARY_DIR "/assets"));
    engine_->Provide<eng::Opener>(eng::Opener::MakeRecording());
    engine_->Provide<eng::Adverts>(eng::Adverts::MakeRecording(*engine_));
}

eng::Scene& TestEngine::Load(std::function<void(eng::Scene&)> build, const std::string& name) {
    engine_->RegisterScene(name, std::move(build));
    engine_->LoadScene(name);
    return scene();
}

void TestEngine::Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(kFrame);
}

void TestEngine::RunFor(double seconds) {
    // Summed 1/60 steps can land just under the target; the small slack avoids an extra frame.
    double end = engine_->time().time + seconds - 1e-9;
    while (engine_->time().time < end) engine_->Frame(kFrame);
}

bool TestEngine::RunUntil(const std::function<bool()>& cond, double seconds) {
    double end = engine_->time().time + seconds;
    // The condition is tested before the time limit, so one met by the last frame still counts.
    while (!cond()) {
        if (engine_->time().time >= end) return false;
        engine_->Frame(kFrame);
    }
    return true;
}

}  // namespace testing_support
