#pragma once
#include "platform/render/Texture.h"
#include "platform/scene/Math.h"

namespace pictures {

// The simple figures that tell the picture cards apart at a glance: star, sun, heart, diamond,
// moon, flower, crown and shield.
class Emblem {
public:
    static constexpr int kKinds = 8;
    // Fits in the circle of `radius` around `centre`; `accent` picks out details.
    static void Paint(eng::Texture& tex, int kind, eng::Vec2 centre, float radius, eng::Color main,
                      eng::Color accent);
};

}  // namespace pictures
