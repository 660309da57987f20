#pragma once
#include "platform/scene/Math.h"

namespace pictures {

// Turned-wood colour made by code: long wavy grain with darker late-wood lines and fine fibres.
class WoodGrain {
public:
    // u, v in picture widths (0..1 across a ball face); `seed` varies the piece of wood.
    static eng::Color At(float u, float v, int seed);
    // Smooth value noise in 0..1.
    static float Noise(float x, float y, int seed);
    static constexpr eng::Color kLight{0.87f, 0.66f, 0.42f, 1};
    static constexpr eng::Color kDark{0.56f, 0.34f, 0.17f, 1};
    static constexpr eng::Color kBurnt{0.20f, 0.09f, 0.03f, 1};
};

}  // namespace pictures
