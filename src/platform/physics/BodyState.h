#pragma once
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/PhysicsProxy.h"
#include "platform/physics/Rigidbody.h"

namespace eng {

// The physics world's record of one rigid body.
struct Rigidbody::State {
    Rigidbody* rb = nullptr;
    std::size_t index = 0;  // in the world's list
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;  // when the shape is not a single collider's
    PhysicsProxy proxy;
    std::vector<Collider::State*> solids;    // by child index of the shape
    std::vector<Collider::State*> triggers;  // trigger colliders riding on the body

    bool live = false;       // the component may be simulated
    bool inWorld = false;    // added to the Bullet world
    bool kinematic = false;  // as added
    bool dirty = true;       // the shape must be rebuilt
    bool gravity = true;
    float mass = -1;
    float drag = -1;
    float angularDrag = -1;
    float friction = -1;
    float bounciness = -1;

    std::uint64_t knownVersion = ~0ull;  // the object's transform version last synced or written
    Vec3 knownPos{};
    Quat knownRot{};

    // The kinematic move of the current step.
    bool moving = false;
    btTransform from = btTransform::getIdentity();
    btTransform to = btTransform::getIdentity();
    Vec3 force{};
};

}  // namespace eng
