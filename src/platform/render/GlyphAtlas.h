#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/Texture.h"

namespace eng {

class Font;

// The glyphs of one font at one pixel size, packed into a texture (white, coverage in alpha) as
// they are first needed. For text on screen, at text sizes the letters of Spanish, English, French
// and Portuguese are packed at once, so the texture rarely changes during play. Until someone asks
// for the texture only the glyphs' coverage is kept (text measured to fit a box at sizes never
// drawn costs little, as do pictures painted at start-up); then their coverage lies in one plane
// of a byte a pixel, from which the texture's pixels are made for an upload and let go after it.
class GlyphAtlas {
public:
    enum class Packing {
        Alphabet,  // the four languages' letters up front (at text sizes), then others as they come
        AsUsed,    // only glyphs asked for
    };
    struct Glyph {
        int index = 0;                   // the font's glyph, 0 for a missing one
        int x = 0, y = 0, w = 0, h = 0;  // in the texture, pixels from its top-left
        int xoff = 0, yoff = 0;          // bitmap's top-left from the pen on the baseline, y down
        float advance = 0;               // pixels
        std::size_t coverage = 0;        // where its bitmap starts while there is no texture
    };
    // A glyph's coverage bitmap (0..255) wherever it is kept: row y, column x is
    // data[y * rowStride + x * step].
    struct Coverage {
        const std::uint8_t* data;
        int rowStride, step;
    };

    // Shared atlas for DejaVu Sans (bold or not) at a size clamped to 4..160 px; nullptr without the font.
    // One atlas per font and size: asking for the alphabet packs it into an atlas made AsUsed.
    static GlyphAtlas* For(bool bold, int pixelSize, Packing packing = Packing::Alphabet);
    static void ClearCache();
    // Bytes of glyph pixels held by the shared atlases, textures kept for quads already laid out
    // included.
    static std::size_t CachedBytes();

    GlyphAtlas(const Font& font, int pixelSize, Packing packing = Packing::Alphabet);
    const Glyph& Get(std::uint32_t codepoint);
    bool Has(std::uint32_t codepoint) const { return glyphs_.count(codepoint) > 0; }
    float Kerning(const Glyph& a, const Glyph& b) const;
    int pixelSize() const { return size_; }
    float ascent() const { return ascent_; }    // pixels above the baseline
    float descent() const { return descent_; }  // pixels below it (positive)
    float lineHeight() const { return lineHeight_; }
    // The texture's size (also before it is made).
    int width() const { return width_; }
    int height() const { return height_; }
    // Made on first use for an atlas packed as used.
    const std::shared_ptr<Texture>& texture();
    // Valid until the next Get or texture().
    Coverage CoverageOf(const Glyph& g) const;

    struct Plane;

private:
    void PackAlphabet();
    void Grow();
    void Draw(const Glyph& g, const std::uint8_t* bitmap);
    const Font* font_;
    int size_;
    float scale_, ascent_, descent_, lineHeight_;
    std::unordered_map<std::uint32_t, Glyph> glyphs_;
    int width_ = 0, height_ = 0;
    std::shared_ptr<Texture> texture_;
    std::shared_ptr<Plane> plane_;        // the coverage, laid out as in the texture, once there is one
    std::vector<std::uint8_t> coverage_;  // glyph bitmaps one after another while there is no texture
    std::vector<std::shared_ptr<Texture>> retired_;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
    bool alphabet_ = false;
    std::vector<std::uint8_t> scratch_;
};

}  // namespace eng
