#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/scene/Math.h"

namespace pictures {

// Shapes the engine's painter lacks (polygons, strokes, arcs, shaded and textured discs), painted
// the same way: pixels from the texture's top-left, one-pixel soft edges, alpha laid "over".
// Angles are degrees counter-clockwise from +x as the picture is seen (y up on screen).
class Shapes {
public:
    static void Blend(eng::Texture& tex, int x, int y, eng::Color c, float coverage);
    // The engine painter's shapes, quicker for the thousands of pictures painted at start-up.
    static void Disc(eng::Texture& tex, eng::Vec2 centre, float radius, eng::Color c);
    static void Ring(eng::Texture& tex, eng::Vec2 centre, float outer, float inner, eng::Color c);
    static void RoundedRect(eng::Texture& tex, eng::Vec2 min, eng::Vec2 size, float radius, eng::Color c);
    static void Rect(eng::Texture& tex, eng::Vec2 min, eng::Vec2 size, eng::Color c) {
        RoundedRect(tex, min, size, 0, c);
    }
    // Replaces the pixels of the box (no blending): backgrounds.
    static void Fill(eng::Texture& tex, eng::Vec2 min, eng::Vec2 size, eng::Color c);
    // Any simple polygon (even-odd rule).
    static void Polygon(eng::Texture& tex, const std::vector<eng::Vec2>& points, eng::Color c);
    // A stroke of `width` from a to b; round ends, or square ends flush with a and b.
    static void Line(eng::Texture& tex, eng::Vec2 a, eng::Vec2 b, float width, eng::Color c,
                     bool round = true);
    // Part of a ring from `fromDeg` to `toDeg`, counter-clockwise.
    static void Arc(eng::Texture& tex, eng::Vec2 centre, float outer, float inner, float fromDeg, float toDeg,
                    eng::Color c);
    // A regular star or polygon: `points` tips at `outer`, valleys at `inner` (inner == outer: polygon).
    static std::vector<eng::Vec2> Star(eng::Vec2 centre, int points, float outer, float inner,
                                       float turnDeg = 90);
    // The point at `deg` on a circle.
    static eng::Vec2 OnCircle(eng::Vec2 centre, float radius, float deg);
    // Copies src into dst with its top-left at `at` (pixels replaced).
    static void Blit(eng::Texture& dst, const eng::Texture& src, int atX, int atY);
    // Copies the w x h box of src at (srcX, srcY).
    static void Blit(eng::Texture& dst, const eng::Texture& src, int atX, int atY, int srcX, int srcY, int w,
                     int h);

    static eng::Color Mix(eng::Color a, eng::Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    static eng::Color WithAlpha(eng::Color c, float a) { return {c.r, c.g, c.b, a}; }

    // Paints the disc with a colour that varies by pixel: f(x, y) -> Color.
    template <class F>
    static void DiscWith(eng::Texture& tex, eng::Vec2 centre, float radius, F f) {
        int x0 = std::max(0, static_cast<int>(std::floor(centre.x - radius)) - 1);
        int y0 = std::max(0, static_cast<int>(std::floor(centre.y - radius)) - 1);
        int x1 = std::min(tex.width() - 1, static_cast<int>(std::ceil(centre.x + radius)) + 1);
        int y1 = std::min(tex.height() - 1, static_cast<int>(std::ceil(centre.y + radius)) + 1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                float px = x + 0.5f, py = y + 0.5f;
                float d =
                    std::sqrt((px - centre.x) * (px - centre.x) + (py - centre.y) * (py - centre.y)) - radius;
                if (d < 0.5f) Blend(tex, x, y, f(px, py), 0.5f - d);
            }
        tex.Touch();
    }
    // Paints where distance(Vec2 pixel) -> pixels (negative inside) is below zero, over the box.
    template <class F>
    static void Sdf(eng::Texture& tex, eng::Vec2 min, eng::Vec2 max, eng::Color c, F distance) {
        int x0 = std::max(0, static_cast<int>(std::floor(min.x)) - 1);
        int y0 = std::max(0, static_cast<int>(std::floor(min.y)) - 1);
        int x1 = std::min(tex.width() - 1, static_cast<int>(std::ceil(max.x)) + 1);
        int y1 = std::min(tex.height() - 1, static_cast<int>(std::ceil(max.y)) + 1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                float d = distance(eng::Vec2(x + 0.5f, y + 0.5f));
                if (d < 0.5f) Blend(tex, x, y, c, 0.5f - d);
            }
        tex.Touch();
    }
    // A rounded box whose colour varies by pixel: f(x, y) -> Color.
    template <class F>
    static void RoundedRectWith(eng::Texture& tex, eng::Vec2 min, eng::Vec2 size, float radius, F f) {
        int x0 = std::max(0, static_cast<int>(std::floor(min.x)) - 1);
        int y0 = std::max(0, static_cast<int>(std::floor(min.y)) - 1);
        int x1 = std::min(tex.width() - 1, static_cast<int>(std::ceil(min.x + size.x)) + 1);
        int y1 = std::min(tex.height() - 1, static_cast<int>(std::ceil(min.y + size.y)) + 1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                float px = x + 0.5f, py = y + 0.5f;
                float d = RoundedBoxDistance({px, py}, min, size, radius);
                if (d < 0.5f) Blend(tex, x, y, f(px, py), 0.5f - d);
            }
        tex.Touch();
    }
    static float RoundedBoxDistance(eng::Vec2 p, eng::Vec2 min, eng::Vec2 size, float radius);
    static float CircleDistance(eng::Vec2 p, eng::Vec2 centre, float radius) {
        float dx = p.x - centre.x, dy = p.y - centre.y;
        return std::sqrt(dx * dx + dy * dy) - radius;
    }
    // Replaces the box's pixels with f(x, y) -> Color.
    template <class F>
    static void FillWith(eng::Texture& tex, eng::Vec2 min, eng::Vec2 size, F f) {
        int x0 = std::max(0, static_cast<int>(min.x)), y0 = std::max(0, static_cast<int>(min.y));
        int x1 = std::min(tex.width(), static_cast<int>(min.x + size.x));
        int y1 = std::min(tex.height(), static_cast<int>(min.y + size.y));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) Put(tex, x, y, f(x + 0.5f, y + 0.5f));
        tex.Touch();
    }

private:
    static void Put(eng::Texture& tex, int x, int y, eng::Color c);
};

}  // namespace pictures
