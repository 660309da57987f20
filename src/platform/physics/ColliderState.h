#pragma once
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsProxy.h"

namespace eng {

// The physics world's record of one collider. A solid collider on a body is a child of the body's
// shape; any other (static, or a trigger) has a Bullet object of its own.
struct Collider::State {
    Collider* collider = nullptr;
    std::size_t index = 0;  // in the world's list
    // Nonzero while in the world, and new each time it enters: pairs are keyed by it.
    std::uint32_t id = 0;
    bool trigger = false;               // as it entered
    bool* liveChanged = nullptr;        // the world's flag, raised when it is switched on or off
    Rigidbody::State* owner = nullptr;  // its body, or nullptr for a static collider
    int child = -1;                     // index in the owner's shape while part of it

    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::shared_ptr<const TriangleMesh> mesh;  // keeps the triangles meshArray points at
    unsigned shapeVersion = ~0u;
    Vec3 center{};
    Vec3 scale{};
    bool hull = false;

    btTransform local = btTransform::getIdentity();  // relative to the owner, or in the world
    std::unique_ptr<btCollisionObject> object;       // its own Bullet object, when it has one
    PhysicsProxy proxy;
    std::uint64_t knownVersion = ~0ull;  // the transform version last synced or written
    float friction = -1;
    float bounciness = -1;
};

}  // namespace eng
