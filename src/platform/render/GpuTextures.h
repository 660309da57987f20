#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class Texture;

// Keeps textures' GPU copies current for one context. The smaller levels are made only for a
// texture drawn with mipmaps (meshes, world canvases); one only drawn on screen at its own scale
// skips them. They are made on the CPU: a software GL compiles code for each of its own.
//
// A texture with a source keeps only its GPU copy once uploaded, and that goes too once it has
// not been drawn for kIdleFrames frames: a look or a set nobody shows holds no memory.
class GpuTextures {
public:
    static constexpr unsigned kIdleFrames = 120;

    // Makes the 1x1 white texture drawn for "no texture"; needs `gpu` current.
    void Init(unsigned gpu);
    void Destroy();
    // The handle to bind for `t` (white for nullptr), uploaded if it changed since.
    unsigned Handle(Texture* t, bool mipmaps);
    // After each frame: lets go of the copies of textures with sources that were not drawn lately.
    void EndFrame();
    unsigned frame() const { return frame_; }
    // Whether the handle holds only alpha (a picture that is white elsewhere), read as white.
    bool WhiteAlpha(unsigned handle) const { return handle < whiteAlpha_.size() && whiteAlpha_[handle]; }

    // Level `level + 1` of a picture from level `level` of w x h pixels (each half, at least 1).
    static void HalfSize(const std::uint8_t* from, int w, int h, std::vector<std::uint8_t>* to);

private:
    void Upload(Texture& t, bool mipmaps);
    void UploadLevel(const Texture& t, int level, int w, int h, const std::uint8_t* rgba);
    void Forget(Texture& t);

    unsigned gpu_ = 0;
    unsigned white_ = 0;
    unsigned frame_ = 1;
    std::vector<std::uint8_t> levels_[2], grey_;
    std::vector<bool> whiteAlpha_;  // by handle
};

}  // namespace eng
