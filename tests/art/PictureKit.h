#pragma once
// Pixel checks shared by the picture tests.
#include <cmath>

#include "platform/render/Texture.h"
#include "platform/scene/Math.h"

namespace picture_kit {

inline bool Near(eng::Color a, eng::Color b, float tol = 0.04f) {
    return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
}

inline bool Dark(eng::Color c) {
    return c.a > 0.5f && c.r + c.g + c.b < 0.9f;
}

// Dark pixels in the box [x0, x1) x [y0, y1).
inline int DarkIn(const eng::Texture& t, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (Dark(t.Pixel(x, y))) ++n;
    return n;
}

// The pixel under a texture coordinate ((0,0) bottom-left).
inline eng::Color At(const eng::Texture& t, eng::Vec2 uv) {
    int x = static_cast<int>(uv.x * t.width()), y = static_cast<int>((1 - uv.y) * t.height());
    return t.Pixel(std::min(x, t.width() - 1), std::min(y, t.height() - 1));
}

}  // namespace picture_kit
