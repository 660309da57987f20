/*
 * Sends pointer events to buttons and sliders and checks their state, callbacks and drawing. The
 * scene tests load a small canvas into a TestEngine, hang counting or recording lambdas on the
 * control, then pass PointerDown, PointerMove and PointerUp to the scene's UiSystem in pixels. The
 * expected numbers rest on a 1920 x 1080 screen, where the canvas centre is pixel (960, 540). The
 * image fill test needs no scene and works on a bare Image.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "UiKit.h"
#include "platform/ui/UiSystem.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

struct Counts {
    int press = 0, release = 0, click = 0;
};

// The 200 x 100 button covers x 860 to 1060 and y 490 to 590, so (960, 540) is its centre and
// (100, 100) misses it. The callbacks write to n, and button and ui point into the scene held by
// te.
struct OneButton : ::testing::Test {
    testing_support::TestEngine te;
    Button* button = nullptr;
    UiSystem* ui = nullptr;
    Counts n;
    const Vec2 on{960, 540}, off{100, 100};

    void SetUp() override {
        te.Load([&](Scene& s) {
            Canvas& c = ui_kit::MakeCanvas(s, "canvas");
            button = &ui_kit::MakeButton(s, "button", &c.object(), {0, 0}, {200, 100});
        });
        button->onPress = [&] { ++n.press; };
        button->onRelease = [&] { ++n.release; };
        button->onClick = [&] { ++n.click; };
        ui = &te.scene().System<UiSystem>();
    }
};

TEST_F(OneButton, PressAndRelease) {
    struct Case {
        const char* what;
        bool usable;
        bool unusableWhileDown;
        Vec2 up;
        Counts expect;
    } cases[] = {
        {"click", true, false, {960, 540}, {1, 1, 1}},
        {"released elsewhere: no click", true, false, {100, 100}, {1, 1, 0}},
        {"unusable: the press is ignored entirely", false, false, {960, 540}, {0, 0, 0}},
        {"made unusable while down: released, no click", true, true, {960, 540}, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one button, so the counts and interactable are set afresh: the third
        // case leaves it unusable and the fourth has to start usable.
        n = {};
        button->interactable = c.usable;
        ui->PointerDown(on);
        EXPECT_EQ(button->pressed(), c.usable);
        // The press has been counted by now, so its release must still arrive, while the click
        // must not.
        if (c.unusableWhileDown) button->interactable = false;
        ui->PointerUp(c.up);
        EXPECT_FALSE(button->pressed());
        EXPECT_EQ(n.press, c.expect.press);
        EXPECT_EQ(n.release, c.expect.release);
        EXPECT_EQ(n.click, c.expect.click);
    }
}

TEST_F(OneButton, HoldPressesOnceAndReleasesOnce) {
    Vec2 p;
    ASSERT_TRUE(ui->ScreenPoint(button->object(), &p));
    ui->PointerDown(p);
    // Time passing under a held pointer must neither repeat onPress nor end the press.
    te.RunFor(1.5);
    EXPECT_TRUE(button->pressed());
    EXPECT_EQ(n.press, 1);
    EXPECT_EQ(n.release, 0);
    ui->PointerMove(p);
    ui->PointerUp(p);
    te.Frames(2);
    EXPECT_EQ(n.press, 1);
    EXPECT_EQ(n.release, 1);
    EXPECT_EQ(n.click, 1);
}

TEST_F(OneButton, PressedAndUnusableTintsReachTheDrawing) {
    Graphic* g = button->object().Get<Image>();
    g->color = Color{1, 0, 0, 1};
    EXPECT_EQ(g->DrawColor(), (Color{1, 0, 0, 1}));
    ui->PointerDown(on);
    // The pressed tint multiplies the graphic's own colour: red 1 x 0.78 gives 0.78, while green
    // and blue stay 0.
    EXPECT_EQ(g->DrawColor(), (Color{0.78f, 0, 0, 1}));
    ui->PointerUp(on);
    button->interactable = false;
    EXPECT_EQ(g->DrawColor(), (Color{0.78f, 0, 0, 0.5f}));
}

// A slider 400 units wide across the centre: x from 760 to 1160 pixels.
TEST(SliderControl, ValueFromThePointerAndClamped) {
    testing_support::TestEngine te;
    Slider* slider = nullptr;
    Object *fill = nullptr, *handle = nullptr;
    te.Load([&](Scene& s) {
        Canvas& c = ui_kit::MakeCanvas(s, "canvas");
        Object& o = ui_kit::Element(s, "slider", &c.object(), {.5f, .5f}, {0, 0}, {400, 40});
        o.Add<Image>();
        fill = &ui_kit::Element(s, "fill", &o, {0, 0}, {0, 0}, {0, 0});
        // Element puts both anchors on one point. Raising anchorMax.y to 1 stretches the fill over
        // the slider's height with no width; the slider then widens it through anchorMax.x.
        fill->Get<RectTransform>()->anchorMax = {0, 1};
        handle = &ui_kit::Element(s, "handle", &o, {0, .5f}, {0, 0}, {20, 40});
        handle->Add<Image>();
        slider = &o.Add<Slider>();
        slider->fill = fill;
        slider->handle = handle;
    });
    UiSystem& ui = te.scene().System<UiSystem>();
    std::vector<float> changes;
    slider->onValueChanged = [&](float v) { changes.push_back(v); };

    ui.PointerDown({860, 540});
    // (860 - 760) / 400 = 0.25: a press sets the value at once, before any move.
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    ui.PointerMove({2000, 300});  // dragging keeps going outside the rectangle
    EXPECT_FLOAT_EQ(slider->value(), 1);
    ui.PointerMove({3000, 300});  // no change, no call
    ui.PointerMove({0, 540});
    EXPECT_FLOAT_EQ(slider->value(), 0);
    ui.PointerUp({0, 540});
    ui.PointerMove({960, 540});  // no longer dragged
    // The move to 3000 is cut to 1 again and adds nothing. The move to 960 follows the release; a
    // live drag would have added 0.5.
    EXPECT_EQ(changes, (std::vector<float>{0.25f, 1, 0}));

    // Pressing the handle drags the slider it belongs to.
    ui.PointerDown({760, 540});
    // The value is 0, so the handle is centred on x 760 and lies under the press. Moving to 1060
    // gives 300 / 400 = 0.75.
    ui.PointerMove({1060, 540});
    ui.PointerUp({1060, 540});
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    EXPECT_FLOAT_EQ(fill->Get<RectTransform>()->anchorMax.x, 0.75f);
    // Both anchors move together, which keeps the handle 20 wide.
    EXPECT_FLOAT_EQ(handle->Get<RectTransform>()->anchorMin.x, 0.75f);
    EXPECT_FLOAT_EQ(handle->Get<RectTransform>()->anchorMax.x, 0.75f);

    changes.clear();
    slider->SetValue(-3);
    slider->SetValue(0);
    slider->SetValue(0.5f);
    slider->SetValue(0.5f);
    slider->SetValue(7);
    slider->SetValueWithoutNotify(0.2f);
    // From 0.75, -3 is cut to 0 and reported; the second 0 and second 0.5 change nothing; 7 is cut
    // to 1; 0.2 is set silently.
    EXPECT_EQ(changes, (std::vector<float>{0, 0.5f, 1}));
    EXPECT_FLOAT_EQ(slider->value(), 0.2f);

    slider->interactable = false;
    ui.PointerDown({1160, 540});
    ui.PointerUp({1160, 540});
    EXPECT_FLOAT_EQ(slider->value(), 0.2f);
}

TEST(ImageFill, LimitedToZeroOne) {
    Image img;
    // NaN needs its own case because it compares false with every number, so a clamp built on
    // comparisons alone can let it through.
    struct Case {
        float in, out;
    } cases[] = {{0.4f, 0.4f}, {-2, 0}, {1.5f, 1}, {NAN, 0}};
    for (const Case& c : cases) {
        img.SetFillAmount(c.in);
        EXPECT_FLOAT_EQ(img.fillAmount(), c.out) << c.in;
    }
}

}  // namespace
