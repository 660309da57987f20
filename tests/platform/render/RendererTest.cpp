/*
 * Draws small scenes offscreen and checks single pixels, or counts of inked pixels, in the frame
 * read back. A test fills a scene through te.Load, calls Draw for a Texture and probes it at
 * places worked out by hand from the camera or the canvas scale. In the 320 x 180 frame, one world
 * unit at the origin covers about 33.6 pixels and six canvas units make one pixel. The fixture
 * owns the window, the renderer and the engine, so a resize or a change of GL context must come
 * before the Draw that relies on it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/render/PngFile.h"
#include "platform/render/RenderKit.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

using namespace eng;
using render_kit::InkIn;
using render_kit::kBackground;
using render_kit::PixelIs;
using render_kit::RenderTest;

namespace {

constexpr Color kMagenta{1, 0, 1, 1};

Canvas& AddScreenCanvas(Scene& s, int sortOrder = 0) {
    Object& o = s.Create("canvas");
    o.Add<RectTransform>();
    auto& c = o.Add<Canvas>();
    c.sortOrder = sortOrder;
    return c;
}

// An element laid out from the canvas's bottom-left corner, in reference units.
Object& AddElement(Object& parent, Vec2 min, Vec2 size) {
    Object& o = parent.scene().Create("element", &parent);
    auto& rt = o.Add<RectTransform>();
    // Anchors that meet in one point add nothing of the parent's size, so sizeDelta is the whole
    // size. The pivot in the corner makes anchoredPosition that same corner.
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.pivot = {0, 0};
    rt.anchoredPosition = min;
    rt.sizeDelta = size;
    return o;
}

// Pixel of a canvas point, (0,0) top-left.
Vec2 PixelOf(const Canvas& c, Vec2 point, float w, float h) {
    // Canvas y grows upwards and pixel rows grow downwards, hence the flip. At 320 x 180 the scale
    // is 1/6, so {60, 780} lands on (10, 180 - 130) = (10, 50).
    float s = c.ScaleFactor(w, h);
    return {point.x * s, h - point.y * s};
}

}  // namespace

TEST_F(RenderTest, KnownSceneHasExpectedPixelsAndItsScreenshotMatches) {
    te.Load([](Scene& s) {
        AddCamera(s);
        AddMesh(s, meshes::Sphere(1.0f), Flat(Color::Red()), {0, 0, 0});
        Canvas& c = AddScreenCanvas(s);
        Object& label = AddElement(c.object(), {60, 780}, {900, 240});
        auto& t = label.Add<Text>();
        t.text = "ÑÉº";
        t.fontSize = 150;
        t.align = TextAlign::Left;
        t.valign = TextVAlign::Top;
    });
    Texture frame = Draw();
    EXPECT_TRUE(PixelIs(frame, 160, 90, Color::Red()));
    EXPECT_TRUE(PixelIs(frame, 3, 3, kBackground));
    EXPECT_TRUE(PixelIs(frame, 316, 176, kBackground));
    // The label's box is (10..160, 10..50) in pixels at this size; its glyphs leave ink there.
    EXPECT_GT(InkIn(frame, 10, 10, 160, 50), 150);
    // The same rows to the right of the label stay empty, so the ink counted above is the label's
    // and not something spread over the whole frame.
    EXPECT_EQ(InkIn(frame, 200, 10, 316, 50), 0);

    std::string path = te.storePath() + ".png";
    std::string error;
    // Screenshot is given no scene: it is held against the frame drawn just before, so no other
    // draw may come in between.
    ASSERT_TRUE(renderer().Screenshot(path, &error)) << error;
    int w = 0, h = 0;
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(PngFile::Read(path, &w, &h, &png, &error)) << error;
    // The sizes are asserted first because the comparison below runs to the end of png and would
    // read past frame if the file held more pixels.
    ASSERT_EQ(w, 320);
    ASSERT_EQ(h, 180);
    EXPECT_TRUE(std::equal(png.begin(), png.end(), frame.pixels()));

    // A path that cannot be written gives false, and the message must name the path.
    EXPECT_FALSE(renderer().Screenshot("/no/such/folder/shot.png", &error));
    EXPECT_NE(error.find("/no/such/folder/shot.png"), std::string::npos) << error;
}

TEST_F(RenderTest, ChangingASharedMaterialChangesEveryUserNextFrame) {
    auto shared = Flat(Color::Green());
    te.Load([&](Scene& s) {
        AddCamera(s);
        AddMesh(s, meshes::Sphere(0.8f), shared, {-2.5f, 0, 0});
        AddMesh(s, meshes::Box({1.2f, 1.2f, 1.2f}), shared, {2.5f, 0, 0});
        AddMesh(s, meshes::Sphere(0.8f), Flat(Color::White()), {0, 0, 0});
    });
    // The shared objects stand 2.5 units to each side: 2.5 x 33.6 is 84 pixels from the middle
    // column.
    int left = 160 - 84, right = 160 + 84;
    Texture before = Draw();
    EXPECT_TRUE(PixelIs(before, left, 90, Color::Green()));
    EXPECT_TRUE(PixelIs(before, right, 90, Color::Green()));
    // The material is edited in place with no new Load, so the next Draw has to read it again
    // instead of using values kept from the first frame. The white sphere has a material of its
    // own and must not change.
    shared->color = {0, 0, 1, 1};
    Texture after = Draw();
    EXPECT_TRUE(PixelIs(after, left, 90, {0, 0, 1, 1}));
    EXPECT_TRUE(PixelIs(after, right, 90, {0, 0, 1, 1}));
    EXPECT_TRUE(PixelIs(after, 160, 90, Color::White()));
}

TEST_F(RenderTest, GlossySphereIsLitFromTheKeyLightWithAHighlight) {
    auto mat = std::make_shared<Material>();
    mat->color = {0.8f, 0.1f, 0.1f, 1};
    mat->glossiness = 0.9f;
    te.Load([&](Scene& s) {
        AddCamera(s);
        AddMesh(s, meshes::Sphere(1.5f, 48), mat, {0, 0, 0});
    });
    Texture frame = Draw();
    // The key light comes from the camera's upper left.
    auto lum = [&](int x, int y) {
        Color c = frame.Pixel(x, y);
        return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    };
    // 1.5 units x 33.6 pixels.
    float r = 50;  // the sphere's radius on screen
    // Two points mirrored through the sphere's centre, both well inside its outline: about (137,
    // 67) towards the light and (182, 112) away from it.
    EXPECT_GT(lum(160 - 0.45f * r, 90 - 0.45f * r), lum(160 + 0.45f * r, 90 + 0.45f * r) + 0.1f);
    float brightest = 0;
    for (int y = 40; y < 140; ++y)
        for (int x = 110; x < 210; ++x) brightest = std::max(brightest, lum(x, y));
    // The plain colour has a luminance of only 0.24 + 0.059 + 0.011 = 0.31, and full red alone
    // gives 0.3. Passing 0.9 therefore takes a nearly white spot, which brighter diffuse light on
    // a red ball would not give.
    EXPECT_GT(brightest, 0.9f) << "no highlight on a glossy ball";
    EXPECT_TRUE(PixelIs(frame, 40, 90, kBackground));
}

TEST_F(RenderTest, TransparentObjectsBlendBackToFrontAndHideBehindOpaque) {
    auto glass = [](Color c) {
        auto m = Flat(c);
        m->transparent = true;
        return m;
    };
    te.Load([&](Scene& s) {
        AddCamera(s);
        AddMesh(s, meshes::Box({6, 4, 0.1f}), Flat(Color::Red()), {0, 0, 2});
        // Listed nearest first: drawing must still go farthest first.
        AddMesh(s, meshes::Box({2, 2, 0.1f}), glass({0, 0, 1, 0.5f}), {-1.5f, 0, 0});
        AddMesh(s, meshes::Box({2, 2, 0.1f}), glass({0, 1, 0, 0.5f}), {-1.5f, 0, 1});
        AddMesh(s, meshes::Box({2, 2, 0.1f}), glass({0, 1, 0, 0.5f}), {1.5f, 0, 4});  // behind the red wall
    });
    Texture frame = Draw();
    // Green over red gives {0.5, 0.5, 0}, then blue over that gives {0.25, 0.25, 0.5}. Drawn in
    // the listed order it would be {0.25, 0.5, 0.25}, far outside the tolerance.
    EXPECT_TRUE(PixelIs(frame, 160 - 50, 90, {0.25f, 0.25f, 0.5f, 1}, 0.02f));
    // The far green pane is 14 units from the camera and spans about 12 to 60 pixels right of
    // centre, so it would tint this pixel if the wall's depth did not hide it.
    EXPECT_TRUE(PixelIs(frame, 160 + 50, 90, Color::Red()));
}

TEST_F(RenderTest, ScreenImageLandsAtItsScaledPlaceForEachWindowSize) {
    struct Case {
        int w, h;
    } cases[] = {{320, 180}, {200, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        window().Resize(c.w, c.h);
        Canvas* canvas = nullptr;
        te.Load([&](Scene& s) {
            AddCamera(s);
            canvas = &AddScreenCanvas(s);
            AddElement(canvas->object(), {480, 270}, {480, 270}).Add<Image>().color = kMagenta;
        });
        Texture frame = Draw();
        ASSERT_EQ(frame.width(), c.w);
        float w = static_cast<float>(c.w), h = static_cast<float>(c.h);
        // At 320 x 180 this gives lo = (80, 135) and hi = (160, 90): lo has the larger y because
        // rows count downwards. The probes below keep a pixel or two off each edge, since at other
        // sizes the edges can fall between pixels.
        Vec2 lo = PixelOf(*canvas, {480, 270}, w, h), hi = PixelOf(*canvas, {960, 540}, w, h);
        // lo is the bottom-left corner on screen, hi the top-right.
        int cx = static_cast<int>((lo.x + hi.x) / 2), cy = static_cast<int>((lo.y + hi.y) / 2);
        EXPECT_TRUE(PixelIs(frame, cx, cy, kMagenta));
        EXPECT_TRUE(PixelIs(frame, static_cast<int>(lo.x) + 1, static_cast<int>(lo.y) - 2, kMagenta));
        EXPECT_TRUE(PixelIs(frame, static_cast<int>(hi.x) - 2, static_cast<int>(hi.y) + 1, kMagenta));
        EXPECT_TRUE(PixelIs(frame, static_cast<int>(lo.x) - 2, cy, kBackground));
        EXPECT_TRUE(PixelIs(frame, static_cast<int>(hi.x) + 2, cy, kBackground));
        EXPECT_TRUE(PixelIs(frame, cx, static_cast<int>(lo.y) + 2, kBackground));
        EXPECT_TRUE(PixelIs(frame, cx, static_cast<int>(hi.y) - 2, kBackground));
    }
}

TEST_F(RenderTest, ImageFillShowsOnlyItsPart) {
    struct Probe {
        float fx, fy;  // fraction of the image's rectangle from its bottom-left
        bool filled;
    };
    // The third probe of the two straight fills lies just short of the halfway line and near the
    // far side, so the filled part must reach right across. In the radial cases each probe sits in
    // the middle of a quarter: 0.25 fills only the upper right one, 0.75 leaves only the upper
    // left one empty.
    struct Case {
        Image::Fill method;
        float amount;
        Probe probes[3];
    } cases[] = {
        {Image::Fill::Horizontal, 0.5f, {{0.25f, 0.5f, true}, {0.75f, 0.5f, false}, {0.45f, 0.9f, true}}},
        {Image::Fill::Vertical, 0.5f, {{0.5f, 0.25f, true}, {0.5f, 0.75f, false}, {0.9f, 0.45f, true}}},
        // Clockwise from the top.
        {Image::Fill::Radial360, 0.25f, {{0.75f, 0.75f, true}, {0.25f, 0.75f, false}, {0.75f, 0.25f, false}}},
        {Image::Fill::Radial360, 0.75f, {{0.25f, 0.25f, true}, {0.25f, 0.75f, false}, {0.75f, 0.25f, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fill " << static_cast<int>(c.method) << " at " << c.amount);
        Canvas* canvas = nullptr;
        te.Load([&](Scene& s) {
            AddCamera(s);
            canvas = &AddScreenCanvas(s);
            // A square as high as the canvas, so that a quarter of the turn is also a quarter of
            // the picture.
            auto& img = AddElement(canvas->object(), {360, 0}, {1080, 1080}).Add<Image>();
            img.color = kMagenta;
            img.fillMethod = c.method;
            img.SetFillAmount(c.amount);
        });
        Texture frame = Draw();
        for (const Probe& p : c.probes) {
            // For example, the probe (0.75, 0.75) is canvas point (1170, 810), which is pixel
            // (195, 45).
            Vec2 px = PixelOf(*canvas, {360 + 1080 * p.fx, 1080 * p.fy}, 320, 180);
            EXPECT_TRUE(PixelIs(frame, static_cast<int>(px.x), static_cast<int>(px.y),
                                p.filled ? kMagenta : kBackground))
                << "at " << p.fx << ", " << p.fy;
        }
    }
}

// A needle turned about z is drawn turned about its rectangle's centre.
TEST_F(RenderTest, TurnedImageTurnsAboutItsCentre) {
    Canvas* canvas = nullptr;
    te.Load([&](Scene& s) {
        AddCamera(s);
        canvas = &AddScreenCanvas(s);
        Object& bar = AddElement(canvas->object(), {560, 500}, {800, 80});  // wide and low, centre (960, 540)
        bar.Add<Image>().color = kMagenta;
        // The quarter turn makes the bar span 920 to 1000 across and 140 to 940 up. AddElement
        // puts the pivot in the bottom-left corner; a turn about that point would carry the bar
        // away from the centre probe.
        bar.transform().SetLocalRotation(Quat::Euler(0, 0, -90));
    });
    Texture frame = Draw();
    auto at = [&](Vec2 p) {
        Vec2 px = PixelOf(*canvas, p, 320, 180);
        return PixelIs(frame, static_cast<int>(px.x), static_cast<int>(px.y), kMagenta);
    };
    EXPECT_TRUE(at({960, 540}));
    EXPECT_TRUE(at({960, 850}));   // now tall
    EXPECT_FALSE(at({650, 540}));  // no longer wide
}

TEST_F(RenderTest, WorldCanvasAndThreeDTextStandInTheScene) {
    te.Load([](Scene& s) {
        AddCamera(s);
        Object& board = s.Create("board");
        board.transform().SetLocalScale(0.02f);  // 200 x 100 canvas units -> 4 x 2 world units
        board.Add<RectTransform>();
        auto& c = board.Add<Canvas>();
        c.mode = Canvas::Mode::World;
        c.worldSize = {200, 100};
        // Only the left half: a mirrored panel would show on the right.
        Object& left = s.Create("left", &board);
        auto& rt = left.Add<RectTransform>();
        rt.anchorMin = {0, 0};
        rt.anchorMax = {0.5f, 1};
        // With the anchors apart, sizeDelta is added to the span between them, so zero means
        // exactly the left half: pixels 93 to 160 in the frame.
        rt.sizeDelta = {0, 0};
        left.Add<Image>().color = Color::Green();

        Object& count = s.Create("count");
        // At z = -1 the text is 9 units away, where a unit is about 37 pixels, so its centre falls
        // near row 157, clear of the board, which ends near row 124.
        count.transform().SetLocalPosition({0, -1.8f, -1});
        auto& t = count.Add<Text3D>();
        t.text = "88";
        t.fontSize = 64;
        t.characterSize = 0.015f;
    });
    Texture frame = Draw();
    // 4 x 2 units at 10 units away: 134 x 67 pixels around the centre.
    EXPECT_TRUE(PixelIs(frame, 160 - 35, 90, Color::Green()));
    EXPECT_TRUE(PixelIs(frame, 160 + 35, 90, kBackground));
    // The count below it, about 0.85 units tall, centred.
    EXPECT_GT(InkIn(frame, 130, 140, 190, 175), 80);
    EXPECT_EQ(InkIn(frame, 10, 140, 100, 175), 0);
}

TEST_F(RenderTest, BothOffscreenPathsDrawTheSameFrame) {
    auto build = [](Scene& s) {
        AddCamera(s);
        auto mat = std::make_shared<Material>();
        mat->color = {0.2f, 0.5f, 0.9f, 1};
        mat->glossiness = 0.8f;
        AddMesh(s, meshes::Sphere(1.2f, 32), mat, {0, 0, 0});
        Object& count = s.Create("count");
        count.transform().SetLocalPosition({0, -1.6f, -1});
        count.Add<Text3D>().text = "Ñ7";
    };
    WindowOptions o;
    o.headless = true;
    o.offscreen = WindowOptions::Offscreen::Egl;
    o.width = 160;
    o.height = 90;
    std::string error;
    auto egl = Window::Create(o, &error);
    ASSERT_NE(egl, nullptr) << error;
    // Without this check a fallback to the other backend would compare one path with itself and
    // still pass.
    EXPECT_EQ(egl->backend(), "egl-surfaceless");
    // Create takes no window: the renderer belongs to the GL context that is current, here the one
    // of the window just made.
    auto eglRenderer = Renderer::Create(&error);
    ASSERT_NE(eglRenderer, nullptr) << error;
    te.Load(build);
    te.Frames(1);
    eglRenderer->Draw(te.scene(), 160, 90);
    Texture viaEgl = eglRenderer->ReadPixels();

    // The same scene objects, meshes and glyphs, now in the other context.
    window().MakeCurrent();
    // Both frames need the same size, as they are compared byte for byte with no tolerance.
    window().Resize(160, 90);
    Texture viaSdl = Draw();
    ASSERT_EQ(viaSdl.width(), 160);
    EXPECT_TRUE(std::equal(viaSdl.pixels(), viaSdl.pixels() + 160 * 90 * 4, viaEgl.pixels()));
    // Two equally empty frames would also match, so the corner must be background and the centre
    // must not.
    EXPECT_TRUE(PixelIs(viaSdl, 3, 3, kBackground));
    EXPECT_FALSE(PixelIs(viaSdl, 80, 45, kBackground));
}

TEST_F(RenderTest, AWhitePictureWithOnlyAlphaTakesAByteAPixelAndLooksTheSame) {
    // White with alpha in steps, as a glyph atlas is; the same pixels drawn as RGBA for reference.
    auto make = [](bool whiteAlpha) {
        // Four pixels with alpha 0, 1/3, 2/3 and 1; the two textures differ only in the whiteAlpha
        // flag.
        auto t = std::make_shared<Texture>(4, 1, "mask");
        for (int x = 0; x < 4; ++x) t->SetPixel(x, 0, {1, 1, 1, x / 3.0f});
        t->whiteAlpha = whiteAlpha;
        return t;
    };
    auto frameOf = [&](const std::shared_ptr<Texture>& t) {
        te.Load([&](Scene& s) {
            AddCamera(s);
            Canvas& canvas = AddScreenCanvas(s);
            auto& img = AddElement(canvas.object(), {0, 0}, {1920, 1080}).Add<Image>();
            img.sprite = std::make_shared<Sprite>(Sprite{t});
            img.color = {1, 0.5f, 0, 1};
        });
        return Draw();
    };
    auto mask = make(true), rgba = make(false);
    Texture a = frameOf(mask), b = frameOf(rgba);
    // Every seventh column of the middle row passes through all four alpha steps and the blends
    // between them. The tolerance allows for one step of rounding in an 8-bit channel.
    for (int x = 0; x < a.width(); x += 7) {
        const Color ca = a.Pixel(x, a.height() / 2), cb = b.Pixel(x, b.height() / 2);
        EXPECT_TRUE(PixelIs(a, x, a.height() / 2, cb, 1.5f / 255)) << ca.r << " " << ca.g << " " << ca.b;
    }
    EXPECT_TRUE(PixelIs(a, a.width() - 1, a.height() / 2, {1, 0.5f, 0, 1})) << "tinted white where opaque";
    // Four pixels take 16 bytes as RGBA and 4 on the GPU when only alpha is kept.
    EXPECT_EQ(mask->gpuBytes(), mask->bytes() / 4);
}
