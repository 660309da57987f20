#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/render/GpuTextures.h"
#include "platform/render/InterfaceBatch.h"
#include "platform/render/Lighting.h"
#include "platform/render/MeshPass.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Texture.h"
#include "platform/scene/Math.h"
#include "platform/scene/SceneSystem.h"

namespace eng {

class Scene;
class Camera;
class Canvas;
class MeshRenderer;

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

    using Stats = RenderStats;
    const Stats& stats() const { return stats_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    // What is drawn blended, sorted by distance from the camera.
    enum class BlendedKind { Mesh, WorldCanvas, Text3D };
    struct Blended {
        BlendedKind kind;
        const void* item;
        float distance;
        int order;
    };

    Renderer() = default;
    bool Init(std::string* error);
    void Collect(Scene& scene);
    void DrawWorld();
    void DrawScreen(Scene& scene, int width, int height);

    MeshPass meshes_;
    InterfaceBatch ui_;
    GpuTextures textures_;
    unsigned gpu_ = 0;

    // Per-frame state, kept to avoid allocating every frame.
    const Camera* camera_ = nullptr;
    Mat4 viewProj_;
    Vec3 eye_;
    std::vector<const MeshRenderer*> opaque_;
    std::vector<Blended> blended_;
    std::vector<const Canvas*> screen_;
    Stats stats_;
    int width_ = 0, height_ = 0;
};

}  // namespace eng
