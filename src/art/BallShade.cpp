/*
 * Turns a flat disc into a lit sphere by working out, for each pixel of a square box, a factor and
 * an offset for the colour bytes. The constructor does the costly square roots and powers and
 * notes which columns of each row the disc covers. Apply then needs just a multiply and an add per
 * channel, clips the box to the texture and leaves alpha as it was.
 */
#include "art/BallShade.h"

#include <algorithm>
#include <cmath>

namespace pictures {

BallShade::BallShade(int size, eng::Vec2 centre, float radius, float strength, bool outline)
    : size_(size),
      scale_(static_cast<std::size_t>(size) * size, 1.0f),
      add_(scale_.size(), 0.0f),
      spanStart_(size, size),
      spanEnd_(size, 0) {
    // Key light from the upper left, towards the viewer on +z.
    const float lx = -0.45f, ly = 0.55f, lz = 0.70f;
    // Length of the light direction plus the view direction (0, 0, 1), used below to normalise the
    // half vector of the highlight.
    const float hz0 = lz + 1, hl = std::sqrt(lx * lx + ly * ly + hz0 * hz0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float nx = (x + 0.5f - centre.x) / radius, ny = (centre.y - y - 0.5f) / radius;
            float r2 = nx * nx + ny * ny;
            if (r2 >= 1) continue;
            float nz = std::sqrt(1 - r2);
            float lambert = std::max(0.0f, nx * lx + ny * ly + nz * lz);
            // At strength 1 this runs from 0.45 on the side turned away to about 1.07 facing the
            // light; at strength 0 it is 1 everywhere.
            float light = std::min(1.08f, 1 - strength * (1 - (0.45f + 0.62f * lambert)));
            float h = std::max(0.0f, (nx * lx + ny * ly + nz * hz0) / hl);
            float shine = std::pow(h, 40.0f) * 0.55f * strength;
            // An outline a pixel wide just inside the edge.
            float edge = 0;
            if (outline) {
                float d = std::sqrt(r2) * radius;
                // Ramps from 0 at radius - 1.7 to full at radius - 0.7, where it takes 22% off the
                // brightness.
                edge = std::clamp(d - (radius - 1.2f) + 0.5f, 0.0f, 1.0f) * 0.22f;
            }
            std::size_t i = static_cast<std::size_t>(y) * size + x;
            // v' = ((v * light) + (1 - v * light) * shine) * (1 - edge)
            scale_[i] = light * (1 - shine) * (1 - edge);
            // The extra 0.5 makes the truncating cast in Apply round to the nearest value.
            add_[i] = shine * (1 - edge) * 255.0f + 0.5f;
            spanStart_[y] = std::min(spanStart_[y], x);
            spanEnd_[y] = std::max(spanEnd_[y], x + 1);
        }
}

void BallShade::Apply(eng::Texture& tex, int x0, int y0) const {
    for (int y = 0; y < size_; ++y) {
        int ty = y0 + y;
        if (ty < 0 || ty >= tex.height()) continue;
        // Clips to the texture's sides: with x0 = -5 the row starts at box column 5, texture
        // column 0. A row the disc misses still has start = size and end = 0, so nothing is drawn.
        int from = std::max(spanStart_[y], -x0), to = std::min(spanEnd_[y], tex.width() - x0);
        std::uint8_t* p = tex.pixels() + (static_cast<std::size_t>(ty) * tex.width() + x0 + from) * 4;
        const float* s = &scale_[static_cast<std::size_t>(y) * size_];
        const float* a = &add_[static_cast<std::size_t>(y) * size_];
        for (int x = from; x < to; ++x, p += 4)
            for (int k = 0; k < 3; ++k)
                p[k] = static_cast<std::uint8_t>(std::min(255.0f, p[k] * s[x] + a[x]));
    }
    tex.Touch();
}

}  // namespace pictures
