/*
 * Lays text out by the pixels its glyphs cover, to measure it, paint it or find a size that fits a
 * box. Place does the shared work, turning codepoints into glyphs positioned around the origin;
 * Measure keeps only the ink size, while Paint moves the glyphs to the wanted centre and blends
 * their coverage. The glyph cache and the placement lists are unlocked statics, so calls must come
 * from one thread at a time.
 */
#include "scenes/pictures/InkText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/TextLayout.h"
#include "scenes/pictures/Shapes.h"

namespace pictures {

namespace {

struct Glyph {
    int index = 0;
    int w = 0, h = 0, xoff = 0, yoff = 0;  // bitmap box from the pen on the baseline, y down
    float advance = 0;
    std::vector<std::uint8_t> coverage;
};

struct Placed {
    const Glyph* glyph;
    int x, y;  // bitmap top-left
};

// The key holds the weight but not the font, so the font passed in must be the one that belongs to
// `bold`. Nothing erases entries and each glyph sits in its own allocation, so the returned
// pointers stay valid while the map grows.
const Glyph* GlyphFor(const eng::Font& font, bool bold, int size, std::uint32_t cp) {
    static std::map<std::tuple<bool, int, std::uint32_t>, std::unique_ptr<Glyph>> cache;
    auto key = std::make_tuple(bold, size, cp);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second.get();
    auto g = std::make_unique<Glyph>();
    float scale = font.ScaleForSize(static_cast<float>(size));
    g->index = font.GlyphIndex(cp);
    g->advance = font.Advance(g->index) * scale;
    font.Rasterize(g->index, scale, g->coverage, &g->w, &g->h, &g->xoff, &g->yoff);
    return cache.emplace(key, std::move(g)).first->second.get();
}

// Places the glyphs with each line's ink centred on x = 0 and the block's ink centred on y = 0.
bool Place(std::string_view text, int size, bool bold, std::vector<Placed>* out, eng::Vec2* inkSize) {
    const eng::Font* font = eng::Font::Get(bold);
    if (!font) return false;
    float scale = font->ScaleForSize(static_cast<float>(size));
    int lineHeight =
        static_cast<int>(std::lround((font->ascent() - font->descent() + font->lineGap()) * scale));
    out->clear();
    // Inverted limits, so the first inked glyph replaces them. If none comes, bottom stays below
    // top, which is tested at the end.
    int top = 1 << 30, bottom = -(1 << 30), wide = 0;
    std::size_t lineStart = 0, i = 0;
    int baseline = 0;
    float pen = 0;
    const Glyph* prev = nullptr;
    // Closes a line: finds its ink span and shifts its glyphs to centre it. Glyphs with no width,
    // such as a space, don't count. Ink from 3 to 20 gives a shift of 11 and ends up from -8 to 9.
    auto endLine = [&] {
        int x0 = 1 << 30, x1 = -(1 << 30);
        for (std::size_t k = lineStart; k < out->size(); ++k) {
            const Placed& p = (*out)[k];
            if (p.glyph->w <= 0) continue;
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x + p.glyph->w);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y + p.glyph->h);
        }
        if (x1 > x0) {
            int shift = (x0 + x1) / 2;
            for (std::size_t k = lineStart; k < out->size(); ++k) (*out)[k].x -= shift;
            wide = std::max(wide, x1 - x0);
        }
        lineStart = out->size();
    };
    while (i < text.size()) {
        std::uint32_t cp = eng::TextLayout::NextCodepoint(text, i);
        if (cp == '\n') {
            endLine();
            baseline += lineHeight;
            pen = 0;
            // Kerning must not pair the last glyph of one line with the first of the next.
            prev = nullptr;
            continue;
        }
        const Glyph* g = GlyphFor(*font, bold, size, cp);
        if (prev) pen += font->Kerning(prev->index, g->index) * scale;
        // Only the placed position is rounded; pen stays fractional so that rounding errors don't
        // add up along the line.
        out->push_back({g, static_cast<int>(std::lround(pen)) + g->xoff, baseline + g->yoff});
        pen += g->advance;
        prev = g;
    }
    // The last line has no newline to close it.
    endLine();
    // Empty or blank text is a success with zero ink.
    if (bottom < top) {
        *inkSize = {0, 0};
        return true;
    }
    int shift = (top + bottom) / 2;
    for (Placed& p : *out) p.y -= shift;
    *inkSize = {static_cast<float>(wide), static_cast<float>(bottom - top)};
    return true;
}

}  // namespace

bool InkText::Measure(std::string_view text, int pixelSize, bool bold, Ink* ink) {
    static std::vector<Placed> placed;
    return Place(text, pixelSize, bold, &placed, &ink->size);
}

bool InkText::Paint(eng::Texture& tex, std::string_view text, int pixelSize, eng::Color color,
                    eng::Vec2 centre, bool bold) {
    static std::vector<Placed> placed;
    eng::Vec2 size;
    if (!Place(text, pixelSize, bold, &placed, &size)) return false;
    int cx = static_cast<int>(std::lround(centre.x)), cy = static_cast<int>(std::lround(centre.y));
    for (const Placed& p : placed) {
        const Glyph& g = *p.glyph;
        for (int y = 0; y < g.h; ++y) {
            int ty = cy + p.y + y;
            if (ty < 0 || ty >= tex.height()) continue;
            for (int x = 0; x < g.w; ++x) {
                int tx = cx + p.x + x;
                std::uint8_t c = g.coverage[static_cast<std::size_t>(y) * g.w + x];
                // Blend does no bounds check, so columns are tested here and rows above.
                if (c && tx >= 0 && tx < tex.width()) Shapes::Blend(tex, tx, ty, color, c / 255.0f);
            }
        }
    }
    tex.Touch();
    return true;
}

// Estimates from one measurement at 32 pixels. Ink of 64 by 24 in a box of 90 by 60 gives a scale
// of about 1.41, hence 45, rounded down to the even 44. maxSize must be at least 6, or the bounds
// given to clamp would cross.
int InkText::Fit(std::string_view text, eng::Vec2 box, int maxSize, bool bold) {
    const int kProbe = 32;
    Ink ink;
    // With no font or no ink there is nothing to scale, and the divisions below need sizes above
    // zero.
    if (!Measure(text, kProbe, bold, &ink) || ink.size.x <= 0 || ink.size.y <= 0) return maxSize;
    float scale = std::min(box.x / ink.size.x, box.y / ink.size.y);
    int size = std::clamp(static_cast<int>(kProbe * scale) / 2 * 2, 6, maxSize / 2 * 2);
    // Ink does not scale exactly with the size: step down until it fits.
    while (size > 6 && Measure(text, size, bold, &ink) && (ink.size.x > box.x || ink.size.y > box.y))
        size -= 2;
    return size;
}

}  // namespace pictures
