/*
 * Puts textures on the GPU when they are first needed and frees the ones that can be made again
 * once they lie idle. Handle is the way in: it compares the context and version noted on the
 * texture with the current ones, has Upload send what is stale, and stamps the frame of use that
 * EndFrame later checks. Init comes first, with the context current, because gpu_ decides which
 * handles count as this object's own.
 */
#include "platform/render/GpuTextures.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "platform/render/Texture.h"

namespace eng {

void GpuTextures::Init(unsigned gpu) {
    gpu_ = gpu;
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter wants mipmaps, and without them this texture would count as
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void GpuTextures::Destroy() {
    glDeleteTextures(1, &white_);
    white_ = 0;
}

// Averages blocks of 2x2 pixels, the + 2 rounding to nearest: 10, 11, 11, 11 give 11. A width of 5
// becomes 2 and leaves out the last column; a width of 1 reads its one column twice.
void GpuTextures::HalfSize(const std::uint8_t* from, int w, int h, std::vector<std::uint8_t>* to) {
    const int hw = std::max(1, w / 2), hh = std::max(1, h / 2);
    to->resize(static_cast<std::size_t>(hw) * hh * 4);
    std::uint8_t* out = to->data();
    for (int y = 0; y < hh; ++y) {
        const std::uint8_t* r0 = from + static_cast<std::size_t>(std::min(2 * y, h - 1)) * w * 4;
        const std::uint8_t* r1 = from + static_cast<std::size_t>(std::min(2 * y + 1, h - 1)) * w * 4;
        for (int x = 0; x < hw; ++x) {
            const int a = std::min(2 * x, w - 1) * 4, b = std::min(2 * x + 1, w - 1) * 4;
            for (int c = 0; c < 4; ++c)
                *out++ = static_cast<std::uint8_t>((r0[a + c] + r0[b + c] + r1[a + c] + r1[b + c] + 2) / 4);
        }
    }
}

void GpuTextures::UploadLevel(const Texture& t, int level, int w, int h, const std::uint8_t* rgba) {
    if (t.whiteAlpha) {
        grey_.resize(static_cast<std::size_t>(w) * h);
        for (std::size_t i = 0, n = grey_.size(); i < n; ++i) grey_[i] = rgba[4 * i + 3];
        glTexImage2D(GL_TEXTURE_2D, level, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, grey_.data());
        return;
    }
    if (!t.greyAlpha) {
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return;
    }
    // Green and blue are dropped here, so greyAlpha is right only for pictures whose three colours
    // are equal.
    grey_.resize(static_cast<std::size_t>(w) * h * 2);
    for (std::size_t i = 0, n = grey_.size() / 2; i < n; ++i) {
        grey_[2 * i] = rgba[4 * i];
        grey_[2 * i + 1] = rgba[4 * i + 3];
    }
    glTexImage2D(GL_TEXTURE_2D, level, GL_LUMINANCE_ALPHA, w, h, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE,
                 grey_.data());
}

void GpuTextures::Upload(Texture& t, bool mipmaps) {
    glBindTexture(GL_TEXTURE_2D, t.glHandle);
    // Rows of one or two bytes a pixel need not end on a multiple of 4, which GL assumes by
    // default.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (whiteAlpha_.size() <= t.glHandle) whiteAlpha_.resize(t.glHandle + 1);
    whiteAlpha_[t.glHandle] = t.whiteAlpha;
    const std::uint8_t* level = t.pixels();
    int w = t.width(), h = t.height();
    // When only mipmaps were lacking, level 0 is already in place and just serves as the source
    // for the smaller ones.
    if (t.glVersion != t.version()) UploadLevel(t, 0, w, h, level);
    t.glVersion = t.version();
    t.glMipmaps = mipmaps;
    for (int i = 1; mipmaps && (w > 1 || h > 1); ++i) {
        // Two buffers take turns, so a level is not written over the one it is made from.
        std::vector<std::uint8_t>& next = levels_[i % 2];
        HalfSize(level, w, h, &next);
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        UploadLevel(t, i, w, h, next.data());
        level = next.data();
    }
    for (auto& l : levels_) std::vector<std::uint8_t>().swap(l);
    std::vector<std::uint8_t>().swap(grey_);
    // What a source can make again is not kept twice.
    t.Release();
}

unsigned GpuTextures::Handle(Texture* t, bool mipmaps) {
    if (!t) return white_;
    if (t->glContext != gpu_) {
        // Handles of another context mean nothing here.
        t->glHandle = 0;
        t->glContext = gpu_;
        // A version that does not match forces the upload below.
        t->glVersion = ~0u;
    }
    if (!t->glHandle) glGenTextures(1, &t->glHandle);
    if (t->glVersion != t->version())
        Upload(*t, mipmaps);
    else if (mipmaps && !t->glMipmaps)
        Upload(*t, true);
    t->glLastUse = frame_;
    return t->glHandle;
}

void GpuTextures::Forget(Texture& t) {
    glDeleteTextures(1, &t.glHandle);
    t.glHandle = 0;
    // Makes the next Handle create and fill a new GL texture.
    t.glVersion = ~0u;
    t.glMipmaps = false;
    t.Release();
}

void GpuTextures::EndFrame() {
    for (Texture* t : Texture::WithSources())
        if (t->glHandle && t->glContext == gpu_ && frame_ - t->glLastUse > kIdleFrames) Forget(*t);
    ++frame_;
}

}  // namespace eng
