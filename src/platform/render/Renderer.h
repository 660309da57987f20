#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/TextLayout.h"
#include "platform/render/Texture.h"
#include "platform/scene/Math.h"
#include "platform/scene/SceneSystem.h"

namespace eng {

class Scene;
class Object;
class Camera;
class Canvas;
class Mesh;
class MeshRenderer;
class Image;
class Text;
class Text3D;
struct Rect;

// One key light, a sky/ground ambient and the highlights of glossy surfaces.
struct Lighting {
    // The way the key light shines, in the camera's frame (x right, y up, z forward) when
    // followsCamera, else in the world.
    Vec3 direction{0.35f, -0.55f, 0.75f};
    bool followsCamera = true;
    Color color{1.0f, 0.97f, 0.92f, 1};
    Color sky{0.50f, 0.52f, 0.58f, 1};
    Color ground{0.22f, 0.20f, 0.18f, 1};
};

// Draws a scene with GLES 3.0: the camera's background, opaque meshes, then everything blended
// (transparent meshes, world canvases, 3D texts) from back to front, then the screen canvases by
// sort order. Needs the window's context current when made and when drawing.
class Renderer : public EngineService {
public:
    // nullptr and *error if the shaders do not build.
    static std::unique_ptr<Renderer> Create(std::string* error);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    Lighting lighting;

    // Draws the current frame of width x height pixels into the bound framebuffer.
    void Draw(Scene& scene, int width, int height);
    // Only the background, for a frame with no scene.
    void Clear(int width, int height, Color color);

    // The frame last drawn (read before Window::Present), pixel (0,0) at the top-left, opaque.
    Texture ReadPixels() const;
    // Writes the frame last drawn as a PNG. False, and *error (or standard error) naming the file.
    bool Screenshot(const std::string& pngPath, std::string* error = nullptr) const;

    struct Stats {
        int drawCalls = 0;
        int triangles = 0;
        int meshes = 0;
    };
    const Stats& stats() const { return stats_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    struct UiVertex {
        float x, y, z;
        float u, v;
        std::uint8_t r, g, b, a;
    };
    struct UiBatch {
        unsigned texture;
        int first, count;
    };
    struct Blended {
        int kind;  // 0 mesh, 1 world canvas, 2 3D text
        const void* item;
        float distance;
        int order;
    };
    struct Program {
        unsigned id = 0;
        int mvp = -1, model = -1, normalMat = -1, color = -1, tex = -1, emissive = -1, gloss = -1,
            lightDir = -1, lightColor = -1, sky = -1, ground = -1, eye = -1, transparent = -1;
    };

    Renderer() = default;
    bool Init(std::string* error);
    void Collect(Scene& scene);
    void DrawMesh(const MeshRenderer& r, bool transparent);
    void UploadMesh(Mesh& m);
    unsigned TextureHandle(Texture* t);
    // Interface geometry: canvas units go through `toWorld` (nullptr: a screen canvas).
    void BuildCanvas(const Canvas& canvas, const Mat4* toWorld, float pixelsPerUnit);
    void VisitUi(const Object& o, const Mat4* toWorld, float pixelsPerUnit, bool root);
    void AddImage(const Image& img, const Rect& r, const Mat4* toWorld);
    void AddText(const Text& t, const Rect& r, const Mat4* toWorld, float pixelsPerUnit);
    void AddText3D(const Text3D& t);
    void AddQuad(const Mat4* toWorld, unsigned tex, Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, Color c);
    void AddTriangle(const Mat4* toWorld, unsigned tex, const Vec2* p, const Vec2* uv, Color c);
    void PushVertex(const Mat4* toWorld, Vec2 p, Vec2 uv, std::uint8_t* rgba);
    void FlushUi(const Mat4& mvp, bool worldSpace);

    Program lit_;
    unsigned uiProgram_ = 0;
    int uiMvp_ = -1, uiTex_ = -1;
    unsigned uiVao_ = 0, uiVbo_ = 0;
    std::size_t uiVboSize_ = 0;
    unsigned white_ = 0;
    unsigned meshSampler_ = 0, uiSampler_ = 0, worldSampler_ = 0;
    unsigned gpu_ = 0;

    // Per-frame state, kept to avoid allocating every frame.
    const Camera* camera_ = nullptr;
    Mat4 view_, viewProj_;
    Vec3 eye_;
    Vec3 lightDir_;
    std::vector<const MeshRenderer*> opaque_;
    std::vector<Blended> blended_;
    std::vector<const Canvas*> screen_;
    std::vector<UiVertex> uiVerts_;
    std::vector<UiBatch> uiBatches_;
    std::vector<float> meshScratch_;
    TextLayout layout_;
    Stats stats_;
    int width_ = 0, height_ = 0;
};

}  // namespace eng
