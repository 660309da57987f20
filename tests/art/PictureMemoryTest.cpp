// What pictures the game holds: those of the look and set on show, nothing of the others, and
// nothing at all where nothing is drawn.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "art/BallArt.h"
#include "art/CardArt.h"
#include "art/PictureKit.h"
#include "control/Tablero.h"
#include "platform/render/GpuTextures.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/system/Window.h"
#include "platform/ui/Button.h"
#include "scenes/Scenes.h"
#include "support/TestEngine.h"

namespace {

using picture_kit::Near;
using testing_support::TestEngine;

// The ball and card pictures held now, on the CPU or in the current context.
std::set<std::string> Held() {
    std::set<std::string> held;
    for (const eng::Texture* t : eng::Texture::WithSources()) {
        const std::string& n = t->name();
        const bool ballOrCard =
            n.rfind("bolas", 0) == 0 || n.rfind("img_", 0) == 0 || n.rfind("textu", 0) == 0;
        if (ballOrCard && t->cpuBytes() + t->gpuBytes() > 0) held.insert(n);
    }
    return held;
}

// Lets go of what earlier tests in this process made, so each starts with nothing held.
void LetGoOfEverything() {
    for (eng::Texture* t : eng::Texture::WithSources()) t->Release();
}

class PictureMemory : public ::testing::Test {
protected:
    void SetUp() override {
        LetGoOfEverything();
        scenes::RegisterComponents();
        scenes::RegisterScenes(t.engine());
        t.engine().LoadScene("juego");
        t.Frames(1);
    }
    // Presses a look button of the ball-set panel and lets its material routine run.
    void Press(const char* name) {
        eng::Object* o = t.scene().Find(name);
        ASSERT_NE(o, nullptr) << name;
        o->Get<eng::Button>()->onClick();
        t.RunFor(0.1);
    }
    TestEngine t{4};
};

TEST_F(PictureMemory, NothingDrawnHoldsNoPicture) {
    t.RunFor(2);
    Press("btnBolasABC");
    Press("btnBolasCartas");
    EXPECT_EQ(Held(), std::set<std::string>{});
}

TEST_F(PictureMemory, EachLookHoldsItsOwnPicturesAndLetsGoOfTheLookBefore) {
    eng::WindowOptions o;
    o.headless = true;
    o.width = 320;
    o.height = 180;
    std::string error;
    auto window = eng::Window::Create(o, &error);
    ASSERT_NE(window, nullptr) << error;
    window->MakeCurrent();
    auto renderer = eng::Renderer::Create(&error);
    ASSERT_NE(renderer, nullptr) << error;
    auto draw = [&](unsigned frames) {
        for (unsigned i = 0; i < frames; ++i) {
            t.Frames(1);
            renderer->Draw(t.scene(), window->width(), window->height());
        }
    };
    const struct {
        const char* button;
        std::set<std::string> held;  // once the look before has gone
    } steps[] = {
        {nullptr, {"bolas_color"}},
        {"btnBolasMadera", {"bolas_madera"}},
        {"btnBolasCuston", {"bolas_custom"}},
        {"btnBolasABC", {"bolasABC_color"}},
        {"btnBolasMadera", {"bolasABC_madera"}},
        {"btnBolasCartas", {"textu63", "textu75"}},
        {"btnCartasOro", {"textu63Oro", "textu75Oro"}},
        {"btnBolasColores", {"bolas_color"}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.button ? s.button : "first start");
        if (s.button) Press(s.button);
        draw(eng::GpuTextures::kIdleFrames + 2);
        EXPECT_EQ(Held(), s.held);
    }
    // A drawn ball brings its board picture.
    Tablero::instancia->BuscarLaImagen("17");
    draw(2);
    EXPECT_EQ(Held(), (std::set<std::string>{"bolas_color", "img_bolas_color"}));
    // Without its context the pictures are made again, and the same.
    const auto& atlas = pictures::BallArt::Get(pictures::BallSet::Numbers).Atlas(pictures::Look::Color);
    EXPECT_FALSE(atlas->resident()) << "uploaded, it is held only by the GPU";
    EXPECT_EQ(atlas->cpuBytes(), 0u);
    EXPECT_GT(atlas->gpuBytes(), atlas->bytes());
    renderer.reset();
    window.reset();
    EXPECT_EQ(atlas->gpuBytes(), 0u);
    EXPECT_TRUE(Near(atlas->Pixel(4, 64), pictures::BallArt::BandColor(1)))
        << "ball 1 is blue to its cell's edge";
}

}  // namespace
