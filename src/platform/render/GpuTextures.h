#pragma once

namespace eng {

class Texture;

// Keeps textures' GPU copies current for one context. The smaller levels are made only for a
// texture drawn with mipmaps (meshes, world canvases); one only drawn on screen at its own scale
// skips them, which on a software GL is most of a first frame's cost.
class GpuTextures {
public:
    // Makes the 1x1 white texture drawn for "no texture"; needs `gpu` current.
    void Init(unsigned gpu);
    void Destroy();
    // The handle to bind for `t` (white for nullptr), uploaded if it changed since.
    unsigned Handle(Texture* t, bool mipmaps);

private:
    unsigned gpu_ = 0;
    unsigned white_ = 0;
};

}  // namespace eng
