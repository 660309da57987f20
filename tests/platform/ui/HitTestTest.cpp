/*
 * Asks the interface what a screen pixel reaches, through two answers that can differ: HitTest
 * gives the usable control, UiObjectAt the object that catches the tap even if nothing comes of
 * it. The interface tests build a small scene, keep pointers to its parts, then change one part at
 * a time and ask again; ScreenPoint goes the other way, from object to pixel. A camera test checks
 * the projection and the pick ray against each other, and the world canvas test relies on both.
 * Pixels count down from the top, canvas positions up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "UiKit.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiSystem.h"
#include "support/TestEngine.h"

using namespace eng;
using ui_kit::MakeButton;

namespace {

// Turns a miss into a word, so hits and misses compare as plain strings and a failed check prints
// a name.
std::string NameOf(const Object* o) {
    return o ? o->name() : "none";
}

// Two screen canvases: "high" (sort order 1, made first) holds "top" at the centre; "low" holds
// "a" and the later sibling "b" overlapping it, and "a" has a text child "label".
struct TwoCanvases : ::testing::Test {
    testing_support::TestEngine te;
    Canvas *high = nullptr, *low = nullptr;
    Button *top = nullptr, *a = nullptr, *b = nullptr;
    Object* label = nullptr;
    UiSystem* ui = nullptr;
    // Across the screen "top" spans 910 to 1010, "a" 760 to 1160, "b" 1060 to 1460 and "label" 785
    // to 835. So centre lies in "top" and "a", overlap in "a" and "b" but clear of "top", and
    // onLabel in "a" and its text. Moving or resizing a button in SetUp changes what these points
    // stand for.
    const Vec2 centre{960, 540}, overlap{1110, 540}, onLabel{810, 540}, outside{100, 100};

    void SetUp() override {
        te.Load([&](Scene& s) {
            high = &ui_kit::MakeCanvas(s, "high", 1);
            low = &ui_kit::MakeCanvas(s, "low", 0);
            top = &MakeButton(s, "top", &high->object(), {0, 0}, {100, 100});
            a = &MakeButton(s, "a", &low->object(), {0, 0}, {400, 400});
            b = &MakeButton(s, "b", &low->object(), {300, 0}, {400, 400});
            label = &ui_kit::Element(s, "label", &a->object(), {.5f, .5f}, {-150, 0}, {50, 50});
            label->Add<Text>().text = "A";
        });
        // Fetched after Load, because the system comes from the scene that was just loaded.
        ui = &te.scene().System<UiSystem>();
    }
};

TEST_F(TwoCanvases, TapGoesToTheTopmostUsableControl) {
    struct Step {
        const char* what;
        std::function<void()> change;
        Vec2 pixel;
        const char* hit;      // what HitTest gives
        const char* catcher;  // what catches the tap (UiObjectAt)
    } steps[] = {
        {"higher sort order wins over creation order", [] {}, centre, "top", "top"},
        {"later sibling on top", [] {}, overlap, "b", "b"},
        {"a child's text takes taps for its button", [] {}, onLabel, "a", "label"},
        {"nothing there", [] {}, outside, "none", "none"},
        {"unusable button catches the tap and ignores it", [&] { top->interactable = false; }, centre, "none",
         "top"},
        {"graphic that is no raycast target lets it through",
         [&] { top->object().Get<Image>()->raycastTarget = false; }, centre, "a", "a"},
        {"hidden object",
         [&] {
             // The steps share one scene and build on each other. "top" can be hit by rays again
             // but is still unusable from two steps before, so if hiding it had no effect this
             // step would give "none" and "top".
             top->object().Get<Image>()->raycastTarget = true;
             top->object().SetActive(false);
         },
         centre, "a", "a"},
        {"disabled canvas",
         [&] {
             // "top" is wholly usable again, so only the canvas being off explains "a". "high"
             // stays disabled from here on, which leaves "a" and "b" alone for the later steps.
             top->object().SetActive(true);
             top->interactable = true;
             high->SetEnabled(false);
         },
         centre, "a", "a"},
        {"disabled graphic", [&] { b->object().Get<Image>()->SetEnabled(false); }, overlap, "a", "a"},
        {"disabled button component shields as a plain panel",
         [&] {
             // The image must come back first, or "b" would catch nothing and the tap would fall
             // through to "a" as in the step before.
             b->object().Get<Image>()->SetEnabled(true);
             b->SetEnabled(false);
         },
         overlap, "none", "b"},
        {"hidden parent hides its children", [&] { a->object().SetActive(false); }, onLabel, "none", "none"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        EXPECT_EQ(NameOf(ui->HitTest(s.pixel)), s.hit);
        EXPECT_EQ(NameOf(ui->UiObjectAt(s.pixel)), s.catcher);
    }
}

// Words on no control (an empty caption line across the screen) do not shield the controls
// under them, as a panel would.
TEST_F(TwoCanvases, ACaptionOnNoControlLetsTapsThrough) {
    // Spans x 710 to 1510 and y 490 to 590 on the upper canvas, and is made after "top", so it
    // lies over all three points asked about. "label" is a text too, but it has a button above it
    // in the tree and so still catches.
    Object& caption =
        ui_kit::Element(te.scene(), "caption", &high->object(), {.5f, .5f}, {150, 0}, {800, 100});
    caption.Add<Text>();
    EXPECT_EQ(NameOf(ui->UiObjectAt(centre)), "top");
    EXPECT_EQ(NameOf(ui->HitTest(overlap)), "b");
    EXPECT_EQ(NameOf(ui->UiObjectAt(onLabel)), "label");
}

// The first tap must neither press "top" nor leak to "a" below it. The second repeats it at the
// same pixel with "top" usable; final counts of exactly one show that the ignored tap left nothing
// behind.
TEST_F(TwoCanvases, UnusableButtonOverAnotherIgnoresThePressAndShieldsIt) {
    int topPress = 0, topClick = 0, aClick = 0;
    top->onPress = [&] { ++topPress; };
    top->onClick = [&] { ++topClick; };
    a->onClick = [&] { ++aClick; };
    top->interactable = false;
    ui->PointerDown(centre);
    EXPECT_FALSE(top->pressed());
    ui->PointerUp(centre);
    EXPECT_EQ(topPress, 0);
    EXPECT_EQ(topClick, 0);
    EXPECT_EQ(aClick, 0);

    top->interactable = true;
    ui->PointerDown(centre);
    ui->PointerUp(centre);
    EXPECT_EQ(topPress, 1);
    EXPECT_EQ(topClick, 1);
    EXPECT_EQ(aClick, 0);
}

TEST_F(TwoCanvases, ScreenPointIsOffForHiddenControls) {
    Vec2 p;
    ASSERT_TRUE(ui->ScreenPoint(b->object(), &p));
    // "b" sits 300 units right of the screen's centre: 960 + 300 = 1260.
    EXPECT_NEAR(p.x, 1260, 1e-3f);
    EXPECT_NEAR(p.y, 540, 1e-3f);
    b->object().SetActive(false);
    EXPECT_FALSE(ui->ScreenPoint(b->object(), &p));
    EXPECT_TRUE(ui->ScreenPoint(top->object(), &p));
    high->SetEnabled(false);
    EXPECT_FALSE(ui->ScreenPoint(top->object(), &p));
}

TEST(CameraMath, ScreenAndRayAgreeWithTheDrawingMatrices) {
    testing_support::TestEngine te;
    Camera* cam = nullptr;
    te.Load([&](Scene& s) {
        Object& o = s.Create("camera");
        o.transform().SetLocalPosition({1, 2, -8});
        o.transform().SetLocalRotation(Quat::Euler(15, 25, 5));
        cam = &o.Add<Camera>();
    });
    const float w = 1280, h = 720;
    Mat4 viewProj = cam->Projection(w / h) * cam->View();
    for (Vec3 p : {Vec3{1, 2, 0}, Vec3{3, 1, 2}, Vec3{-1, 4, -3}}) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y << "," << p.z);
        Vec3 s = cam->WorldToScreenPoint(p, w, h);
        // The comparisons below need a point in front of the camera.
        ASSERT_GT(s.z, 0);
        // Where the drawing puts the point.
        Vec3 clip = viewProj.MultiplyPoint(p);
        // The w of the clip position: the matrix's bottom row times (p, 1). Dividing by it brings
        // x and y into -1 to 1 on screen.
        float cw =
            viewProj.at(3, 0) * p.x + viewProj.at(3, 1) * p.y + viewProj.at(3, 2) * p.z + viewProj.at(3, 3);
        // Maps -1 to 1 onto the width: 0.5 becomes (0.5 + 1) * 0.5 * 1280 = 960. The height is
        // flipped in the next check, since clip y points up and pixel y down.
        EXPECT_NEAR(s.x, (clip.x / cw + 1) * 0.5f * w, 0.05f);
        EXPECT_NEAR(s.y, (1 - clip.y / cw) * 0.5f * h, 0.05f);
        // The ray through that pixel passes through the point.
        Ray r = cam->ScreenPointToRay({s.x, s.y}, w, h);
        Vec3 off = p - r.origin;
        // Taking away the part of off that runs along the ray leaves the point's distance from it.
        // This holds only while direction has length 1.
        EXPECT_LT((off - r.direction * Dot(off, r.direction)).Length(), 1e-3f);
    }
    Ray centre = cam->ScreenPointToRay({w / 2, h / 2}, w, h);
    EXPECT_NEAR(Dot(centre.direction, cam->transform().forward()), 1, 1e-5f);
}

// A world canvas 4 x 2 units across at the origin, seen by a camera 10 units in front of it.
TEST(WorldCanvas, TapsGoThroughTheCameraOntoItsPlane) {
    testing_support::TestEngine te;
    Button *middle = nullptr, *corner = nullptr, *front = nullptr;
    te.Load([&](Scene& s) {
        s.Create("camera").Add<Camera>().transform().SetLocalPosition({0, 0, -10});
        Canvas& c = ui_kit::MakeCanvas(s, "board");
        c.mode = Canvas::Mode::World;
        c.worldSize = {400, 200};
        // Turns 400 x 200 canvas units into 4 x 2 world units.
        c.transform().SetLocalScale(0.01f);
        middle = &MakeButton(s, "middle", &c.object(), {0, 0}, {100, 100});
        corner = &MakeButton(s, "corner", &c.object(), {0, 0}, {100, 100});
        auto* rt = corner->object().Get<RectTransform>();
        // Puts the button's top right corner on the canvas's own, at (200, 100) units from the
        // middle. Its centre is then at (150, 50), which the scale makes (1.5, 0.5).
        rt->anchorMin = rt->anchorMax = rt->pivot = {1, 1};
        // A second board nearer the camera over the right half.
        Canvas& near = ui_kit::MakeCanvas(s, "near");
        near.mode = Canvas::Mode::World;
        near.worldSize = {100, 100};
        // A one unit square, 1 to 2 across and 0 to 1 up. The ray from the camera at z -10 to the
        // corner button's centre crosses z -1 at nine tenths of its way, at (1.35, 0.45), inside
        // this square.
        near.transform().SetLocalPosition({1.5f, 0.5f, -1});
        near.transform().SetLocalScale(0.01f);
        front = &MakeButton(s, "front", &near.object(), {0, 0}, {100, 100});
        front->object().SetActive(false);
    });
    UiSystem& ui = te.scene().System<UiSystem>();
    Vec2 p;
    ASSERT_TRUE(ui.ScreenPoint(middle->object(), &p));
    EXPECT_NEAR(p.x, 960, 1e-2f);
    EXPECT_NEAR(p.y, 540, 1e-2f);
    EXPECT_EQ(ui.HitTest(p), &middle->object());

    // The corner button's centre is at (1.5, 0.5): right of and above the middle.
    ASSERT_TRUE(ui.ScreenPoint(corner->object(), &p));
    EXPECT_GT(p.x, 960);
    EXPECT_LT(p.y, 540);
    EXPECT_EQ(ui.HitTest(p), &corner->object());
    int clicks = 0;
    corner->onClick = [&] { ++clicks; };
    ui.PointerDown(p);
    ui.PointerUp(p);
    EXPECT_EQ(clicks, 1);

    // The nearer panel covers it once shown.
    front->object().SetActive(true);
    EXPECT_EQ(ui.HitTest(p), &front->object());
}

TEST_F(TwoCanvases, ATouchAreaReachesPastTheDrawingOnlyWhereItsMarginSays) {
    // Both points are 20 pixels outside "top", which ends at x 1010 and y 590, and still inside
    // "a". beside also stops short of "b", which begins at 1060.
    const Vec2 beside{1030, 540}, below{960, 610};
    EXPECT_EQ(NameOf(ui->HitTest(beside)), "a");
    // The margin is added on both sides: across, 880 to 1040 now takes in 1030 and the width is
    // 100 + 2 * 30 = 160. The zero leaves the height at 100, so below still goes to "a".
    top->object().Get<RectTransform>()->hitMargin = {30, 0};
    EXPECT_EQ(NameOf(ui->HitTest(beside)), "top");
    EXPECT_EQ(NameOf(ui->HitTest(below)), "a");
    const Rect hit = top->object().Get<RectTransform>()->HitRect();
    EXPECT_FLOAT_EQ(hit.size().x, 160);
    EXPECT_FLOAT_EQ(hit.size().y, 100);
}

}  // namespace
