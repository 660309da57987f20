/*
 * Keeps one headless window and renderer alive for the whole suite, while each test gets its own
 * engine and scene. A test fills a scene through te.Load with the Add helpers, calls Draw to step,
 * render and read back, then probes the returned texture. Window size and current context are
 * shared state that a test may change, so SetUp restores both.
 */
#pragma once
// A headless window and renderer shared by the drawing tests, and a fresh scene per test.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "platform/system/Window.h"
#include "support/TestEngine.h"

namespace render_kit {

inline constexpr eng::Color kBackground{0.1f, 0.2f, 0.3f, 1};

class RenderTest : public ::testing::Test {
protected:
    // Raw static pointers hold what the factories return. The renderer is tried only once a window
    // exists, and error_ keeps the reason for SetUp to print.
    static void SetUpTestSuite() {
        eng::WindowOptions o;
        o.headless = true;
        o.width = 320;
        o.height = 180;
        window_ = eng::Window::Create(o, &error_).release();
        if (window_) {
            renderer_ = eng::Renderer::Create(&error_).release();
        }
    }
    // The renderer goes before the window whose context it was created in.
    static void TearDownTestSuite() {
        delete renderer_;
        delete window_;
        renderer_ = nullptr;
        window_ = nullptr;
    }
    void SetUp() override {
        // No offscreen GLES 3 means no picture can be checked: that must fail, not skip.
        ASSERT_NE(window_, nullptr) << error_;
        ASSERT_NE(renderer_, nullptr) << error_;
        window_->MakeCurrent();
        if (window_->width() != 320 || window_->height() != 180) window_->Resize(320, 180);
    }

    eng::Window& window() { return *window_; }
    eng::Renderer& renderer() { return *renderer_; }

    // A camera at (0, 0, -10) looking along +z: x right, y up on screen.
    static eng::Camera& AddCamera(eng::Scene& s, float fov = 30) {
        eng::Object& o = s.Create("camera");
        o.transform().SetLocalPosition({0, 0, -10});
        auto& cam = o.Add<eng::Camera>();
        cam.fieldOfView = fov;
        cam.background = kBackground;
        return cam;
    }
    // Emissive, so the frame shows the given colour without shading and can be compared directly.
    static std::shared_ptr<eng::Material> Flat(eng::Color c) {
        auto m = std::make_shared<eng::Material>();
        m->color = c;
        m->emissive = true;
        return m;
    }
    static eng::MeshRenderer& AddMesh(eng::Scene& s, std::shared_ptr<eng::Mesh> mesh,
                                      std::shared_ptr<eng::Material> mat, eng::Vec3 at) {
        eng::Object& o = s.Create("mesh");
        o.transform().SetLocalPosition(at);
        auto& r = o.Add<eng::MeshRenderer>();
        r.mesh = std::move(mesh);
        r.material = std::move(mat);
        return r;
    }

    // Draws the current scene and reads the frame back.
    eng::Texture Draw() {
        // Steps the engine first, so changes made since the last frame are taken up before
        // rendering.
        te.Frames(1);
        renderer().Draw(te.scene(), window().width(), window().height());
        return renderer().ReadPixels();
    }

    testing_support::TestEngine te;

private:
    static inline eng::Window* window_ = nullptr;
    static inline eng::Renderer* renderer_ = nullptr;
    static inline std::string error_;
};

// Alpha is ignored. The default tolerance is about 7 steps of an 8-bit channel.
inline bool Near(eng::Color a, eng::Color b, float tol = 0.03f) {
    return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
}

inline ::testing::AssertionResult PixelIs(const eng::Texture& t, int x, int y, eng::Color want,
                                          float tol = 0.03f) {
    eng::Color c = t.Pixel(x, y);
    if (Near(c, want, tol)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is (" << c.r << ", " << c.g << ", " << c.b << "), want ("
           << want.r << ", " << want.g << ", " << want.b << ")";
}

// Pixels in a box that differ from the background.
inline int InkIn(const eng::Texture& t, int x0, int y0, int x1, int y1, eng::Color bg = kBackground) {
    int n = 0;
    // The right and bottom bounds are exclusive, and the looser 0.1 tolerance leaves faint edge
    // pixels uncounted.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (!Near(t.Pixel(x, y), bg, 0.1f)) ++n;
    return n;
}

}  // namespace render_kit
