#pragma once

namespace eng {

// Friction and bounce of a collider; shared between colliders through a shared_ptr.
struct PhysicMaterial {
    float friction = 0.6f;
    float bounciness = 0.0f;
};

}  // namespace eng
