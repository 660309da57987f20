#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/scene/Math.h"

// Painting into a CPU texture at start-up (faces, pictures, icons). Positions are pixels from the
// texture's top-left; edges are antialiased; paint is laid over what is there (alpha "over").
// Angles are degrees counter-clockwise from +x as the picture is seen (y up on screen).
// Each call marks the texture for upload.
namespace eng {

// Centres the text's lines on `centre`; returns false (and paints nothing) without the font.
bool PaintText(Texture& tex, std::string_view utf8, float pixelSize, Color color, Vec2 centre,
               bool bold = false);
void PaintCircle(Texture& tex, Vec2 centre, float radius, Color color);
void PaintRing(Texture& tex, Vec2 centre, float outerRadius, float innerRadius, Color color);
void PaintRect(Texture& tex, Vec2 min, Vec2 size, Color color);
void PaintRoundedRect(Texture& tex, Vec2 min, Vec2 size, float radius, Color color);

// Text placed by its ink rather than its line box, so a digit, an "Ñ" or a "?" sits in the middle
// of a disc or a button whatever its ascent: lines break at '\n', each line's ink is centred across
// and the block's ink is centred on `centre`, in whole pixels. False (nothing painted) without the font.
bool PaintTextInk(Texture& tex, std::string_view utf8, int pixelSize, Color color, Vec2 centre,
                  bool bold = false);
// Width and height of the ink PaintTextInk would paint; false without the font.
bool MeasureTextInk(std::string_view utf8, int pixelSize, bool bold, Vec2* inkSize);
// The largest even pixel size up to maxSize whose ink fits the box (at least 6).
int FitTextInk(std::string_view utf8, Vec2 box, int maxSize, bool bold = false);

// Any simple polygon (even-odd rule).
void PaintPolygon(Texture& tex, const std::vector<Vec2>& points, Color color);
// A stroke of `width` from a to b; round ends, or square ends flush with a and b.
void PaintLine(Texture& tex, Vec2 a, Vec2 b, float width, Color color, bool roundEnds = true);
// Part of a ring from `fromDeg` to `toDeg`, counter-clockwise, with square ends.
void PaintArc(Texture& tex, Vec2 centre, float outerRadius, float innerRadius, float fromDeg, float toDeg,
              Color color);
// Replaces the pixels of the box (no blending): backgrounds.
void FillRect(Texture& tex, Vec2 min, Vec2 size, Color color);
// Copies src into dst with its top-left at (atX, atY), pixels replaced; the part outside dst is cut.
void CopyPixels(Texture& dst, const Texture& src, int atX, int atY);
// Copies the w x h box of src whose top-left is (srcX, srcY).
void CopyPixels(Texture& dst, const Texture& src, int atX, int atY, int srcX, int srcY, int w, int h);

// Corners of a regular star or polygon: `points` tips at `outer`, valleys at `inner`
// (inner == outer: a polygon), the first tip at `turnDeg`.
std::vector<Vec2> StarPoints(Vec2 centre, int points, float outer, float inner, float turnDeg = 90);
// The point at `deg` on a circle.
Vec2 PointOnCircle(Vec2 centre, float radius, float deg);

inline Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline Color WithAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}

// Signed distances in pixels, negative inside, for shapes of one's own (PaintShape).
inline float CircleDistance(Vec2 p, Vec2 centre, float radius) {
    // sqrt, not hypot: hypot's overflow care costs a good share of the painting time.
    float dx = p.x - centre.x, dy = p.y - centre.y;
    return std::sqrt(dx * dx + dy * dy) - radius;
}
float RoundedBoxDistance(Vec2 p, Vec2 min, Vec2 size, float radius);

namespace paint_detail {
inline std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
struct Box {
    int x0, y0, x1, y1;  // inclusive, inside the texture
};
// The pixels a shape over [min, max] can touch, with a pixel to spare for the soft edge.
inline Box Around(const Texture& tex, Vec2 min, Vec2 max) {
    return {std::max(0, static_cast<int>(std::floor(min.x)) - 1),
            std::max(0, static_cast<int>(std::floor(min.y)) - 1),
            std::min(tex.width() - 1, static_cast<int>(std::ceil(max.x)) + 1),
            std::min(tex.height() - 1, static_cast<int>(std::ceil(max.y)) + 1)};
}
}  // namespace paint_detail

