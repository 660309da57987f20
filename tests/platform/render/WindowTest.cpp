/*
 * Drives the window's event pump with synthetic SDL input and checks what reaches a UI button. The
 * scene callback builds a canvas whose button adds to a local click counter. Each table case then
 * pushes its events, pumps them into the scene once and compares the counter. Fingers and mouse
 * aim at the same two spots, one on the button and one beside it, so both kinds of input are held
 * to the same result.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/render/RenderKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

using namespace eng;
using render_kit::RenderTest;

namespace {

// SDL gives finger positions as fractions of the window, not pixels: in a 320x180 frame, 0.75 and
// 0.5 land on pixel 240, 90. The event can be a local because SDL_PushEvent copies it into the
// queue.
void PushFinger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}

void PushMouse(Uint32 type, Uint32 which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

}  // namespace

// Mouse and touch arrive through one path, in frame pixels from the top-left.
TEST_F(RenderTest, TouchAndMouseReachTheInterfaceOnceEach) {
    ASSERT_EQ(window().backend(), "sdl-offscreen");
    int clicks = 0;
    te.Load([&](Scene& s) {
        Object& canvas = s.Create("canvas");
        canvas.Add<RectTransform>();
        canvas.Add<Canvas>();
        // A button over the frame's right half only.
        Object& b = s.Create("button", &canvas);
        auto& rt = b.Add<RectTransform>();
        // With sizeDelta zero the rectangle is just the area between the anchors: x from 160 to
        // 320 over the full height of 180.
        rt.anchorMin = {0.5f, 0};
        rt.anchorMax = {1, 1};
        rt.sizeDelta = {0, 0};
        b.Add<Image>();
        b.Add<Button>().onClick = [&] { ++clicks; };
    });
    te.Frames(1);
    // Empties the queue first, so the cases count only the events they push themselves.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    ASSERT_TRUE(window().PumpEvents(&te.scene()));
    EXPECT_EQ(te.scene().System<UiSystem>().screenSize(), (Vec2{320, 180}));

    struct Case {
        const char* what;
        std::function<void()> push;
        int clicks;
    } cases[] = {
        {"finger on the button",
         [] {
             PushFinger(SDL_FINGERDOWN, 7, 0.75f, 0.5f);
             PushFinger(SDL_FINGERUP, 7, 0.75f, 0.5f);
         },
         1},
        {"finger beside it",
         [] {
             // 0.25 of 320 is pixel 80, left of the button's edge at 160.
             PushFinger(SDL_FINGERDOWN, 7, 0.25f, 0.5f);
             PushFinger(SDL_FINGERUP, 7, 0.25f, 0.5f);
         },
         0},
        // The mouse copy SDL may make of a touch is not a second press.
        {"touch's mouse copy",
         [] {
             PushMouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 240, 90);
             PushMouse(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 240, 90);
         },
         0},
        {"mouse on the button",
         [] {
             PushMouse(SDL_MOUSEBUTTONDOWN, 0, 240, 90);
             PushMouse(SDL_MOUSEBUTTONUP, 0, 240, 90);
         },
         1},
        {"mouse beside it",
         [] {
             PushMouse(SDL_MOUSEBUTTONDOWN, 0, 80, 90);
             PushMouse(SDL_MOUSEBUTTONUP, 0, 80, 90);
         },
         0},
        // A second finger while the first is down is not followed.
        {"second finger",
         [] {
             PushFinger(SDL_FINGERDOWN, 1, 0.25f, 0.5f);
             PushFinger(SDL_FINGERDOWN, 2, 0.75f, 0.5f);
             // Finger 2 goes down and up on the button while finger 1 is still held beside it, so
             // following either press by mistake would show as a click.
             PushFinger(SDL_FINGERUP, 2, 0.75f, 0.5f);
             PushFinger(SDL_FINGERUP, 1, 0.25f, 0.5f);
         },
         0},
    };
    for (const Case& c : cases) {
        // The scene and its button are shared by all cases, so the count starts again for each.
        clicks = 0;
        c.push();
        EXPECT_TRUE(window().PumpEvents(&te.scene()));
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // PumpEvents returns false once a quit is in the queue; in the cases above it had to stay
    // true.
    EXPECT_FALSE(window().PumpEvents(&te.scene()));
}
