/*
 * Packs glyphs into shelves, rows filled from left to right, and grows the atlas when the next one
 * does not fit. Get is the way in: it rasterizes a new character once, finds it a place, and
 * either draws it into the texture or, while there is none, appends its bitmap to coverage_. The
 * first call of texture() moves those bitmaps over, and from then on the pixels live only there.
 * For shares atlases by weight and size until ClearCache destroys them.
 */
#include "platform/render/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "platform/render/Font.h"

namespace eng {

namespace {

constexpr int kPad = 2;  // keeps neighbours out of filtered and mipmapped samples
constexpr int kPreloadMax = 64;
constexpr int kMaxSize = 160;  // bigger text is drawn scaled up: its atlas would grow too large

std::map<std::pair<bool, int>, std::unique_ptr<GlyphAtlas>>& Atlases() {
    static std::map<std::pair<bool, int>, std::unique_ptr<GlyphAtlas>> m;
    return m;
}

// Everything the four languages write, packed up front.
const std::uint32_t kExtra[] = {0x152,  0x153,  0x178,  0x2018, 0x2019, 0x201C,
                                0x201D, 0x2013, 0x2014, 0x2026, 0x20AC, 0x2022};

}  // namespace

GlyphAtlas* GlyphAtlas::For(bool bold, int pixelSize, Packing packing) {
    // Clamped before the lookup, so sizes 160 and 200 share one atlas, and the caller scales by
    // pixelSize().
    pixelSize = std::clamp(pixelSize, 4, kMaxSize);
    auto& m = Atlases();
    auto key = std::make_pair(bold, pixelSize);
    auto it = m.find(key);
    if (it != m.end()) {
        if (packing == Packing::Alphabet) it->second->PackAlphabet();
        return it->second.get();
    }
    const Font* font = Font::Get(bold);
    // Nothing is stored on failure, so a later call can succeed once the font loads.
    if (!font) return nullptr;
    auto atlas = std::make_unique<GlyphAtlas>(*font, pixelSize, packing);
    GlyphAtlas* p = atlas.get();
    m.emplace(key, std::move(atlas));
    return p;
}

void GlyphAtlas::ClearCache() {
    Atlases().clear();
}

std::size_t GlyphAtlas::CachedBytes() {
    std::size_t bytes = 0;
    // A texture costs four bytes a pixel, stored coverage only one.
    auto size = [](const Texture& t) { return static_cast<std::size_t>(t.width()) * t.height() * 4; };
    for (const auto& [key, atlas] : Atlases()) {
        if (atlas->texture_) bytes += size(*atlas->texture_);
        for (const auto& t : atlas->retired_) bytes += size(*t);
        bytes += atlas->coverage_.size();
    }
    return bytes;
}

GlyphAtlas::GlyphAtlas(const Font& font, int pixelSize, Packing packing) : font_(&font), size_(pixelSize) {
    scale_ = font.ScaleForSize(static_cast<float>(pixelSize));
    ascent_ = font.ascent() * scale_;
    // Fonts give the descent as a negative number below the baseline; this turns it positive.
    descent_ = -font.descent() * scale_;
    lineHeight_ = (font.ascent() - font.descent() + font.lineGap()) * scale_;
    // Small sizes (most text) pack the Latin letters at once; big ones take glyphs as they come.
    bool preload = packing == Packing::Alphabet && pixelSize <= kPreloadMax;
    // The alphabet is 203 characters (95 + 96 + 12), so 230 leaves some room. Without preloading
    // the area is zero and the height is halved while a line still fits: a 40 pixel line gives 256
    // x 64.
    float area = preload ? 230 * (0.75f * pixelSize + kPad) * (lineHeight_ + kPad) : 0;
    int w = 256, h = 256;
    while (static_cast<float>(w) * w < area) w *= 2;
    while (h > 64 && static_cast<float>(w) * (h / 2) >= area * 1.2f + w * (lineHeight_ + kPad)) h /= 2;
    width_ = w;
    height_ = h;
    if (packing == Packing::AsUsed) return;
    // Made before packing, so the letters are drawn straight into it and never pass through
    // coverage_.
    texture();
    PackAlphabet();
}

void GlyphAtlas::PackAlphabet() {
    if (alphabet_) return;
    // Set even for sizes too big to preload, so later requests return at once.
    alphabet_ = true;
    if (size_ > kPreloadMax) return;
    for (std::uint32_t c = 32; c < 127; ++c) Get(c);
    for (std::uint32_t c = 0xA0; c <= 0xFF; ++c) Get(c);
    for (std::uint32_t c : kExtra) Get(c);
}

const std::shared_ptr<Texture>& GlyphAtlas::texture() {
    if (texture_) return texture_;
    texture_ = std::make_shared<Texture>(width_, height_, "glyphs");
    texture_->Fill({1, 1, 1, 0});  // white under the coverage: filtering never darkens edges
    // Positions were assigned when the glyphs were packed, so only pixels move here. Afterwards
    // the coverage offsets mean nothing, and the swap really frees the memory, which clear() would
    // not.
    for (const auto& [cp, g] : glyphs_) Draw(g, coverage_.data() + g.coverage);
    std::vector<std::uint8_t>().swap(coverage_);
    return texture_;
}

GlyphAtlas::Coverage GlyphAtlas::CoverageOf(const Glyph& g) const {
    if (!texture_) return {coverage_.data() + g.coverage, g.w, 1};
    // The + 3 picks the alpha byte: in a texture 256 wide, a glyph at (10, 2) starts at (2 * 256 +
    // 10) * 4 + 3 = 2091.
    return {texture_->pixels() + (static_cast<std::size_t>(g.y) * texture_->width() + g.x) * 4 + 3,
            texture_->width() * 4, 4};
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(std::uint32_t codepoint) {
    auto it = glyphs_.find(codepoint);
    // unordered_map does not move its elements when it grows, so references handed out stay valid
    // as long as the atlas does.
    if (it != glyphs_.end()) return it->second;
    Glyph g;
    g.index = font_->GlyphIndex(codepoint);
    g.advance = font_->Advance(g.index) * scale_;
    int w, h;
    font_->Rasterize(g.index, scale_, scratch_, &w, &h, &g.xoff, &g.yoff);
    g.w = std::max(0, w);
    g.h = std::max(0, h);
    if (g.w > 0 && g.h > 0) {
        for (;;) {
            // Starts a new shelf below the tallest glyph of this one: at width 256, with shelfX_
            // at 240, a glyph 20 wide needs 262. After Grow the loop tests again, as one doubling
            // may not be enough.
            if (shelfX_ + g.w + kPad > width_) {
                shelfY_ += shelfH_;
                shelfX_ = 0;
                shelfH_ = 0;
            }
            if (shelfY_ + g.h + kPad <= height_ && g.w + kPad <= width_) break;
            Grow();
        }
        // The gap goes left of and above each glyph, so the first one lands at (2, 2).
        g.x = shelfX_ + kPad;
        g.y = shelfY_ + kPad;
        shelfX_ += g.w + kPad;
        shelfH_ = std::max(shelfH_, g.h + kPad);
        if (texture_) {
            Draw(g, scratch_.data());
            texture_->Touch();
        } else {
            // scratch_ is overwritten by the next new glyph, so the bitmap is copied and its start
            // remembered.
            g.coverage = coverage_.size();
            coverage_.insert(coverage_.end(), scratch_.begin(), scratch_.begin() + g.w * g.h);
        }
    }
    return glyphs_.emplace(codepoint, g).first->second;
}

void GlyphAtlas::Draw(const Glyph& g, const std::uint8_t* bitmap) {
    std::uint8_t* px = texture_->pixels();
    int tw = texture_->width();
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x) {
            std::uint8_t* p = px + (static_cast<std::size_t>(g.y + y) * tw + g.x + x) * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = bitmap[static_cast<std::size_t>(y) * g.w + x];
        }
}

float GlyphAtlas::Kerning(const Glyph& a, const Glyph& b) const {
    return font_->Kerning(a.index, b.index) * scale_;
}

void GlyphAtlas::Grow() {
    // Glyph positions are in pixels from the top-left, so they stay valid in a bigger texture.
    // Height first, then width, keeping it near square.
    if (height_ >= width_ * 2)
        width_ *= 2;
    else
        height_ *= 2;
    // Stored bitmaps do not depend on the atlas size, so without a texture the new size is all
    // that changes.
    if (!texture_) return;
    auto bigger = std::make_shared<Texture>(width_, height_, "glyphs");
    bigger->Fill({1, 1, 1, 0});
    const int oldW = texture_->width();
    // Copied row by row, since a wider texture starts each row at a different offset.
    for (int y = 0; y < texture_->height(); ++y)
        std::memcpy(bigger->pixels() + static_cast<std::size_t>(y) * width_ * 4,
                    texture_->pixels() + static_cast<std::size_t>(y) * oldW * 4,
                    static_cast<std::size_t>(oldW) * 4);
    bigger->Touch();
    // Quads laid out earlier this frame may still point at the old texture: keep it a while,
    // unless it never reached the GPU.
    if (texture_->glHandle) {
        retired_.push_back(std::move(texture_));
        // At most two old textures are kept; a third pushes out the oldest.
        if (retired_.size() > 2) retired_.erase(retired_.begin());
    }
    texture_ = std::move(bigger);
}

}  // namespace eng
