/*
 * Turns UTF-8 text into positioned, textured glyph quads in three stages. Layout first decodes the
 * text into codes_ and loads its glyphs, then fills line_ one line at a time and has EndLine turn
 * it into quads_. A last pass shifts each line for alignment and computes texture coordinates,
 * which must wait until the widest line and the atlas size are known. The results live in the
 * object's buffers until the next Layout call.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng {

// Needs i < s.size(), and moves i by at least one byte, so decoding loops end. The lead byte gives
// the length and the top bits, and each continuation byte adds six more: E2 82 AC goes 0x2, 0x82,
// 0x20AC.
std::uint32_t TextLayout::NextCodepoint(std::string_view s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i++);
    if (c < 0x80) return c;
    int extra;
    std::uint32_t cp;
    if ((c & 0xE0) == 0xC0)
        extra = 1, cp = c & 0x1F;
    else if ((c & 0xF0) == 0xE0)
        extra = 2, cp = c & 0x0F;
    else if ((c & 0xF8) == 0xF0)
        extra = 3, cp = c & 0x07;
    else
        return 0xFFFD;
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so the next call decodes it afresh and a broken
        // sequence cannot swallow the character after it.
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    // Smallest value allowed for each count of extra bytes. It rejects overlong forms: C0 80
    // decodes to 0, below 0x80. Surrogates and values above 0x10FFFF are refused too.
    static const std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
    return cp;
}

void TextLayout::Layout(GlyphAtlas& atlas, std::string_view text, float boxWidth, TextAlign align) {
    codes_.clear();
    quads_.clear();
    lineEnds_.clear();
    for (std::size_t i = 0; i < text.size();) {
        std::uint32_t cp = NextCodepoint(text, i);
        if (cp == '\r') continue;
        codes_.push_back(cp == '\t' ? ' ' : cp);
    }
    // Fetch every glyph first: packing may grow the texture, and coordinates come from its final size.
    for (std::uint32_t cp : codes_)
        if (cp != '\n') atlas.Get(cp);

    float lh = atlas.lineHeight();
    int lines = 0;
    float widest = 0;
    // The <= gives empty text one line and a final '\n' an empty line after it: "a\n" makes two.
    for (std::size_t i = 0; i <= codes_.size();) {
        // One paragraph: up to '\n' or the end.
        std::size_t end = i;
        while (end < codes_.size() && codes_[end] != '\n') ++end;
        std::size_t k = i;
        do {
            line_.clear();
            float pen = 0;
            const GlyphAtlas::Glyph* prev = nullptr;
            // The last space on this line: its index in codes_, and the length of line_ before it.
            std::size_t breakAt = SIZE_MAX, breakSize = 0;
            std::size_t j = k;
            for (; j < end; ++j) {
                const GlyphAtlas::Glyph& g = atlas.Get(codes_[j]);
                float kern = prev ? atlas.Kerning(*prev, g) : 0;
                bool space = codes_[j] == ' ';
                // The line_.empty() test puts at least one glyph on every line, so a box narrower
                // than a glyph cannot loop forever. With advances of 10 and a box of 50, "aaa bbb"
                // overflows at the second b (50 + 10), goes back to the space and leaves "aaa", 30
                // wide; "bbb" starts the next line. The 0.01 absorbs float rounding.
                if (boxWidth > 0 && !space && !line_.empty() && pen + kern + g.advance > boxWidth + 0.01f) {
                    if (breakAt != SIZE_MAX) {
                        line_.resize(breakSize);
                        j = breakAt;
                    }
                    break;  // otherwise a word too long for the box breaks here
                }
                if (space && !line_.empty()) {
                    breakAt = j;
                    breakSize = line_.size();
                }
                pen += kern;
                line_.push_back({&g, codes_[j], pen});
                pen += g.advance;
                prev = &g;
            }
            // Spaces ending a line do not count for alignment.
            while (!line_.empty() && line_.back().cp == ' ') line_.pop_back();
            float width = line_.empty() ? 0 : line_.back().x + line_.back().glyph->advance;
            EndLine(width, lines * lh + atlas.ascent());
            widest = std::max(widest, width);
            ++lines;
            while (j < end && codes_[j] == ' ') ++j;  // spaces at a wrap are swallowed
            k = j;
        } while (k < end);
        i = end + 1;
    }
    lines_ = lines;
    float boxW = boxWidth > 0 ? boxWidth : widest;
    size_ = {boxW, lines * lh};
    // Align each line and fill in texture coordinates.
    float tw = static_cast<float>(atlas.width()), th = static_cast<float>(atlas.height());
    std::size_t q = 0;
    for (auto& [after, width] : lineEnds_) {
        float shift = align == TextAlign::Left     ? 0
                      : align == TextAlign::Center ? (boxW - width) * 0.5f
                                                   : boxW - width;
        for (; q < after; ++q) {
            Quad& quad = quads_[q];
            quad.x0 += shift;
            quad.x1 += shift;
            quad.u0 = quad.atlasX / tw;
            quad.u1 = (quad.atlasX + quad.w) / tw;
            // Atlas rows count down from the top but v counts up: a glyph 16 high at row 0 of a
            // 256-high atlas spans v 0.9375 to 1.
            quad.v0 = 1 - (quad.atlasY + quad.h) / th;
            quad.v1 = 1 - quad.atlasY / th;
        }
    }
}

// Glyphs without pixels, such as spaces, make no quad; their advance is already in the positions
// of those after them. The line end is recorded even when no quad was added.
void TextLayout::EndLine(float width, float baseline) {
    for (const Placed& p : line_) {
        const GlyphAtlas::Glyph& g = *p.glyph;
        if (g.w == 0 || g.h == 0) continue;
        Quad quad{};
        // Whole pixels keep small text sharp.
        float x = std::round(p.x) + g.xoff, y = std::round(baseline) + g.yoff;
        quad.x0 = x;
        quad.y0 = y;
        quad.x1 = x + g.w;
        quad.y1 = y + g.h;
        quad.atlasX = g.x;
        quad.atlasY = g.y;
        quad.w = g.w;
        quad.h = g.h;
        quad.glyph = &g;
        quads_.push_back(quad);
    }
    lineEnds_.push_back({quads_.size(), width});
}

}  // namespace eng
