/*
 * Uploads a texture when it is asked for, by comparing the context and version stored in the
 * Texture with the current ones. Init comes first, since Handle compares against its context id.
 */
#include "platform/render/GpuTextures.h"

#include <GLES3/gl3.h>

#include <cstdint>

#include "platform/render/Texture.h"

namespace eng {

void GpuTextures::Init(unsigned gpu) {
    gpu_ = gpu;
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    // A 1x1 texture is its own whole mipmap chain, so white also works under a mipmapping sampler.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void GpuTextures::Destroy() {
    glDeleteTextures(1, &white_);
    white_ = 0;
}

unsigned GpuTextures::Handle(Texture* t, bool mipmaps) {
    if (!t) return white_;
    if (t->glContext != gpu_) {
        // Handles of another context mean nothing here.
        t->glHandle = 0;
        t->glContext = gpu_;
        // Makes the version test below fail, so the new handle gets its pixels.
        t->glVersion = ~0u;
    }
    if (!t->glHandle) glGenTextures(1, &t->glHandle);
    if (t->glVersion != t->version()) {
        glBindTexture(GL_TEXTURE_2D, t->glHandle);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t->pixels());
        t->glVersion = t->version();
        // The smaller levels still show the old pixels; the next request with mipmaps rebuilds
        // them.
        t->glMipmaps = false;
    }
    if (mipmaps && !t->glMipmaps) {
        glBindTexture(GL_TEXTURE_2D, t->glHandle);
        glGenerateMipmap(GL_TEXTURE_2D);
        t->glMipmaps = true;
    }
    return t->glHandle;
}

}  // namespace eng