// Lays `color` over pixel (x, y), which must be inside the texture, at `coverage` (0..1).
// Does not mark the texture for upload.
inline void BlendPixel(Texture& tex, int x, int y, Color c, float coverage) {
    using paint_detail::Byte;
    float a = c.a * std::clamp(coverage, 0.0f, 1.0f);
    if (a <= 0) return;
    std::uint8_t* p = tex.pixels() + (static_cast<std::size_t>(y) * tex.width() + x) * 4;
    // Most painted pixels are wholly covered or land on opaque paint: no division for those.
    if (a >= 0.999f) {
        p[0] = Byte(c.r), p[1] = Byte(c.g), p[2] = Byte(c.b), p[3] = 255;
        return;
    }
    if (p[3] == 255) {
        float k = 1 - a;
        p[0] = Byte(c.r * a + p[0] / 255.0f * k);
        p[1] = Byte(c.g * a + p[1] / 255.0f * k);
        p[2] = Byte(c.b * a + p[2] / 255.0f * k);
        return;
    }
    float da = p[3] / 255.0f;
    float oa = a + da * (1 - a);
    auto mix = [&](float src, std::uint8_t dst) {
        return Byte((src * a + dst / 255.0f * da * (1 - a)) / oa);
    };
    p[0] = mix(c.r, p[0]);
    p[1] = mix(c.g, p[1]);
    p[2] = mix(c.b, p[2]);
    p[3] = Byte(oa);
}

// Paints where distance(Vec2 pixelCentre) -> pixels (negative inside) is below zero, over the box
// [min, max], with a one-pixel soft edge. colourAt(x, y) -> Color gives the paint at a pixel centre.
template <class Distance, class ColourAt>
void PaintShapeWith(Texture& tex, Vec2 min, Vec2 max, Distance distance, ColourAt colourAt) {
    paint_detail::Box b = paint_detail::Around(tex, min, max);
    for (int y = b.y0; y <= b.y1; ++y)
        for (int x = b.x0; x <= b.x1; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float d = distance(Vec2(px, py));
            if (d < 0.5f) BlendPixel(tex, x, y, colourAt(px, py), 0.5f - d);
        }
    tex.Touch();
}
template <class Distance>
void PaintShape(Texture& tex, Vec2 min, Vec2 max, Color color, Distance distance) {
    PaintShapeWith(tex, min, max, distance, [color](float, float) { return color; });
}
// A disc or rounded box whose colour varies by pixel: colourAt(x, y) -> Color.
template <class ColourAt>
void PaintCircleWith(Texture& tex, Vec2 centre, float radius, ColourAt colourAt) {
    PaintShapeWith(
        tex, {centre.x - radius, centre.y - radius}, {centre.x + radius, centre.y + radius},
        [&](Vec2 p) { return CircleDistance(p, centre, radius); }, colourAt);
}
template <class ColourAt>
void PaintRoundedRectWith(Texture& tex, Vec2 min, Vec2 size, float radius, ColourAt colourAt) {
    PaintShapeWith(
        tex, min, min + size, [&](Vec2 p) { return RoundedBoxDistance(p, min, size, radius); }, colourAt);
}
// Replaces the box's pixels with colourAt(x, y) -> Color, taken at pixel centres.
template <class ColourAt>
void FillRectWith(Texture& tex, Vec2 min, Vec2 size, ColourAt colourAt) {
    int x0 = std::max(0, static_cast<int>(min.x)), y0 = std::max(0, static_cast<int>(min.y));
    int x1 = std::min(tex.width(), static_cast<int>(min.x + size.x));
    int y1 = std::min(tex.height(), static_cast<int>(min.y + size.y));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Color c = colourAt(x + 0.5f, y + 0.5f);
            std::uint8_t* p = tex.pixels() + (static_cast<std::size_t>(y) * tex.width() + x) * 4;
            p[0] = paint_detail::Byte(c.r);
            p[1] = paint_detail::Byte(c.g);
            p[2] = paint_detail::Byte(c.b);
            p[3] = paint_detail::Byte(c.a);
        }
    tex.Touch();
}

}  // namespace eng
