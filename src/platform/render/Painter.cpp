#include "platform/render/Painter.h"

#include <algorithm>
#include <cmath>

#include "platform/render/GlyphAtlas.h"
#include "platform/render/TextLayout.h"

namespace eng {

namespace {

void Blend(Texture& tex, int x, int y, Color c, float coverage) {
    float a = c.a * std::clamp(coverage, 0.0f, 1.0f);
    if (a <= 0) return;
    std::uint8_t* p = tex.pixels() + (static_cast<std::size_t>(y) * tex.width() + x) * 4;
    float da = p[3] / 255.0f;
    float oa = a + da * (1 - a);
    auto mix = [&](float src, std::uint8_t dst) {
        float v = (src * a + dst / 255.0f * da * (1 - a)) / oa;
        return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    p[0] = mix(c.r, p[0]);
    p[1] = mix(c.g, p[1]);
    p[2] = mix(c.b, p[2]);
    p[3] = static_cast<std::uint8_t>(std::clamp(oa, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Paints where `distance` (pixels, negative inside) is below zero, with a one-pixel soft edge.
template <class F>
void PaintShape(Texture& tex, Vec2 min, Vec2 max, Color color, F distance) {
    int x0 = std::max(0, static_cast<int>(std::floor(min.x)) - 1);
    int y0 = std::max(0, static_cast<int>(std::floor(min.y)) - 1);
    int x1 = std::min(tex.width() - 1, static_cast<int>(std::ceil(max.x)) + 1);
    int y1 = std::min(tex.height() - 1, static_cast<int>(std::ceil(max.y)) + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float d = distance(x + 0.5f, y + 0.5f);
            Blend(tex, x, y, color, 0.5f - d);
        }
    tex.Touch();
}

float RoundedBoxDistance(float px, float py, Vec2 min, Vec2 size, float r) {
    float hx = size.x * 0.5f, hy = size.y * 0.5f;
    r = std::clamp(r, 0.0f, std::min(hx, hy));
    float qx = std::fabs(px - (min.x + hx)) - (hx - r);
    float qy = std::fabs(py - (min.y + hy)) - (hy - r);
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

}  // namespace

bool PaintText(Texture& tex, std::string_view utf8, float pixelSize, Color color, Vec2 centre, bool bold) {
    GlyphAtlas* atlas = GlyphAtlas::For(bold, static_cast<int>(std::lround(pixelSize)));
    if (!atlas) return false;
    TextLayout layout;
    layout.Layout(*atlas, utf8, 0, TextAlign::Center);
    const Texture& glyphs = *atlas->texture();
    // Whole pixels: the glyph bitmaps are copied, not resampled.
    int ox = static_cast<int>(std::lround(centre.x - layout.size().x * 0.5f));
    int oy = static_cast<int>(std::lround(centre.y - layout.size().y * 0.5f));
    for (const TextLayout::Quad& q : layout.quads()) {
        int qx = ox + static_cast<int>(q.x0), qy = oy + static_cast<int>(q.y0);
        for (int y = 0; y < q.h; ++y)
            for (int x = 0; x < q.w; ++x) {
                int tx = qx + x, ty = qy + y;
                if (tx < 0 || ty < 0 || tx >= tex.width() || ty >= tex.height()) continue;
                std::uint8_t cov =
                    glyphs.pixels()[(static_cast<std::size_t>(q.atlasY + y) * glyphs.width() + q.atlasX + x) *
                                        4 +
                                    3];
                if (cov) Blend(tex, tx, ty, color, cov / 255.0f);
            }
    }
    tex.Touch();
    return true;
}

void PaintCircle(Texture& tex, Vec2 c, float radius, Color color) {
    PaintShape(tex, {c.x - radius, c.y - radius}, {c.x + radius, c.y + radius}, color,
               [&](float x, float y) { return std::hypot(x - c.x, y - c.y) - radius; });
}

void PaintRing(Texture& tex, Vec2 c, float outerRadius, float innerRadius, Color color) {
    PaintShape(tex, {c.x - outerRadius, c.y - outerRadius}, {c.x + outerRadius, c.y + outerRadius}, color,
               [&](float x, float y) {
                   float d = std::hypot(x - c.x, y - c.y);
                   return std::max(d - outerRadius, innerRadius - d);
               });
}

void PaintRect(Texture& tex, Vec2 min, Vec2 size, Color color) {
    PaintRoundedRect(tex, min, size, 0, color);
}

void PaintRoundedRect(Texture& tex, Vec2 min, Vec2 size, float radius, Color color) {
    PaintShape(tex, min, min + size, color,
               [&](float x, float y) { return RoundedBoxDistance(x, y, min, size, radius); });
}

}  // namespace eng
