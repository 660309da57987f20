/*
 * Draws a whole scene frame by frame. Draw first has Collect sort the scene's components into
 * opaque, blended and screen lists and find the camera, then clears, draws the world through that
 * camera and lays the screen canvases on top. DrawWorld and DrawScreen read those lists, and
 * MeshPass and InterfaceBatch take turns with the GL state, so each step sets the blending, depth
 * and culling it relies on. The lists hold plain pointers into the scene and are refilled at the
 * start of each Draw.
 */
#include "platform/render/Renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/FrameCapture.h"
#include "platform/render/GpuContext.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSystem.h"

namespace eng {

std::unique_ptr<Renderer> Renderer::Create(std::string* error) {
    std::unique_ptr<Renderer> r(new Renderer());
    std::string err;
    if (!r->Init(&err)) {
        if (error) *error = "renderer: " + err;
        return nullptr;
    }
    return r;
}

bool Renderer::Init(std::string* error) {
    // The context's id is kept so that the destructor can tell whether the GL objects still exist.
    gpu_ = GpuContext::Current();
    if (!gpu_) {
        *error = "no GL context is current";
        return false;
    }
    if (!meshes_.Init(gpu_, error) || !ui_.Init(error)) return false;
    textures_.Init(gpu_);
    return true;
}

Renderer::~Renderer() {
    if (!gpu_ || GpuContext::Current() != gpu_) return;  // the context, and all in it, is gone
    meshes_.Destroy();
    ui_.Destroy();
    textures_.Destroy();
}

void Renderer::Clear(int width, int height, Color c) {
    width_ = width;
    height_ = height;
    glViewport(0, 0, width, height);
    // glClear obeys the depth mask, so with depth writes off the old depths would stay.
    glDepthMask(GL_TRUE);
    glClearColor(c.r, c.g, c.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// Objects are walked in scene order, and `order` numbers the blended items so that equal distances
// keep it.
void Renderer::Collect(Scene& scene) {
    camera_ = nullptr;
    opaque_.clear();
    blended_.clear();
    screen_.clear();
    int order = 0;
    for (const auto& op : scene.objects()) {
        const Object& o = *op;
        if (o.destroyed() || o.isTemplate() || !o.activeInHierarchy()) continue;
        for (const auto& cp : o.components()) {
            const Component* c = cp.get();
            if (c->destroyed() || !c->enabled()) continue;
            if (auto* mr = dynamic_cast<const MeshRenderer*>(c)) {
                if (!mr->mesh || !mr->material) continue;
                if (mr->material->transparent)
                    blended_.push_back({BlendedKind::Mesh, mr, 0, order++});
                else
                    opaque_.push_back(mr);
            } else if (auto* cv = dynamic_cast<const Canvas*>(c)) {
                if (!cv->visible()) continue;
                if (cv->mode == Canvas::Mode::Screen)
                    screen_.push_back(cv);
                else
                    blended_.push_back({BlendedKind::WorldCanvas, cv, 0, order++});
            } else if (auto* t3 = dynamic_cast<const Text3D*>(c)) {
                blended_.push_back({BlendedKind::Text3D, t3, 0, order++});
            } else if (!camera_) {
                // The first active camera in scene order wins; later ones are ignored.
                if (auto* cam = dynamic_cast<const Camera*>(c)) camera_ = cam;
            }
        }
    }
}

void Renderer::Draw(Scene& scene, int width, int height) {
    stats_ = {};
    // A minimised window may report 0; at least 1 keeps the aspect ratio free of a division by
    // zero.
    width = std::max(1, width);
    height = std::max(1, height);
    // Must come before Clear, which takes its colour from the camera found here.
    Collect(scene);
    ui_.BeginFrame();
    Clear(width, height, camera_ ? camera_->background : Color::Black());

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
    // 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    // Without a camera the world is skipped, but screen canvases still appear.
    if (camera_) DrawWorld();
    if (!screen_.empty()) DrawScreen(scene, width, height);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // A sampler left on unit 0 would override the settings of textures that later code binds
    // there.
    glBindSampler(0, 0);
    glBindVertexArray(0);
    textures_.EndFrame();
}

void Renderer::DrawWorld() {
    float aspect = static_cast<float>(width_) / height_;
    Mat4 view = camera_->View();
    viewProj_ = camera_->Projection(aspect) * view;
    eye_ = camera_->transform().position();
    Vec3 d =
        lighting.followsCamera ? camera_->transform().rotation() * lighting.direction : lighting.direction;
    // Half the height over the tangent of half the vertical angle: 1080 pixels at 60 degrees give
    // 540 / 0.577, about 935.
    const float focal = height_ * 0.5f / std::tan(camera_->VerticalFieldOfView(aspect) * 0.5f * kDeg2Rad);
    // lighting.direction is the way the light travels; the pass wants the way towards it, hence
    // the minus.
    meshes_.Begin(view, viewProj_, eye_, (-d).Normalized(), lighting, focal);

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Opaque meshes go first and write depth, so the blended items behind them are hidden by the
    // depth test.
    for (const MeshRenderer* r : opaque_) meshes_.Draw(*r, false, textures_, stats_);

    // Everything blended, farthest first.
    for (Blended& b : blended_) {
        // A world canvas is centred on its object, so its position serves for all three kinds.
        Vec3 p = static_cast<const Component*>(b.item)->transform().position();
        // Squared distances sort the same as real ones and save a root.
        b.distance = (p - eye_).LengthSq();
    }
    // std::sort is not stable; without the tie on `order`, items at equal distance could swap
    // between frames and flicker.
    std::sort(blended_.begin(), blended_.end(), [](const Blended& a, const Blended& b) {
        return a.distance != b.distance ? a.distance > b.distance : a.order < b.order;
    });
    glEnable(GL_BLEND);
    // Blended items still test depth but do not write it, so one cannot cut holes in another.
    glDepthMask(GL_FALSE);
    for (const Blended& b : blended_) {
        switch (b.kind) {
            case BlendedKind::Mesh:
                // An interface flush may have run since the last mesh, so the lit program and its
                // sampler are bound again.
                meshes_.Resume();
                meshes_.Draw(*static_cast<const MeshRenderer*>(b.item), true, textures_, stats_);
                // Goes on to the next item, past the interface flush below.
                continue;
            case BlendedKind::WorldCanvas: {
                const Canvas& cv = *static_cast<const Canvas*>(b.item);
                Mat4 toWorld = cv.CanvasToWorld();
                ui_.Clear();
                ui_.AddCanvas(cv, &toWorld, 0, textures_);
                break;
            }
            case BlendedKind::Text3D:
                ui_.Clear();
                AddText3D(ui_, *static_cast<const Text3D*>(b.item), textures_, eye_);
                break;
        }
        glDisable(GL_CULL_FACE);
        // Flushed item by item: gathering several into one batch would break the back-to-front
        // order with the meshes between them.
        ui_.Flush(viewProj_, true, textures_, stats_);
    }
}

void Renderer::DrawScreen(Scene& scene, int width, int height) {
    // Screen canvases over the scene, lowest sort order first.
    if (UiSystem* ui = scene.FindSystem<UiSystem>()) {
        Vec2 size{static_cast<float>(width), static_cast<float>(height)};
        if (!(ui->screenSize() == size)) ui->SetScreenSize(size.x, size.y);
    } else {
        scene.System<UiSystem>().SetScreenSize(static_cast<float>(width), static_cast<float>(height));
    }
    // Insertion sort: stable (equal orders keep scene order) and allocation-free for a few canvases.
    for (std::size_t i = 1; i < screen_.size(); ++i)
        for (std::size_t j = i; j > 0 && screen_[j - 1]->sortOrder > screen_[j]->sortOrder; --j)
            std::swap(screen_[j - 1], screen_[j]);
    // Screen canvases ignore the scene's depth; only their drawing order decides what covers what.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    for (const Canvas* cv : screen_) {
        Vec2 size = cv->Size(static_cast<float>(width), static_cast<float>(height));
        // Pixels per canvas unit: a canvas 960 units wide on a 1920-pixel screen gives 2. A canvas
        // without width falls back to 1.
        float ppu = size.x > 0 ? width / size.x : 1;
        ui_.Clear();
        ui_.AddCanvas(*cv, nullptr, ppu, textures_);
        ui_.Flush(Mat4::Ortho(0, size.x, 0, size.y, -1, 1), false, textures_, stats_);
    }
}

// The size is the one last given to Clear, which Draw also goes through.
Texture Renderer::ReadPixels() const {
    return ReadFrame(width_, height_);
}

bool Renderer::Screenshot(const std::string& pngPath, std::string* error) const {
    return WriteFrame(width_, height_, pngPath, error);
}

}  // namespace eng
