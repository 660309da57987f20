#include <gtest/gtest.h>

#include "UiKit.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiSystem.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

// A camera 10 units in front of the origin. "stand" (tappable) holds a box "ball" at the origin;
// "other" (tappable, with its own box) stands to the right behind a plain box "glass".
TEST(Tap3D, GoesToTheNearestTappableUnderTheFingerUnlessTheInterfaceCoversIt) {
    testing_support::TestEngine te;
    Object *stand = nullptr, *panel = nullptr;
    Tappable* standTap = nullptr;
    int standTaps = 0, otherTaps = 0;
    te.Load([&](Scene& s) {
        s.Create("camera").Add<Camera>().transform().SetLocalPosition({0, 0, -10});
        stand = &s.Create("stand");
        standTap = &stand->Add<Tappable>();
        standTap->onTap = [&] { ++standTaps; };
        s.Create("ball", stand).Add<BoxCollider>().SetSize({1, 1, 1});
        Object& other = s.Create("other");
        other.transform().SetLocalPosition({2, 0, 0});
        other.Add<BoxCollider>().SetSize({1, 1, 1});
        other.Add<Tappable>().onTap = [&] { ++otherTaps; };
        Object& glass = s.Create("glass");
        glass.transform().SetLocalPosition({1.4f, 0, -3});
        glass.Add<BoxCollider>().SetSize({1, 1, 0.1f});
        Canvas& c = ui_kit::MakeCanvas(s, "hud");
        panel = &ui_kit::Element(s, "panel", &c.object(), {.5f, .5f}, {0, 0}, {300, 300});
        panel->Add<Image>();
        panel->SetActive(false);
    });
    te.Frames(2);  // colliders enter the world at a physics step
    UiSystem& ui = te.scene().System<UiSystem>();
    auto tap = [&](const Object& o) {
        Vec2 p;
        ASSERT_TRUE(ui.ScreenPointOf3D(o, &p));
        ui.PointerDown(p);
        ui.PointerUp(p);
    };

    tap(*stand);
    EXPECT_EQ(standTaps, 1) << "the ball's parent takes the tap";
    tap(*te.scene().Find("other"));
    EXPECT_EQ(otherTaps, 0) << "the glass in front stops it";

    panel->SetActive(true);
    tap(*stand);
    EXPECT_EQ(standTaps, 1) << "an interface panel over it shields it";
    panel->Get<Image>()->raycastTarget = false;
    tap(*stand);
    EXPECT_EQ(standTaps, 2);

    standTap->SetEnabled(false);
    tap(*stand);
    EXPECT_EQ(standTaps, 2);
}

// A rod a few pixels wide takes a tap within a finger's reach of it (22 pixels at a 720 pixel short
// side, scaled with the window), even with a plain floor behind the tap; not one farther away, and
// of two rods in reach the nearer on screen wins.
TEST(Tap3D, AThinObjectTakesATapWithinAFingersReach) {
    testing_support::TestEngine te;
    int thin = 0, far = 0;
    te.Load([&](Scene& s) {
        s.Create("camera").Add<Camera>().transform().SetLocalPosition({0, 0, -10});
        Object& rod = s.Create("rod");
        rod.Add<BoxCollider>().SetSize({0.05f, 4, 0.05f});
        rod.Add<Tappable>().onTap = [&] { ++thin; };
        Object& other = s.Create("far");
        other.transform().SetLocalPosition({-0.5f, 0, 0});
        other.Add<BoxCollider>().SetSize({0.05f, 4, 0.05f});
        other.Add<Tappable>().onTap = [&] { ++far; };
        s.Create("floor").Add<BoxCollider>().SetCenter({0, 0, 5});
        s.Find("floor")->Get<BoxCollider>()->SetSize({20, 20, 0.1f});
    });
    te.Frames(2);
    UiSystem& ui = te.scene().System<UiSystem>();
    struct Case {
        Vec2 screen;
        float offset;  // pixels to the right of the rod
        int thin, far;
    };
    const Case cases[] = {
        {{1280, 720}, 0, 1, 0},   {{1280, 720}, 20, 1, 0},  {{1280, 720}, 30, 0, 0},
        {{2400, 1080}, 30, 1, 0}, {{2400, 1080}, 45, 0, 0}, {{720, 1280}, 21, 1, 0},
        {{720, 1280}, 28, 0, 0},  {{1280, 720}, -12, 1, 0}, {{1280, 720}, -20, 0, 1},
    };
    for (const Case& c : cases) {
        ui.SetScreenSize(c.screen.x, c.screen.y);
        thin = far = 0;
        Vec2 p;
        ASSERT_TRUE(ui.ScreenPointOf3D(*te.scene().Find("rod"), &p));
        p.x += c.offset;
        ui.PointerDown(p);
        ui.PointerUp(p);
        EXPECT_EQ(thin, c.thin) << c.screen.x << "x" << c.screen.y << " at " << c.offset << " px";
        EXPECT_EQ(far, c.far) << c.screen.x << "x" << c.screen.y << " at " << c.offset << " px";
    }
}

}  // namespace
