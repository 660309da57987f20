#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct stbtt_fontinfo;

namespace eng {

// A TrueType font file in memory. Sizes are em sizes in pixels, as font sizes are set.
class Font {
public:
    // DejaVu Sans (or its bold face) from the font folder, loaded on first use. nullptr when the file
    // cannot be read; the message naming it is printed once.
    static const Font* Get(bool bold);
    // The folder the fonts are read from (default: the system's DejaVu folder, or $BOMBO_FONT_DIR).
    static void SetFolder(const std::string& folder);
    static std::string Folder();

    // nullptr and *error naming the file when it cannot be read or is not a font.
    static std::unique_ptr<Font> Load(const std::string& path, std::string* error);
    ~Font();

    const std::string& path() const { return path_; }
    float ScaleForSize(float pixelSize) const;
    // Glyph index, 0 (the missing-glyph box) when the font lacks the character.
    int GlyphIndex(std::uint32_t codepoint) const;
    // Unscaled metrics.
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }
    int lineGap() const { return lineGap_; }
    int Advance(int glyph) const;
    int Kerning(int glyph1, int glyph2) const;
    // Coverage bitmap of a glyph; offsets place its top-left relative to the pen on the baseline (y down).
    void Rasterize(int glyph, float scale, std::vector<std::uint8_t>& out, int* w, int* h, int* xoff,
                   int* yoff) const;

private:
    Font() = default;
    std::string path_;
    std::vector<unsigned char> data_;
    std::unique_ptr<stbtt_fontinfo> info_;
    int ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

}  // namespace eng
