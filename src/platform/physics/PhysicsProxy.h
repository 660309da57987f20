#pragma once
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace eng {

// What a Bullet collision object stands for; it is the object's user pointer.
struct PhysicsProxy {
    enum class Kind : unsigned char { None, Dynamic, Kinematic, Static, Trigger };
    Kind kind = Kind::None;
    Rigidbody::State* body = nullptr;     // the body it is, or the body a trigger rides on
    Collider::State* collider = nullptr;  // set when the collider has an object of its own
    const void* owner = nullptr;          // colliders of one owner never pair with each other
};

}  // namespace eng
