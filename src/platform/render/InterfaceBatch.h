#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/RenderStats.h"
#include "platform/render/ShaderPrograms.h"
#include "platform/render/TextLayout.h"
#include "platform/scene/Math.h"

namespace eng {

class Canvas;
class GpuTextures;
class Image;
class Object;
class Text;
struct Rect;

// Interface geometry gathered into one vertex buffer and drawn in runs of one texture: the
// images and texts of a canvas, or any textured quads. Canvas units go through `toWorld`
// (nullptr: a screen canvas, drawn at its own scale without mipmaps). Each flush of a frame
// writes after the one before in the buffer: rewriting vertices a draw of the same frame still
// reads makes a driver keep a copy of the whole buffer each time.
class InterfaceBatch {
public:
    bool Init(std::string* error);
    void Destroy();

    // Before the frame's first flush.
    void BeginFrame();
    void Clear();
    void AddCanvas(const Canvas& canvas, const Mat4* toWorld, float pixelsPerUnit, GpuTextures& textures);
    void AddQuad(const Mat4* toWorld, unsigned tex, Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, Color c);
    // Draws what was added; world-space geometry samples its textures' mipmaps.
    void Flush(const Mat4& mvp, bool worldSpace, const GpuTextures& textures, RenderStats& stats);
    // Shared by whoever lays text out into the batch.
    TextLayout& layout() { return layout_; }

private:
    struct Vertex {
        float x, y, z;
        float u, v;
        std::uint8_t r, g, b, a;
    };
    struct Run {
        unsigned texture;
        int first, count;
    };

    void Visit(const Object& o, const Mat4* toWorld, float pixelsPerUnit, bool root, GpuTextures& textures);
    void AddImage(const Image& img, const Rect& r, const Mat4* toWorld, GpuTextures& textures);
    void AddText(const Text& t, const Rect& r, const Mat4* toWorld, float pixelsPerUnit,
                 GpuTextures& textures);
    void AddTriangle(const Mat4* toWorld, unsigned tex, const Vec2* p, const Vec2* uv, Color c);
    void PushVertex(const Mat4* toWorld, Vec2 p, Vec2 uv, std::uint8_t* rgba);

    UiProgram program_;
    unsigned vao_ = 0, vbo_ = 0;
    std::size_t capacity_ = 0;    // vertices the buffer holds
    std::size_t used_ = 0;        // written this frame, from its start
    std::size_t frameTotal_ = 0;  // all the frame's flushes asked for
    unsigned screenSampler_ = 0, worldSampler_ = 0;
    std::vector<Vertex> verts_;
    std::vector<Run> runs_;
    TextLayout layout_;
};

}  // namespace eng
