/*
 * Checks where elements end up: first the arithmetic of anchors, pivot and size for one rectangle,
 * then whole trees under a canvas, the canvas's scale for various window shapes, and text that
 * shrinks to fit its box. Layout rectangles are in canvas units with y up from the bottom left,
 * while ScreenPoint and HitTest use pixels with y down. The tests change the window through
 * SetScreenSize and read positions straight away; only the text test runs a frame before looking.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "UiKit.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/UiSystem.h"
#include "support/TestEngine.h"

using namespace eng;
using ui_kit::Element;

namespace {

// Compares in canvas units with a small tolerance, since the corners come out of float products of
// anchors and sizes.
void ExpectRect(const Rect& r, Vec2 min, Vec2 max) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, min.y, 1e-3f);
    EXPECT_NEAR(r.max.x, max.x, 1e-3f);
    EXPECT_NEAR(r.max.y, max.y, 1e-3f);
}

TEST(RectLayout, AnchorsPivotsAndSizes) {
    // A rectangle's size is the span between its anchors plus sizeDelta, and its pivot goes to the
    // matching point between the anchors plus the position. For "stretched and moved" the width is
    // 1920 - 20 = 1900 and the centre 960 + 5 = 965, so it runs from 15 to 1915. For "top band"
    // the top edge is at 1080 - 10 = 1070 and the bottom 100 lower.
    const Rect screen{{0, 0}, {1920, 1080}};
    struct Case {
        const char* what;
        Rect parent;
        Vec2 anchorMin, anchorMax, pos, size, pivot;
        Vec2 min, max;
    } cases[] = {
        {"centred", screen, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {.5f, .5f}, {910, 515}, {1010, 565}},
        {"bottom-left corner", screen, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {0, 0}, {10, 20}, {110, 70}},
        {"top-right corner",
         screen,
         {1, 1},
         {1, 1},
         {-10, -20},
         {100, 50},
         {1, 1},
         {1810, 1010},
         {1910, 1060}},
        {"pivot off centre",
         screen,
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {100, 50},
         {0, 1},
         {960, 490},
         {1060, 540}},
        {"stretched with margins",
         screen,
         {0, 0},
         {1, 1},
         {0, 0},
         {-20, -40},
         {.5f, .5f},
         {10, 20},
         {1910, 1060}},
        {"stretched and moved",
         screen,
         {0, 0},
         {1, 1},
         {5, 0},
         {-20, -40},
         {.5f, .5f},
         {15, 20},
         {1915, 1060}},
        {"top band", screen, {0, 1}, {1, 1}, {0, -10}, {0, 100}, {.5f, 1}, {0, 970}, {1920, 1070}},
        {"inside a parent",
         {{100, 200}, {500, 400}},
         {.25f, .5f},
         {.25f, .5f},
         {0, 0},
         {20, 10},
         {.5f, .5f},
         {190, 295},
         {210, 305}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stands alone with no object or scene, as RectIn needs only the parent's rectangle.
        RectTransform rt;
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.anchoredPosition = c.pos;
        rt.sizeDelta = c.size;
        rt.pivot = c.pivot;
        ExpectRect(rt.RectIn(c.parent), c.min, c.max);
    }
}

TEST(RectLayout, WorldRectWalksParentsToTheCanvas) {
    testing_support::TestEngine te;
    Object *panel = nullptr, *leaf = nullptr, *canvasObj = nullptr;
    te.Load([&](Scene& s) {
        canvasObj = &s.Create("canvas");
        canvasObj->Add<Canvas>();
        panel = &Element(s, "panel", canvasObj, {0, 0}, {0, 0}, {-200, -100});
        auto& prt = *panel->Get<RectTransform>();
        // Element set both anchors to the bottom left corner; moving the upper one to the top
        // right stretches the panel. The negative size then takes 200 and 100 units off the
        // canvas, half on each side: 100 to 1820 and 50 to 1030.
        prt.anchorMax = {1, 1};
        // A plain object between two elements does not change the layout.
        Object& group = s.Create("group", panel);
        leaf = &Element(s, "leaf", &group, {1, 1}, {-5, -5}, {40, 20});
        // With anchors and pivot both at the top right, the leaf's corner lies 5 units inside the
        // panel's: 1820 - 5 = 1815 and 1030 - 5 = 1025. It extends 40 left and 20 down from there.
        leaf->Get<RectTransform>()->pivot = {1, 1};
    });
    ExpectRect(panel->Get<RectTransform>()->WorldRect(), {100, 50}, {1820, 1030});
    ExpectRect(leaf->Get<RectTransform>()->WorldRect(), {1775, 1005}, {1815, 1025});

    // A wider window gives the canvas more units across, and the stretched panel follows.
    te.scene().System<UiSystem>().SetScreenSize(3840, 1080);
    Vec2 size = canvasObj->Get<Canvas>()->size();
    // The short side is still 1080, so the scale stays 1 and all the added width becomes canvas
    // units.
    EXPECT_NEAR(size.x, 3840, 1e-2f);
    EXPECT_NEAR(size.y, 1080, 1e-2f);
    ExpectRect(panel->Get<RectTransform>()->WorldRect(), {100, 50}, {3740, 1030});
}

// On a canvas taller than wide an element takes its upright placement, if it has one, and goes
// back to its own when the screen turns again; children follow their parent's.
TEST(RectLayout, UprightScreensTakeTheUprightPlacement) {
    testing_support::TestEngine te;
    Object *bar = nullptr, *child = nullptr;
    te.Load([&](Scene& s) {
        Object& canvasObj = s.Create("canvas");
        canvasObj.Add<RectTransform>();
        canvasObj.Add<Canvas>();
        bar = &Element(s, "bar", &canvasObj, {0, 0.5f}, {100, 0}, {200, 800});
        // Upright, the centre is 100 below the middle of the top edge, at (540, 1820) on a 1080 x
        // 1920 canvas. A size of 800 x 200 then gives 140 to 940 across and 1720 to 1920 up.
        bar->Get<RectTransform>()->portrait =
            Placement{{0.5f, 1}, {0.5f, 1}, {0, -100}, {800, 200}, {0.5f, 0.5f}};
        // Has no upright placement of its own, so its offset of 10 from the parent's bottom left
        // corner holds in both shapes and only the parent's move shifts it.
        child = &Element(s, "child", bar, {0, 0}, {10, 10}, {20, 20});
    });
    UiSystem& ui = te.scene().System<UiSystem>();
    ExpectRect(bar->Get<RectTransform>()->WorldRect(), {0, 140}, {200, 940});
    ui.SetScreenSize(1080, 1920);
    ExpectRect(bar->Get<RectTransform>()->WorldRect(), {140, 1720}, {940, 1920});
    ExpectRect(child->Get<RectTransform>()->WorldRect(), {140, 1720}, {160, 1740});
    ui.SetScreenSize(1920, 1080);
    ExpectRect(bar->Get<RectTransform>()->WorldRect(), {0, 140}, {200, 940});
}

// The scale is the shorter side over 1080, whichever side that is: 720 x 1280 gives 0.667 and a
// canvas of 1080 x 1920 units, while 2400 x 1080 keeps scale 1 and is simply wider. Size times
// scale must give back the window's pixels.
TEST(CanvasScaling, FollowsTheShortSide) {
    Canvas c;
    struct Case {
        float w, h, scale;
    } cases[] = {{1920, 1080, 1}, {960, 540, 0.5f},           {3840, 2160, 2}, {1080, 1920, 1},
                 {3840, 1080, 1}, {720, 1280, 720 / 1080.0f}, {2400, 1080, 1}, {1080, 2340, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.w << "x" << k.h);
        EXPECT_NEAR(c.ScaleFactor(k.w, k.h), k.scale, 1e-5f);
        Vec2 size = c.Size(k.w, k.h);
        EXPECT_NEAR(size.x * k.scale, k.w, 1e-2f);
        EXPECT_NEAR(size.y * k.scale, k.h, 1e-2f);
    }
}

TEST(CanvasScaling, ResizedWindowKeepsControlsUnderTheSameRelativePoint) {
    testing_support::TestEngine te;
    Object *anchored = nullptr, *cornered = nullptr;
    te.Load([&](Scene& s) {
        Canvas& c = ui_kit::MakeCanvas(s, "canvas");
        anchored = &ui_kit::MakeButton(s, "anchored", &c.object(), {0, 0}, {120, 80}).object();
        auto* rt = anchored->Get<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0.25f, 0.75f};
        cornered = &ui_kit::MakeButton(s, "cornered", &c.object(), {-100, 50}, {200, 100}).object();
        rt = cornered->Get<RectTransform>();
        // Pins the button's bottom right corner to the canvas's, 100 in and 50 up. Its centre is
        // half its size farther: 100 + 100 = 200 from the right edge and 50 + 50 = 100 from the
        // bottom.
        rt->anchorMin = rt->anchorMax = rt->pivot = {1, 0};
    });
    UiSystem& ui = te.scene().System<UiSystem>();
    // Gives a control's centre as fractions of the window, and checks on the way that a tap there
    // finds that very control. So each size tried below tests drawing and picking together.
    auto relative = [&](Object& o) {
        Vec2 p;
        EXPECT_TRUE(ui.ScreenPoint(o, &p));
        EXPECT_EQ(ui.HitTest(p), &o) << "the point shown is the point that takes the tap";
        return Vec2{p.x / ui.screenSize().x, p.y / ui.screenSize().y};
    };
    Vec2 a0 = relative(*anchored), c0 = relative(*cornered);
    EXPECT_NEAR(a0.x, 0.25f, 1e-4f);
    EXPECT_NEAR(a0.y, 0.25f, 1e-4f);  // pixels count down from the top

    // Same shape, other sizes: everything stays put relative to the window.
    for (Vec2 size : {Vec2{960, 540}, Vec2{2560, 1440}, Vec2{1280, 720}}) {
        ui.SetScreenSize(size.x, size.y);
        Vec2 a = relative(*anchored), c = relative(*cornered);
        EXPECT_NEAR(a.x, a0.x, 1e-4f);
        EXPECT_NEAR(a.y, a0.y, 1e-4f);
        EXPECT_NEAR(c.x, c0.x, 1e-4f);
        EXPECT_NEAR(c.y, c0.y, 1e-4f);
    }
    // Another shape: a control placed by its anchors still sits at the same relative point, and
    // one placed by an offset from a corner keeps that offset in scaled pixels.
    ui.SetScreenSize(1080, 1920);
    Vec2 a = relative(*anchored);
    EXPECT_NEAR(a.x, 0.25f, 1e-4f);
    EXPECT_NEAR(a.y, 0.25f, 1e-4f);
    Vec2 p;
    ASSERT_TRUE(ui.ScreenPoint(*cornered, &p));
    // At 1080 x 1920 the scale is 1 again, so the offsets of 200 and 100 are plain pixels.
    EXPECT_NEAR(p.x, 1080 - 200, 1e-2f);
    EXPECT_NEAR(p.y, 1920 - 100, 1e-2f);
}

// The height of a text's wrapped lines as drawn, in canvas units.
float LinesHeight(const Text& t, float ppu) {
    const float size = static_cast<float>(t.fontSize) * t.scale;
    // Glyphs are made at whole pixel sizes, so the size in canvas units is turned into pixels and
    // rounded: 30 units at 2/3 pixel per unit ask for 20.
    GlyphAtlas* atlas = GlyphAtlas::For(t.bold, static_cast<int>(std::lround(size * ppu)));
    if (!atlas) return -1;
    // Canvas units per atlas pixel. The box's width is divided by it to wrap in the atlas's
    // pixels, and the height multiplied by it to come back: for a 20 pixel atlas and size 30 it is
    // 1.5, so a box of 600 wraps at 400.
    const float unit = size / static_cast<float>(atlas->pixelSize());
    TextLayout layout;
    layout.Layout(*atlas, t.text, t.object().Get<RectTransform>()->WorldRect().size().x / unit, t.align);
    return layout.size().y * unit;
}

// A long text fitted to its box draws smaller until its lines fit, and back up to its own size when
// the words grow shorter or the box larger; never below its smallest scale.
TEST(TextFit, LongWordsDrawSmallerUntilTheirLinesFitTheBox) {
    testing_support::TestEngine te;
    Text* text = nullptr;
    te.Load([&](Scene& s) {
        Canvas& c = ui_kit::MakeCanvas(s, "hud");
        text = &Element(s, "words", &c.object(), {.5f, .5f}, {0, 0}, {600, 100}).Add<Text>();
        text->fontSize = 30;
    });
    UiSystem& ui = te.scene().System<UiSystem>();
    ui.SetScreenSize(1280, 720);
    // Asked for once; the loop below only changes the words and the box and lets a frame run, and
    // the scale follows.
    ui.FitToBox(*text);
    // Must match the window size set above, as LinesHeight measures with it.
    const float ppu = 720.0f / 1080.0f;
    std::string many;
    for (int i = 1; i <= 14; ++i)
        many += "row " + std::to_string(i) + " at ball " + std::to_string(40 + i) + "; ";
    // The order matters: the third case needs a text already shrunk by the second to show that it
    // grows back, and the last leaves the scale at its floor for the check after the loop.
    struct Case {
        std::string words;
        Vec2 box;
        bool smaller;
    } cases[] = {{"Bingo!", {600, 100}, false},
                 {many, {600, 100}, true},
                 {many, {1800, 400}, false},
                 {many + many + many + many, {200, 40}, true}};
    for (const Case& c : cases) {
        text->text = c.words;
        text->object().Get<RectTransform>()->sizeDelta = c.box;
        te.Frames(1);
        EXPECT_EQ(text->scale < 1, c.smaller) << c.words.size() << " bytes in " << c.box.x << "x" << c.box.y;
        EXPECT_GE(text->scale, 0.4f);
        // At the floor the lines may be taller than the box, so their height is checked only above
        // it.
        if (text->scale > 0.4f) {
            EXPECT_LE(LinesHeight(*text, ppu), c.box.y) << c.box.x << "x" << c.box.y;
        }
    }
    EXPECT_NEAR(text->scale, 0.4f, 1e-4f) << "far too long: its smallest size, however it spills";
}

}  // namespace
