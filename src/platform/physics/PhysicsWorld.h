#pragma once
#include <memory>

#include "platform/scene/Math.h"
#include "platform/scene/SceneSystem.h"

class btDiscreteDynamicsWorld;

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
//
// Events: a pair of colliders starts touching in a step when one of its contact points has
// distance <= 0 in any internal substep, and goes on touching while a point stays within 0.001
// units (a resting ball hovers around zero). Enter and exit are the changes between two steps' sets,
// sent after every pose is written back, to each live component of both objects. Solid pairs
// give OnCollisionEnter/Exit, pairs with a trigger OnTriggerEnter/Exit. Two triggers never pair;
// kinematic and static solids do not pair with each other, nor a static trigger with a static
// solid (a trigger hears what moves, or what it meets while it rides on a body). Friction and bounciness of a
// touching pair are the averages of the two materials.
class PhysicsWorld : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    // Called by colliders and bodies when they wake; they enter the world at the next step.
    void Add(Collider& c);
    void Add(Rigidbody& b);

    Vec3 gravity() const;
    void SetGravity(Vec3 g);
    // Internal substeps per fixed step; more keep fast balls from passing through thin walls.
    void SetSubsteps(int n);
    int substeps() const;
    // The region where bodies move. A sweep-and-prune broadphase over it replaces the default tree,
    // which is cheaper for a scene of many static pieces; what lies outside still collides. Rays
    // then test every object's box rather than a tree's.
    void SetBounds(Vec3 min, Vec3 max);
    // Speeds (units and radians per second) under which a body that stays under both for two
    // seconds falls asleep; a touch, a move or a force wakes it. A kinematic body that is not moved
    // sleeps too, so that what rests on it can.
    void SetSleepThresholds(float linear, float angular);
    // Contact solver iterations per internal step (10 unless set).
    void SetSolverIterations(int n);

    // The Bullet world as it stands, for benchmarks that rebuild it as raw Bullet.
    const btDiscreteDynamicsWorld& bullet() const;

    // The nearest solid (non-trigger) collider along the ray, as the objects stand now.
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
