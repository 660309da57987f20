#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/Texture.h"

namespace eng {

class Font;

// The glyphs of one font at one pixel size, packed into a texture (white, coverage in alpha) as
// they are first needed. At text sizes the letters of Spanish, English, French and Portuguese are
// packed at once, so the texture rarely changes during play.
class GlyphAtlas {
public:
    struct Glyph {
        int index = 0;                   // the font's glyph, 0 for a missing one
        int x = 0, y = 0, w = 0, h = 0;  // in the texture, pixels from its top-left
        int xoff = 0, yoff = 0;          // bitmap's top-left from the pen on the baseline, y down
        float advance = 0;               // pixels
    };

    // Shared atlas for DejaVu Sans (bold or not) at a size clamped to 4..160 px; nullptr without the font.
    static GlyphAtlas* For(bool bold, int pixelSize);
    static void ClearCache();

    GlyphAtlas(const Font& font, int pixelSize);
    const Glyph& Get(std::uint32_t codepoint);
    float Kerning(const Glyph& a, const Glyph& b) const;
    int pixelSize() const { return size_; }
    float ascent() const { return ascent_; }    // pixels above the baseline
    float descent() const { return descent_; }  // pixels below it (positive)
    float lineHeight() const { return lineHeight_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }

private:
    void Grow();
    const Font* font_;
    int size_;
    float scale_, ascent_, descent_, lineHeight_;
    std::unordered_map<std::uint32_t, Glyph> glyphs_;
    std::shared_ptr<Texture> texture_;
    std::vector<std::shared_ptr<Texture>> retired_;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
    std::vector<std::uint8_t> scratch_;
};

}  // namespace eng
