/*
 * Owns the current scene, replaces it by name and drives it one frame at a time. LoadScene
 * switches at once when idle, but during a frame or handler it only stores the name, which Frame
 * acts on after the scene has finished its step.
 */
#include "platform/scene/Engine.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

#include "platform/scene/Scene.h"

namespace eng {

Engine::Engine(Store& store, std::uint64_t seed) : store_(&store), random_(seed) {}

Engine::~Engine() {
    // The scene goes first, so the services still exist while its contents are destroyed.
    scene_.reset();
    services_.clear();
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    builders_[name] = std::move(builder);
}

void Engine::LoadScene(const std::string& name) {
    // A later request replaces an earlier one still waiting.
    if (inFrame_ || handlers_ > 0)
        pendingScene_ = name;
    else
        LoadNow(name);
}

void Engine::LoadNow(const std::string& name) {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        std::fprintf(stderr, "bombo: no scene named \"%s\"\n", name.c_str());
        assert(false && "unknown scene");
        return;
    }
    // Destroys the old scene before constructing the next, so the two never overlap.
    scene_.reset();
    scene_ = std::make_unique<Scene>(*this, name);
    it->second(*scene_);
    if (scene_->building()) scene_->FinishBuilding();
}

void Engine::Frame(double realDt) {
    if (!scene_) return;
    // A stalled window must not turn into a burst of physics steps.
    realDt = std::clamp(realDt, 0.0, 0.1);
    // A 0.5 s stall counts as 0.1 s; at a timeScale_ of 0.5, game time advances 0.05 s.
    double gameDt = realDt * timeScale_;
    time_.realTime += realDt;
    time_.time += gameDt;
    time_.deltaTime = static_cast<float>(gameDt);
    time_.unscaledDeltaTime = static_cast<float>(realDt);
    ++time_.frameCount;
    inFrame_ = true;
    scene_->Frame(gameDt, realDt);
    inFrame_ = false;
    if (!pendingScene_.empty()) {
        std::string next = std::move(pendingScene_);
        pendingScene_.clear();
        LoadNow(next);
    }
}

}  // namespace eng
