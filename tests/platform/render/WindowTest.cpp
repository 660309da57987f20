#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderKit.h"
#include "platform/system/SecondWindow.h"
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

namespace {

bool Inside(const ScreenRect& r, const ScreenRect& in) {
    return r.x >= in.x && r.y >= in.y && r.x + r.w <= in.x + in.w && r.y + r.h <= in.y + in.h;
}

long long Overlap(const ScreenRect& a, const ScreenRect& b) {
    const long long w = std::max(0, std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x));
    const long long h = std::max(0, std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y));
    return w * h;
}

void PushKey(Uint32 window, SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = window;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

void PushClick(Uint32 window, Uint8 clicks) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = window;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.clicks = clicks;
    SDL_PushEvent(&e);
}

}  // namespace

// On one display a second window takes about a third of it in a corner, hiding as little of the
// game as it can; with another display it covers that one.
TEST(SecondWindowPlace, BesideTheGameOrOnADisplayOfItsOwn) {
    const ScreenRect hd{0, 0, 1920, 1080}, tv{1920, 0, 3840, 2160}, upright{0, 0, 1080, 1920};
    struct Case {
        const char* what;
        std::vector<ScreenRect> usable;
        int gameDisplay;
        ScreenRect game;
        int display;
        bool fullscreen;
        long long hiddenAtMost;  // of the game, in square points
    } cases[] = {
        {"game over the whole display", {hd}, 0, hd, 0, false, 640LL * 360},
        {"game on the left half", {hd}, 0, {0, 0, 960, 1080}, 0, false, 0},
        {"game in the top right", {hd}, 0, {960, 0, 960, 540}, 0, false, 0},
        {"upright display", {upright}, 0, upright, 0, false, 640LL * 360},
        {"a television beside", {hd, tv}, 0, hd, 1, true, 0},
        {"the game on the television", {hd, tv}, 1, tv, 0, true, 0},
    };
    for (const Case& c : cases) {
        const SecondWindowPlace p = PlaceSecondWindow(c.usable, c.gameDisplay, c.game, 16.0f / 9);
        const ScreenRect& d = c.usable[static_cast<std::size_t>(c.display)];
        EXPECT_EQ(p.display, c.display) << c.what;
        EXPECT_EQ(p.fullscreen, c.fullscreen) << c.what;
        EXPECT_TRUE(Inside(p.rect, d)) << c.what;
        EXPECT_LE(Overlap(p.rect, c.game), c.hiddenAtMost) << c.what;
        if (c.fullscreen) continue;
        EXPECT_EQ(p.rect.w, std::max(d.w, d.h) / 3) << c.what;
        EXPECT_NEAR(p.rect.w * 9.0 / 16, p.rect.h, 1) << c.what;
        // In a corner: touching no edge, but nearer two of them than a tenth of the display.
        const bool nearX = p.rect.x - d.x < d.w / 10 || d.x + d.w - (p.rect.x + p.rect.w) < d.w / 10;
        const bool nearY = p.rect.y - d.y < d.h / 10 || d.y + d.h - (p.rect.y + p.rect.h) < d.h / 10;
        EXPECT_TRUE(nearX && nearY) << c.what;
    }
}

// A real window on SDL's offscreen driver: placed beside the game, its keys and double clicks
// noted as requests (and another window's not), full screen and back, and drawn at a new size.
TEST_F(RenderTest, SecondWindowTakesItsOwnKeysAndFollowsItsSize) {
    te.Load([](Scene& s) { AddCamera(s); });
    Screens screens(&window(), &renderer(), false, {});
    std::string error;
    SecondWindowOptions o;
    o.title = "second";
    std::unique_ptr<SecondWindow> w = screens.Open(o, &error);
    ASSERT_TRUE(w) << error;
    ASSERT_NE(w->id(), 0u);
    EXPECT_FALSE(w->fullscreen());
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &display), 0);
    const ScreenRect at = w->Bounds();
    EXPECT_EQ(at.w, std::max(display.w, display.h) / 3);
    EXPECT_TRUE(Inside(at, {display.x, display.y, display.w, display.h}));

    using R = SecondWindow::Request;
    struct Case {
        const char* what;
        std::function<void()> push;
        std::vector<R> requests;
    } cases[] = {
        {"F11", [&] { PushKey(w->id(), SDLK_F11); }, {R::ToggleFullscreen}},
        {"Esc", [&] { PushKey(w->id(), SDLK_ESCAPE); }, {R::Leave}},
        {"double click then Esc",
         [&] {
             PushClick(w->id(), 2);
             PushKey(w->id(), SDLK_ESCAPE);
         },
         {R::ToggleFullscreen, R::Leave}},
        {"single click", [&] { PushClick(w->id(), 1); }, {}},
        {"another key", [&] { PushKey(w->id(), SDLK_a); }, {}},
        {"F11 on the game's window", [&] { PushKey(w->id() + 1000, SDLK_F11); }, {}},
    };
    for (const Case& c : cases) {
        c.push();
        EXPECT_TRUE(window().PumpEvents(&te.scene()));
        std::vector<R> got;
        for (R r = w->TakeRequest(); r != R::None; r = w->TakeRequest()) got.push_back(r);
        EXPECT_EQ(got, c.requests) << c.what;
    }

    ASSERT_TRUE(w->SetFullscreen(true, -1, &error)) << error;
    EXPECT_TRUE(w->fullscreen());
    // SDL presses a held key again when the switch moves the focus away and back: the Esc or F11
    // that asked for it is not taken twice.
    PushKey(w->id(), SDLK_ESCAPE);
    EXPECT_TRUE(window().PumpEvents(&te.scene()));
    EXPECT_EQ(w->TakeRequest(), R::None);
    ASSERT_TRUE(w->SetFullscreen(false, -1, &error)) << error;
    EXPECT_FALSE(w->fullscreen());
    const ScreenRect back = w->Bounds();
    EXPECT_EQ(back.w, at.w);
    EXPECT_EQ(back.h, at.h);

    // A resize by the player: the window is to be drawn again, at its new size.
    ASSERT_TRUE(screens.Draw(*w, te.scene()));
    EXPECT_FALSE(w->stale());
    SDL_SetWindowSize(SDL_GetWindowFromID(w->id()), 500, 300);
    EXPECT_TRUE(window().PumpEvents(&te.scene()));
    EXPECT_TRUE(w->stale());
    ASSERT_TRUE(screens.Draw(*w, te.scene()));
    EXPECT_EQ(w->width(), 500);
    EXPECT_EQ(w->height(), 300);
    window().MakeCurrent();
}
