#pragma once
#include <memory>

#include "platform/scene/SceneSystem.h"
#include "platform/scene/Math.h"

namespace eng {

class Scene;
class Collider;
class Rigidbody;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{};
    float distance = 0;
};

// The scene's Bullet world. Each step it syncs bodies with their objects, steps, writes dynamic
// poses back, and delivers contact and trigger enter/exit events computed from contact points.
class PhysicsWorld : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    Vec3 gravity() const;
    void SetGravity(Vec3 g);
    // Internal substeps per fixed step; more keep fast balls from passing through thin walls.
    void SetSubsteps(int n);
    int substeps() const;

    // The nearest solid (non-trigger) collider along the ray.
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit) const;

    void FixedStep(float dt) override;
    void OnObjectRemoved(Object& o) override;
    void OnComponentRemoved(Component& c) override;
    int order() const override { return -100; }

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
