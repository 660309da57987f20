/*
 * Holds the CPU pixels, four bytes each in rows from the top, and the rules for who owns the GPU
 * copy. Painting changes only the CPU side; version_ tells the renderer when its upload is stale.
 * A GL handle has one owner: copying leaves it behind, moving hands it over.
 */
#include "platform/render/Texture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cassert>
#include <utility>

#include "platform/render/GpuContext.h"

namespace eng {

namespace {
// Rounds to nearest after clamping: 0.5 gives 127.5 + 0.5, so 128.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

Texture::Texture(int width, int height, std::string name)
    : width_(width), height_(height), name_(std::move(name)) {
    assert(width > 0 && height > 0);
    pixels_.assign(static_cast<std::size_t>(width) * height * 4, 0);
}

Texture::Texture(const Texture& o)
    : width_(o.width_), height_(o.height_), name_(o.name_), pixels_(o.pixels_), version_(o.version_) {}

Texture::Texture(Texture&& o) noexcept
    : glHandle(o.glHandle),
      glVersion(o.glVersion),
      glContext(o.glContext),
      glMipmaps(o.glMipmaps),
      width_(o.width_),
      height_(o.height_),
      name_(std::move(o.name_)),
      pixels_(std::move(o.pixels_)),
      version_(o.version_) {
    // Otherwise the source's destructor would delete the handle now owned here.
    o.glHandle = 0;
    o.glContext = 0;
}

Texture& Texture::operator=(const Texture& o) {
    if (this == &o) return *this;
    width_ = o.width_;
    height_ = o.height_;
    name_ = o.name_;
    pixels_ = o.pixels_;
    // Keeps this texture's own handle, and raises its own version so that the new pixels get
    // uploaded.
    ++version_;
    return *this;
}

Texture::~Texture() {
    // Handle names mean something only in their own context; in another, this could delete an
    // unrelated texture.
    if (glHandle && glContext == GpuContext::Current()) glDeleteTextures(1, &glHandle);
}

Color Texture::Pixel(int x, int y) const {
    assert(x >= 0 && y >= 0 && x < width_ && y < height_);
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Does not raise the version, so call Touch after a batch of pixels; Fill does so itself.
void Texture::SetPixel(int x, int y, Color c) {
    assert(x >= 0 && y >= 0 && x < width_ && y < height_);
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

void Texture::Fill(Color c) {
    const std::uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    for (std::size_t i = 0; i < pixels_.size(); i += 4) std::copy(px, px + 4, &pixels_[i]);
    Touch();
}

}  // namespace eng
