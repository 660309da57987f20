#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Math.h"

namespace eng {

// An RGBA8 picture kept on the CPU (painted at start-up, readable by tests); the renderer
// uploads it on first use and again whenever `version` changes.
class Texture {
public:
    Texture(int width, int height, std::string name = {});
    // Copies share no GPU handle; the copy uploads its own.
    Texture(const Texture& o);
    Texture(Texture&& o) noexcept;
    Texture& operator=(const Texture& o);
    ~Texture();
    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    std::uint8_t* pixels() { return pixels_.data(); }
    const std::uint8_t* pixels() const { return pixels_.data(); }
    Color Pixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    void Fill(Color c);
    // Call after painting so the GPU copy is refreshed.
    void Touch() { ++version_; }
    unsigned version() const { return version_; }
    // Renderer-side handle; 0 until uploaded.
    unsigned glHandle = 0;
    unsigned glVersion = ~0u;
    unsigned glContext = 0;  // the GpuContext the handle belongs to
    bool glMipmaps = false;  // whether the uploaded copy has its smaller levels

private:
    int width_, height_;
    std::string name_;
    std::vector<std::uint8_t> pixels_;
    unsigned version_ = 0;
};

// Pixel (0,0) is the picture's top-left corner; texture coordinate (0,0) is its bottom-left.

// A part of a texture shown by an interface image.
struct Sprite {
    std::shared_ptr<Texture> texture;
    Vec2 uvMin{0, 0};
    Vec2 uvMax{1, 1};
    std::string name;
};

}  // namespace eng
