/*
 * Computes wood colour from position and seed alone, so the same input gives the same grain: Hash
 * gives lattice values, Noise blends them, and At bends a repeating ring pattern with that noise
 * before mixing light and dark.
 */
#include "art/WoodGrain.h"

#include <cmath>
#include <cstdint>

namespace pictures {

namespace {

float Hash(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The low 24 bits fit a float exactly, so the result can be 0 but stays below 1.
    return (h & 0xFFFFFF) / static_cast<float>(0x1000000);
}

float Smooth(float t) {
    return t * t * (3 - 2 * t);
}

}  // namespace

float WoodGrain::Noise(float x, float y, int seed) {
    float fx = std::floor(x), fy = std::floor(y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = Smooth(x - fx), ty = Smooth(y - fy);
    float a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed);
    float c = Hash(ix, iy + 1, seed), d = Hash(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

eng::Color WoodGrain::At(float u, float v, int seed) {
    float warp = Noise(u * 2.5f, v * 2.5f, seed) * 0.9f + Noise(u * 6, v * 6, seed + 1) * 0.3f;
    float t = u * 7.0f + v * 1.2f + warp * 2.4f + seed * 0.37f;
    float f = t - std::floor(t);
    // Cubing keeps a ring light for long and darkens its end: 0.5 gives 0.125, 0.9 gives 0.729.
    float late = f * f * f;
    float fibre = Noise(u * 60, v * 4, seed + 2) - 0.5f;
    float k = std::fmin(1.0f, std::fmax(0.0f, late * 0.62f + fibre * 0.16f + (warp - 0.6f) * 0.12f));
    return {kLight.r + (kDark.r - kLight.r) * k, kLight.g + (kDark.g - kLight.g) * k,
            kLight.b + (kDark.b - kLight.b) * k, 1};
}

}  // namespace pictures
