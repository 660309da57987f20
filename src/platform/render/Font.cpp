/*
 * Loads TrueType files through stb_truetype and answers for their metrics, kerning and glyph
 * bitmaps. Get keeps one regular and one bold font for the whole program, read from the current
 * folder on first use; Load makes a font that belongs to its caller. Metrics come in font units,
 * to be multiplied by ScaleForSize.
 */
#include "platform/render/Font.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace eng {

namespace {

std::string& FolderRef() {
    // The environment is read once, on the first call; a variable that is set but empty counts as
    // unset.
    static std::string folder = [] {
        const char* env = std::getenv("BOMBO_FONT_DIR");
        return std::string(env && *env ? env : "/usr/share/fonts/truetype/dejavu");
    }();
    return folder;
}

struct Cache {
    std::string folder;
    bool tried[2] = {false, false};
    std::unique_ptr<Font> fonts[2];
};

Cache& TheCache() {
    static Cache c;
    return c;
}

}  // namespace

void Font::SetFolder(const std::string& folder) {
    FolderRef() = folder;
    // Destroys the cached fonts and forgets failed attempts, so the next Get reads from the new
    // folder. Pointers that Get returned earlier, the one an atlas keeps included, are dead from
    // here on.
    TheCache() = Cache{};
}

std::string Font::Folder() {
    return FolderRef();
}

const Font* Font::Get(bool bold) {
    Cache& c = TheCache();
    int i = bold ? 1 : 0;
    if (!c.tried[i]) {
        // Set before loading, so a missing file is neither read nor reported again on later calls.
        c.tried[i] = true;
        std::string path = FolderRef() + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
        std::string error;
        c.fonts[i] = Load(path, &error);
        if (!c.fonts[i]) std::fprintf(stderr, "text: %s\n", error.c_str());
    }
    return c.fonts[i].get();
}

std::unique_ptr<Font> Font::Load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read font file " + path;
        return nullptr;
    }
    std::unique_ptr<Font> f(new Font());
    f->path_ = path;
    // stb_truetype keeps pointers into these bytes instead of copying them, so data_ must stay
    // unchanged as long as info_ is in use.
    f->data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    f->info_ = std::make_unique<stbtt_fontinfo>();
    int offset = stbtt_GetFontOffsetForIndex(f->data_.data(), 0);
    if (f->data_.empty() || offset < 0 || !stbtt_InitFont(f->info_.get(), f->data_.data(), offset)) {
        if (error) *error = "not a TrueType font: " + path;
        return nullptr;
    }
    stbtt_GetFontVMetrics(f->info_.get(), &f->ascent_, &f->descent_, &f->lineGap_);
    return f;
}

// Defined here because the header only declares stbtt_fontinfo, and unique_ptr needs the full type
// to delete it.
Font::~Font() = default;

float Font::ScaleForSize(float pixelSize) const {
    // Scales by the em, not by ascent to descent: with 2048 units per em, 32 pixels give 1/64.
    return stbtt_ScaleForMappingEmToPixels(info_.get(), pixelSize);
}

int Font::GlyphIndex(std::uint32_t codepoint) const {
    return stbtt_FindGlyphIndex(info_.get(), static_cast<int>(codepoint));
}

int Font::Advance(int glyph) const {
    int advance = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(info_.get(), glyph, &advance, &lsb);
    return advance;
}

int Font::Kerning(int glyph1, int glyph2) const {
    return stbtt_GetGlyphKernAdvance(info_.get(), glyph1, glyph2);
}

void Font::Rasterize(int glyph, float scale, std::vector<std::uint8_t>& out, int* w, int* h, int* xoff,
                     int* yoff) const {
    int x0, y0, x1, y1;
    stbtt_GetGlyphBitmapBox(info_.get(), glyph, scale, scale, &x0, &y0, &x1, &y1);
    *w = x1 - x0;
    *h = y1 - y0;
    *xoff = x0;
    *yoff = y0;
    // A glyph without ink, such as a space, has an empty box: out ends up empty and nothing is
    // drawn.
    out.assign(static_cast<std::size_t>(std::max(0, *w)) * std::max(0, *h), 0);
    if (*w > 0 && *h > 0) stbtt_MakeGlyphBitmap(info_.get(), out.data(), *w, *h, *w, scale, scale, glyph);
}

}  // namespace eng
