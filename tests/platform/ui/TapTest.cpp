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

}  // namespace
