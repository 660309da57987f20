#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Math.h"

namespace eng {

// An RGBA8 picture. Painted ones are kept on the CPU (readable by tests); the renderer uploads
// a texture on first use and again whenever `version` changes.
//
// A texture with a source holds its pixels only while they are wanted: they are made (read from
// a cache or painted) the first time anything asks for them, and may be let go again, after an
// upload for instance, since the source makes the same pixels again. Such a picture is what its
// source makes: painting into it outside the source is lost when it is let go.
class Texture {
public:
    class Source {
    public:
        virtual ~Source() = default;
        // Fills `t`, whose pixels are there and clear.
        virtual void Make(Texture& t) = 0;
    };

    Texture(int width, int height, std::string name = {});
    // Copies share no GPU handle and no source; the copy uploads its own.
    Texture(const Texture& o);
    Texture(Texture&& o) noexcept;
    Texture& operator=(const Texture& o);
    ~Texture();
    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    std::uint8_t* pixels() {
        Need();
        return pixels_.data();
    }
    const std::uint8_t* pixels() const {
        Need();
        return pixels_.data();
    }
    Color Pixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    void Fill(Color c);
    // Call after painting so the GPU copy is refreshed (a picture with a source never changes).
    void Touch() {
        if (!source_) ++version_;
    }
    unsigned version() const { return version_; }

    // From now on the pixels come from `source` when first wanted; any held now are let go.
    void SetSource(std::shared_ptr<Source> source);
    bool hasSource() const { return source_ != nullptr; }
    // Whether the pixels are held on the CPU now.
    bool resident() const { return !pixels_.empty(); }
    // Lets the CPU pixels go when the source can make them again. False, keeping them, without one.
    bool Release();
    // For a picture whose source now makes other pixels: they are made again when next wanted.
    void SourceChanged();
    // Clear pixels, made without asking the source: for the source itself, painting.
    std::uint8_t* ClearPixels();
    std::size_t bytes() const { return static_cast<std::size_t>(width_) * height_ * 4; }
    // What it holds now: CPU pixels, and the copy (with its smaller levels) in the current context.
    std::size_t cpuBytes() const { return resident() ? bytes() : 0; }
    std::size_t gpuBytes() const;
    // Every texture with a source, for counting what pictures hold and letting idle ones go.
    static const std::vector<Texture*>& WithSources();

    // Set when every pixel is grey (red = green = blue), as glyphs are: the GPU's copy then keeps
    // two bytes a pixel (luminance and alpha) instead of four.
    bool greyAlpha = false;
    // Set when every pixel is white and only alpha varies, as in glyph atlases: the GPU's copy
    // keeps one byte a pixel. Only the interface draws such a picture (it reads it as white).
    bool whiteAlpha = false;

    // Renderer-side handle; 0 until uploaded.
    unsigned glHandle = 0;
    unsigned glVersion = ~0u;
    unsigned glContext = 0;  // the GpuContext the handle belongs to
    bool glMipmaps = false;  // whether the uploaded copy has its smaller levels
    unsigned glLastUse = 0;  // the renderer's frame that last drew it

private:
    void Need() const;
    void Register();
    void Unregister();

    int width_, height_;
    std::string name_;
    mutable std::vector<std::uint8_t> pixels_;
    std::shared_ptr<Source> source_;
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
