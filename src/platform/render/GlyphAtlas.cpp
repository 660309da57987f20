/*
 * Rasterizes glyphs on demand and packs them on shelves, rows filled from left to right, in an
 * atlas shared by weight and size. Get places each character once. Until texture() is first
 * called, bitmaps queue in coverage_; from then on they are drawn straight into plane_, and a
 * non-null plane_ is how Get, Grow and CoverageOf tell which store is in use. A full atlas grows
 * by enlarging the plane and making a new texture over it, so fetch texture() again after any Get
 * that may add a glyph.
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

// Rows lie one after another without padding, so row y starts at y * width. The atlas and its
// textures' sources share one plane, which therefore outlives the atlas if a texture does.
struct GlyphAtlas::Plane {
    int width = 0, height = 0;
    std::vector<std::uint8_t> alpha;
};

namespace {

// The texture's pixels: white, the plane's coverage in alpha.
class FromPlane : public Texture::Source {
public:
    explicit FromPlane(std::shared_ptr<const GlyphAtlas::Plane> plane) : plane_(std::move(plane)) {}
    void Make(Texture& t) override {
        std::uint8_t* px = t.pixels();
        // The plane may have grown since this texture was made: a 256x256 texture kept after
        // growth to 256x512 copies just the top-left part, where its glyphs still are.
        const int w = std::min(t.width(), plane_->width), h = std::min(t.height(), plane_->height);
        for (std::size_t i = 0; i < t.bytes(); i += 4) px[i] = px[i + 1] = px[i + 2] = 255;
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* a = plane_->alpha.data() + static_cast<std::size_t>(y) * plane_->width;
            std::uint8_t* row = px + static_cast<std::size_t>(y) * t.width() * 4;
            for (int x = 0; x < w; ++x) row[x * 4 + 3] = a[x];
        }
    }

private:
    std::shared_ptr<const GlyphAtlas::Plane> plane_;
};

std::shared_ptr<Texture> PlaneTexture(const std::shared_ptr<GlyphAtlas::Plane>& plane) {
    auto t = std::make_shared<Texture>(plane->width, plane->height, "glyphs");
    t->SetSource(std::make_shared<FromPlane>(plane));
    t->whiteAlpha = true;
    return t;
}

}  // namespace

GlyphAtlas* GlyphAtlas::For(bool bold, int pixelSize, Packing packing) {
    // Clamped before the lookup, so sizes 160 and 200 share one atlas instead of making two alike.
    pixelSize = std::clamp(pixelSize, 4, kMaxSize);
    auto& m = Atlases();
    auto key = std::make_pair(bold, pixelSize);
    auto it = m.find(key);
    if (it != m.end()) {
        if (packing == Packing::Alphabet) it->second->PackAlphabet();
        return it->second.get();
    }
    const Font* font = Font::Get(bold);
    if (!font) return nullptr;
    auto atlas = std::make_unique<GlyphAtlas>(*font, pixelSize, packing);
    GlyphAtlas* p = atlas.get();
    m.emplace(key, std::move(atlas));
    return p;
}

// Destroys the atlases, so pointers got from For and glyph references got from them dangle
// afterwards.
void GlyphAtlas::ClearCache() {
    Atlases().clear();
}

std::size_t GlyphAtlas::CachedBytes() {
    std::size_t bytes = 0;
    for (const auto& [key, atlas] : Atlases()) {
        if (atlas->texture_) bytes += atlas->texture_->cpuBytes();
        for (const auto& t : atlas->retired_) bytes += t->cpuBytes();
        if (atlas->plane_) bytes += atlas->plane_->alpha.size();
        bytes += atlas->coverage_.size();
    }
    return bytes;
}

GlyphAtlas::GlyphAtlas(const Font& font, int pixelSize, Packing packing) : font_(&font), size_(pixelSize) {
    scale_ = font.ScaleForSize(static_cast<float>(pixelSize));
    ascent_ = font.ascent() * scale_;
    // The font's descent is negative below the baseline; the sign is turned here, while the line
    // height subtracts the raw value to add it.
    descent_ = -font.descent() * scale_;
    lineHeight_ = (font.ascent() - font.descent() + font.lineGap()) * scale_;
    // Small sizes (most text) pack the Latin letters at once; big ones take glyphs as they come.
    bool preload = packing == Packing::Alphabet && pixelSize <= kPreloadMax;
    // A guess at the room for some 230 letters, each three quarters of the size wide. At size 16
    // with a line height of 19 it is 230 * 14 * 21 = 67620, more than 256 * 256, so the width
    // becomes 512. Without preloading it is 0 and the height halves as long as one padded line
    // still fits, down to 64. Too low a guess only means that Grow runs.
    float area = preload ? 230 * (0.75f * pixelSize + kPad) * (lineHeight_ + kPad) : 0;
    int w = 256, h = 256;
    while (static_cast<float>(w) * w < area) w *= 2;
    while (h > 64 && static_cast<float>(w) * (h / 2) >= area * 1.2f + w * (lineHeight_ + kPad)) h /= 2;
    width_ = w;
    height_ = h;
    if (packing == Packing::AsUsed) return;
    PackAlphabet();
}

void GlyphAtlas::PackAlphabet() {
    if (alphabet_) return;
    // Set before the size check too, so that For can call this on every lookup at no cost.
    alphabet_ = true;
    if (size_ > kPreloadMax) return;
    for (std::uint32_t c = 32; c < 127; ++c) Get(c);
    for (std::uint32_t c = 0xA0; c <= 0xFF; ++c) Get(c);
    for (std::uint32_t c : kExtra) Get(c);
}

const std::shared_ptr<Texture>& GlyphAtlas::texture() {
    if (texture_) return texture_;
    plane_ = std::make_shared<Plane>();
    plane_->width = width_;
    plane_->height = height_;
    plane_->alpha.assign(static_cast<std::size_t>(width_) * height_, 0);
    // Positions were fixed when each glyph was packed, so the order of drawing does not matter.
    // The queued bitmaps are read here for the last time; swapping with an empty vector gives
    // their memory back, which clear() would not.
    for (const auto& [cp, g] : glyphs_) Draw(g, coverage_.data() + g.coverage);
    std::vector<std::uint8_t>().swap(coverage_);
    // White under the coverage: filtering never darkens edges.
    texture_ = PlaneTexture(plane_);
    return texture_;
}

GlyphAtlas::Coverage GlyphAtlas::CoverageOf(const Glyph& g) const {
    // A queued bitmap is as wide as its glyph, while in the plane the next row is a whole plane
    // width further on.
    if (!plane_) return {coverage_.data() + g.coverage, g.w, 1};
    return {plane_->alpha.data() + static_cast<std::size_t>(g.y) * plane_->width + g.x, plane_->width, 1};
}

// A character the font lacks is stored under its own code with glyph 0. References returned
// earlier stay valid, since an unordered_map does not move its elements when it grows.
const GlyphAtlas::Glyph& GlyphAtlas::Get(std::uint32_t codepoint) {
    auto it = glyphs_.find(codepoint);
    if (it != glyphs_.end()) return it->second;
    Glyph g;
    g.index = font_->GlyphIndex(codepoint);
    g.advance = font_->Advance(g.index) * scale_;
    int w, h;
    font_->Rasterize(g.index, scale_, scratch_, &w, &h, &g.xoff, &g.yoff);
    g.w = std::max(0, w);
    g.h = std::max(0, h);
    // A glyph without pixels, such as a space, takes no room but is still stored for its advance.
    if (g.w > 0 && g.h > 0) {
        for (;;) {
            // With width 256 and the shelf filled to 250, a glyph 10 wide needs 262 and opens a
            // new shelf. A fresh shelf has height 0, so going round again after Grow does not skip
            // rows, even for a glyph wider than the atlas.
            if (shelfX_ + g.w + kPad > width_) {
                shelfY_ += shelfH_;
                shelfX_ = 0;
                shelfH_ = 0;
            }
            if (shelfY_ + g.h + kPad <= height_ && g.w + kPad <= width_) break;
            Grow();
        }
        // The padding lies to the left of and above each glyph; the last one may end flush with
        // the right or bottom edge.
        g.x = shelfX_ + kPad;
        g.y = shelfY_ + kPad;
        shelfX_ += g.w + kPad;
        shelfH_ = std::max(shelfH_, g.h + kPad);
        if (plane_) {
            Draw(g, scratch_.data());
            texture_->SourceChanged();
        } else {
            // An offset rather than a pointer, as the vector may move when it grows.
            g.coverage = coverage_.size();
            coverage_.insert(coverage_.end(), scratch_.begin(), scratch_.begin() + g.w * g.h);
        }
    }
    return glyphs_.emplace(codepoint, g).first->second;
}

void GlyphAtlas::Draw(const Glyph& g, const std::uint8_t* bitmap) {
    for (int y = 0; y < g.h; ++y)
        std::memcpy(plane_->alpha.data() + static_cast<std::size_t>(g.y + y) * plane_->width + g.x,
                    bitmap + static_cast<std::size_t>(y) * g.w, static_cast<std::size_t>(g.w));
}

float GlyphAtlas::Kerning(const Glyph& a, const Glyph& b) const {
    return font_->Kerning(a.index, b.index) * scale_;
}

// From 256x256 the sizes run 256x512, 512x512, 512x1024. Without a plane only the numbers change,
// as the queued bitmaps do not depend on the atlas width.
void GlyphAtlas::Grow() {
    // Glyph positions are in pixels from the top-left, so they stay valid in a bigger texture.
    // Height first, then width, keeping it near square.
    if (height_ >= width_ * 2)
        width_ *= 2;
    else
        height_ *= 2;
    if (!plane_) return;
    std::vector<std::uint8_t> bigger(static_cast<std::size_t>(width_) * height_, 0);
    for (int y = 0; y < plane_->height; ++y)
        std::memcpy(bigger.data() + static_cast<std::size_t>(y) * width_,
                    plane_->alpha.data() + static_cast<std::size_t>(y) * plane_->width,
                    static_cast<std::size_t>(plane_->width));
    plane_->alpha.swap(bigger);
    plane_->width = width_;
    plane_->height = height_;
    // Quads laid out earlier this frame may still point at the old texture: keep it a while,
    // unless it never reached the GPU.
    if (texture_->glHandle) {
        // At most the two latest replaced textures are kept; a third growth lets the oldest go.
        retired_.push_back(std::move(texture_));
        if (retired_.size() > 2) retired_.erase(retired_.begin());
    }
    texture_ = PlaneTexture(plane_);
}

}  // namespace eng
