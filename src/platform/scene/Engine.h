#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "platform/scene/Random.h"
#include "platform/scene/SceneSystem.h"
#include "platform/scene/Time.h"

namespace eng {

class Scene;
class Store;

// Owns the current scene, the game clock, the random generator and the engine-wide services.
class Engine {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    explicit Engine(Store& store, std::uint64_t seed = 1);
    ~Engine();

    Store& store() const { return *store_; }
    Random& random() { return random_; }
    const Time& time() const { return time_; }

    // The global time scale: game time runs at real time times this.
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }

    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return builders_.count(name) != 0; }
    // Between frames this loads at once; during a frame or a handler, at the end of the frame.
    void LoadScene(const std::string& name);
    bool loadPending() const { return !pendingScene_.empty(); }

    // Held while input or a script runs game code between frames: a scene load it asks for waits
    // for the end of the next frame, so the handler, and whoever called it, keep their scene.
    class HandlerScope {
    public:
        explicit HandlerScope(Engine& e) : e_(&e) { ++e_->handlers_; }
        ~HandlerScope() { --e_->handlers_; }
        HandlerScope(const HandlerScope&) = delete;
        HandlerScope& operator=(const HandlerScope&) = delete;

    private:
        Engine* e_;
    };
    Scene* scene() const { return scene_.get(); }

    // Advances real time by realDt: the clock, then one frame of the current scene.
    void Frame(double realDt);

    template <class S>
    void Provide(std::unique_ptr<S> s) {
        services_[std::type_index(typeid(S))] = std::move(s);
    }
    template <class S>
    S* Service() const {
        auto it = services_.find(std::type_index(typeid(S)));
        return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
    }

    void RequestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

private:
    friend class Scene;
    void LoadNow(const std::string& name);

    Store* store_;
    Random random_;
    Time time_;
    float timeScale_ = 1.0f;
    std::map<std::string, SceneBuilder> builders_;
    std::unique_ptr<Scene> scene_;
    std::string pendingScene_;
    bool inFrame_ = false;
    int handlers_ = 0;
    bool quit_ = false;
    std::unordered_map<std::type_index, std::unique_ptr<EngineService>> services_;
};

}  // namespace eng
