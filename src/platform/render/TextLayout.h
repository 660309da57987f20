#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/render/GlyphAtlas.h"
#include "platform/scene/Math.h"
#include "platform/ui/Graphic.h"

namespace eng {

// Places the glyphs of a UTF-8 text at an atlas's pixel size: '\n' breaks lines, lines longer than
// the box wrap at spaces (or inside a word that alone is too long), and each line is aligned in the
// box. Buffers are kept between calls.
class TextLayout {
public:
    struct Quad {
        float x0, y0, x1, y1;  // pixels from the block's top-left, y down
        float u0, v0, u1, v1;  // atlas coordinates, (0,0) at the picture's bottom-left
        int atlasX, atlasY, w, h;
        const GlyphAtlas::Glyph* glyph;
    };

    // boxWidth <= 0: no wrapping, lines aligned within the widest one.
    void Layout(GlyphAtlas& atlas, std::string_view text, float boxWidth, TextAlign align);
    const std::vector<Quad>& quads() const { return quads_; }
    // Width of the widest line (or the box) and height of all lines.
    Vec2 size() const { return size_; }
    int lineCount() const { return lines_; }

    // The next code point at s[i], advancing i; malformed bytes give U+FFFD.
    static std::uint32_t NextCodepoint(std::string_view s, std::size_t& i);

private:
    struct Placed {
        const GlyphAtlas::Glyph* glyph;
        std::uint32_t cp;
        float x;
    };
    void EndLine(float width, float baseline);

    std::vector<std::uint32_t> codes_;
    std::vector<Placed> line_;
    std::vector<Quad> quads_;
    std::vector<std::pair<std::size_t, float>> lineEnds_;  // quad index after the line, its width
    Vec2 size_;
    int lines_ = 0;
};

}  // namespace eng
