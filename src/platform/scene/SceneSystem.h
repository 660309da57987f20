#pragma once

namespace eng {

class Object;
class Component;

// A per-scene service (physics world, audio, interface, animators) with hooks at fixed points of
// the frame. Systems are created on first use and live as long as their scene.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // After every component's FixedUpdate, once per physics step.
    virtual void FixedStep(float /*dt*/) {}
    // After Update, routines and timed calls: animators and the like.
    virtual void LateFrame(float /*dt*/) {}
    // The object is about to be freed (end of frame); drop every pointer to it and its components.
    virtual void OnObjectRemoved(Object&) {}
    virtual void OnComponentRemoved(Component&) {}
    // Lower runs first.
    virtual int order() const { return 0; }
};

// An engine-wide service (store, audio device, window, platform) that outlives scenes.
class EngineService {
public:
    virtual ~EngineService() = default;
};

}  // namespace eng
