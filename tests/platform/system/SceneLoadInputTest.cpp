#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/render/RenderKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

using namespace eng;
using render_kit::RenderTest;

namespace {

// A click as the window's own mouse events, handed on by its next pump.
void Click(Window& w, Vec2 pixel) {
    for (auto phase : {Window::PointerPhase::Down, Window::PointerPhase::Up})
        ASSERT_TRUE(w.InjectPointer(Window::Pointing::Mouse, phase, pixel));
}

}  // namespace

// A click whose handler loads another scene, then goes on with its own object, through the
// window's event path: the old scene stays until the frame ends, and the window's pump, which
// goes on with the scene it was given, never meets a freed one.
TEST_F(RenderTest, AHandlerThatLoadsASceneKeepsItsOwnUntilTheFrameEnds) {
    std::string seen;
    te.engine().RegisterScene("next", [](Scene& s) { s.Create("other"); });
    te.Load([&](Scene& s) {
        Object& canvas = s.Create("canvas");
        canvas.Add<RectTransform>();
        canvas.Add<Canvas>();
        Object& b = s.Create("skip", &canvas);
        auto& rt = b.Add<RectTransform>();
        rt.anchorMin = {0, 0};
        rt.anchorMax = {1, 1};
        rt.sizeDelta = {0, 0};
        b.Add<Image>();
        b.Add<Button>().onClick = [&, obj = &b] {
            te.engine().LoadScene("next");
            seen = obj->name() + " in " + te.scene().name() + (obj->activeInHierarchy() ? ", shown" : "");
        };
    });
    te.Frames(1);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    Click(window(), {100, 50});
    Click(window(), {120, 60});  // a second click in the same pump still meets the old scene
    ASSERT_TRUE(window().PumpEvents(&te.scene()));
    EXPECT_EQ(seen, "skip in test, shown");
    EXPECT_EQ(te.scene().name(), "test");
    te.Frames(1);
    EXPECT_EQ(te.scene().name(), "next");
    EXPECT_NE(te.scene().Find("other"), nullptr);
}
