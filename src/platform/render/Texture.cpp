/*
 * Keeps a picture's RGBA bytes on the CPU, creating them only when someone reads or paints them,
 * either clear or filled by a source. Reads and writes go through pixels(), which calls Need,
 * while version_ tells the renderer when its uploaded copy is stale. A texture is in the shared
 * list exactly while it has a source, so every change to source_ must keep the two in step.
 * Pointers from pixels() die once the bytes are let go.
 */
#include "platform/render/Texture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cassert>
#include <cstring>
#include <utility>

#include "platform/render/GpuContext.h"

namespace eng {

namespace {

// Rounds to nearest after clamping: 0.5 becomes 127.5 + 0.5 = 128, and 1.0 stays 255.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

std::vector<Texture*>& Sourced() {
    // Never destroyed: textures held by statics unregister during exit, after this list would be gone.
    static auto* all = new std::vector<Texture*>;
    return *all;
}

}  // namespace

Texture::Texture(int width, int height, std::string name)
    : width_(width), height_(height), name_(std::move(name)) {
    // The pixels are made clear when first asked for: a picture with a source may never need them.
    assert(width > 0 && height > 0);
}

Texture::Texture(const Texture& o)
    : greyAlpha(o.greyAlpha),
      whiteAlpha(o.whiteAlpha),
      width_(o.width_),
      height_(o.height_),
      name_(o.name_),
      version_(o.version_) {
    // This may run the source of o, if its pixels were let go.
    const std::uint8_t* from = o.pixels();
    pixels_.assign(from, from + bytes());
}

Texture::Texture(Texture&& o) noexcept
    : greyAlpha(o.greyAlpha),
      whiteAlpha(o.whiteAlpha),
      glHandle(o.glHandle),
      glVersion(o.glVersion),
      glContext(o.glContext),
      glMipmaps(o.glMipmaps),
      glLastUse(o.glLastUse),
      width_(o.width_),
      height_(o.height_),
      name_(std::move(o.name_)),
      pixels_(std::move(o.pixels_)),
      source_(std::move(o.source_)),
      version_(o.version_) {
    // Without this the destructor of o would delete the GL texture that now belongs here.
    o.glHandle = 0;
    o.glContext = 0;
    // Takes over the list entry in place, which allocates nothing; o no longer has a source and so
    // won't unregister.
    if (source_) std::replace(Sourced().begin(), Sourced().end(), &o, this);
}

Texture& Texture::operator=(const Texture& o) {
    if (this == &o) return *this;
    if (source_) Unregister();
    source_.reset();
    greyAlpha = o.greyAlpha;
    whiteAlpha = o.whiteAlpha;
    width_ = o.width_;
    height_ = o.height_;
    name_ = o.name_;
    const std::uint8_t* from = o.pixels();
    pixels_.assign(from, from + bytes());
    // Counts on from its own number, as the one in o could equal glVersion and hide the change
    // from the renderer.
    ++version_;
    return *this;
}

Texture::~Texture() {
    if (source_) Unregister();
    // In another context the same number may name a different texture.
    if (glHandle && glContext == GpuContext::Current()) glDeleteTextures(1, &glHandle);
}

void Texture::Register() {
    Sourced().push_back(this);
}

void Texture::Unregister() {
    auto& all = Sourced();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<Texture*>& Texture::WithSources() {
    return Sourced();
}

// Runs on a local shared_ptr so the source outlives Make even if Make replaces it.
void Texture::Need() const {
    if (!pixels_.empty()) return;
    pixels_.assign(bytes(), 0);
    // The source may ask for these pixels again while it paints: they are there, clear, by now.
    if (source_) std::shared_ptr<Source>(source_)->Make(const_cast<Texture&>(*this));
}

void Texture::SetSource(std::shared_ptr<Source> source) {
    // Swapping one source for another leaves the list alone, so no texture is entered twice.
    if (!source_ && source) Register();
    if (source_ && !source) Unregister();
    source_ = std::move(source);
    // Swapping with an empty vector frees the memory, which clear() would keep.
    if (source_) std::vector<std::uint8_t>().swap(pixels_);
    ++version_;  // what the source makes may not be what was uploaded
}

// The version stays the same, so an uploaded copy remains valid; SourceChanged raises it to force
// a new upload.
bool Texture::Release() {
    if (!source_) return false;
    std::vector<std::uint8_t>().swap(pixels_);
    return true;
}

void Texture::SourceChanged() {
    if (!source_) return;
    std::vector<std::uint8_t>().swap(pixels_);
    ++version_;
}

std::uint8_t* Texture::ClearPixels() {
    if (pixels_.empty())
        pixels_.assign(bytes(), 0);
    else
        std::memset(pixels_.data(), 0, pixels_.size());
    return pixels_.data();
}

std::size_t Texture::gpuBytes() const {
    if (!glHandle || glContext != GpuContext::Current()) return 0;
    // whiteAlpha wins if both flags are set. A 256x256 greyAlpha picture takes 131072 bytes, or
    // 174762 with its smaller levels.
    const std::size_t level = whiteAlpha ? bytes() / 4 : greyAlpha ? bytes() / 2 : bytes();
    // The smaller levels add a third.
    return glMipmaps ? level + level / 3 : level;
}

Color Texture::Pixel(int x, int y) const {
    assert(x >= 0 && y >= 0 && x < width_ && y < height_);
    // Rows run from the top, four bytes a pixel: at width 4, pixel (1, 2) starts at byte (2 * 4 +
    // 1) * 4 = 36.
    const std::uint8_t* p = pixels() + (static_cast<std::size_t>(y) * width_ + x) * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Doesn't raise the version, so call Touch once after a run of these.
void Texture::SetPixel(int x, int y, Color c) {
    assert(x >= 0 && y >= 0 && x < width_ && y < height_);
    std::uint8_t* p = pixels() + (static_cast<std::size_t>(y) * width_ + x) * 4;
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

void Texture::Fill(Color c) {
    const std::uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    std::uint8_t* p = pixels();
    for (std::size_t i = 0; i < bytes(); i += 4) std::copy(px, px + 4, p + i);
    Touch();
}

}  // namespace eng
