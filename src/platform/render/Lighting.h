#pragma once

#include "platform/scene/Math.h"

namespace eng {

// One key light, a sky/ground ambient and the highlights of glossy surfaces.
struct Lighting {
    // The way the key light shines, in the camera's frame (x right, y up, z forward) when
    // followsCamera, else in the world.
    Vec3 direction{0.35f, -0.55f, 0.75f};
    bool followsCamera = true;
    Color color{1.0f, 0.97f, 0.92f, 1};
    Color sky{0.50f, 0.52f, 0.58f, 1};
    Color ground{0.22f, 0.20f, 0.18f, 1};
};

}  // namespace eng
