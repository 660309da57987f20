#include "platform/render/Painter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/GlyphAtlas.h"

using namespace eng;

namespace {

struct Ink {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;  // inclusive box of covered pixels
    int count = 0;
};

Ink InkOf(const Texture& t) {
    Ink ink;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x)
            if (t.Pixel(x, y).a > 0) {
                ink.x0 = std::min(ink.x0, x), ink.x1 = std::max(ink.x1, x);
                ink.y0 = std::min(ink.y0, y), ink.y1 = std::max(ink.y1, y);
                ++ink.count;
            }
    return ink;
}

bool SamePixels(const Texture& a, const Texture& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::equal(a.pixels(), a.pixels() + a.width() * a.height() * 4, b.pixels());
}

TEST(Painter, InkTextSitsInTheMiddleWhateverItsAscent) {
    // Letters with and without descenders, accents and line breaks: the ink's box is centred on the
    // point asked for and as big as measured.
    const struct {
        const char* text;
        int size;
        bool bold;
    } cases[] = {{"7", 60, true},  {"g", 60, false},  {"Ñ", 48, true},
                 {"?", 40, true},  {"100", 36, true}, {"Gato\nBandido", 18, true},
                 {"x1", 30, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Texture t(160, 160);
        Vec2 measured;
        ASSERT_TRUE(MeasureTextInk(c.text, c.size, c.bold, &measured)) << "DejaVu Sans missing";
        ASSERT_TRUE(PaintTextInk(t, c.text, c.size, Color::White(), {80, 80}, c.bold));
        Ink ink = InkOf(t);
        ASSERT_GT(ink.count, 0);
        EXPECT_NEAR(ink.x1 + 1 - ink.x0, measured.x, 1.0f);
        EXPECT_NEAR(ink.y1 + 1 - ink.y0, measured.y, 1.0f);
        EXPECT_NEAR((ink.x0 + ink.x1 + 1) * 0.5f, 80, 1.0f);
        EXPECT_NEAR((ink.y0 + ink.y1 + 1) * 0.5f, 80, 1.0f);
    }
    // Each line is centred on its own: the short second line starts further in.
    Texture t(160, 160);
    PaintTextInk(t, "WWWW\nW", 20, Color::White(), {80, 80}, true);
    Ink all = InkOf(t);
    auto leftmost = [&](int y0, int y1) {
        int left = t.width();
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < t.width(); ++x)
                if (t.Pixel(x, y).a > 0) left = std::min(left, x);
        return left;
    };
    int third = (all.y1 - all.y0) / 3;
    EXPECT_GT(leftmost(all.y1 - third, all.y1 + 1), leftmost(all.y0, all.y0 + third) + 20);
}

TEST(Painter, FittedTextIsTheLargestEvenSizeInsideTheBox) {
    const struct {
        const char* text;
        Vec2 box;
        int max;
    } cases[] = {{"88", {40, 30}, 64}, {"100", {60, 20}, 64}, {"W", {200, 200}, 40}, {"ABC", {50, 20}, 96}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int size = FitTextInk(c.text, c.box, c.max, true);
        EXPECT_EQ(size % 2, 0);
        EXPECT_LE(size, c.max);
        Vec2 ink;
        ASSERT_TRUE(MeasureTextInk(c.text, size, true, &ink));
        EXPECT_LE(ink.x, c.box.x);
        EXPECT_LE(ink.y, c.box.y);
        if (size + 2 <= c.max) {
            ASSERT_TRUE(MeasureTextInk(c.text, size + 2, true, &ink));
            EXPECT_TRUE(ink.x > c.box.x || ink.y > c.box.y) << size + 2 << " also fits";
        }
    }
}

TEST(Painter, PaintedTextKeepsOnlyTheGlyphsItUsesUntilTheScreenNeedsTheAlphabet) {
    GlyphAtlas::ClearCache();
    // A large size, as on a ball face: many glyphs, so the packing grows before any texture exists.
    const char* text = "ABCDEFGHIJ";
    Texture before(1000, 200);
    ASSERT_TRUE(PaintText(before, text, 120, Color::White(), {500, 100}, true)) << "DejaVu Sans missing";
    Texture inkBefore(200, 200);
    PaintTextInk(inkBefore, "Ñ", 60, Color::White(), {100, 100});
    GlyphAtlas* big = GlyphAtlas::For(true, 120, GlyphAtlas::Packing::AsUsed);
    GlyphAtlas* small = GlyphAtlas::For(false, 60, GlyphAtlas::Packing::AsUsed);
    EXPECT_TRUE(big->Has('A'));
    EXPECT_FALSE(big->Has('K'));
    EXPECT_TRUE(small->Has(0xD1));
    EXPECT_FALSE(small->Has('a'));
    // Nothing but the used glyphs' coverage is held, no texture yet.
    EXPECT_LT(GlyphAtlas::CachedBytes(), static_cast<std::size_t>(big->width()) * big->height());

    // The screen asks for the same atlases: the alphabet joins the glyphs already there, and text
    // painted from the texture is the same text.
    EXPECT_EQ(GlyphAtlas::For(false, 60), small);
    EXPECT_TRUE(small->Has('a'));
    ASSERT_NE(small->texture(), nullptr);
    EXPECT_EQ(small->texture()->width(), small->width());
    EXPECT_EQ(small->texture()->height(), small->height());
    EXPECT_EQ(GlyphAtlas::For(true, 120), big);
    ASSERT_NE(big->texture(), nullptr);
    const GlyphAtlas::Glyph& a = big->Get('A');
    int covered = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) covered += big->texture()->Pixel(a.x + x, a.y + y).a > 0.5f;
    EXPECT_GT(covered, a.w * a.h / 5);
    Texture after(1000, 200), inkAfter(200, 200);
    PaintText(after, text, 120, Color::White(), {500, 100}, true);
    PaintTextInk(inkAfter, "Ñ", 60, Color::White(), {100, 100});
    EXPECT_TRUE(SamePixels(before, after));
    EXPECT_TRUE(SamePixels(inkBefore, inkAfter));
}

TEST(Painter, PolygonsLinesArcsFillsAndCopiesCoverWhatTheySay) {
    Texture t(200, 200);
    const Color red = Color::Red(), white = Color::White();
    // A five-pointed star drawn as one pentagram path: the even-odd rule leaves its middle empty.
    std::vector<Vec2> tips = StarPoints({50, 50}, 5, 40, 40);
    PaintPolygon(t, {tips[0], tips[2], tips[4], tips[1], tips[3]}, red);
    PaintLine(t, {110, 20}, {190, 20}, 10, white);           // round ends
    PaintLine(t, {110, 50}, {190, 50}, 10, white, false);    // square ends
    PaintArc(t, {150, 150}, 40, 30, 0, 90, Color::Green());  // upper-right quarter
    FillRect(t, {10, 110}, {30, 30}, {0, 0, 1, 0.5f});       // replaced, not blended
    Texture dot(20, 20);
    dot.Fill(white);
    CopyPixels(t, dot, 190, 190);  // cut at the texture's edge
    struct Probe {
        int x, y;
        float alpha;
    } probes[] = {
        {50, 50, 0},     {50, 20, 1},   {50, 95, 0},                  // star: middle, top tip, below it
        {106, 20, 1},    {190, 20, 1},  {100, 20, 0},                 // round line: cap, end, beyond
        {110, 50, 1},    {108, 50, 0},  {150, 56, 0},  {150, 46, 1},  // square line
        {185, 148, 1},   {150, 115, 1}, {115, 150, 0}, {150, 185, 0}, {150, 150, 0},  // arc
        {20, 120, 0.5f}, {199, 199, 1},
    };
    for (const Probe& p : probes) EXPECT_NEAR(t.Pixel(p.x, p.y).a, p.alpha, 0.02f) << p.x << ", " << p.y;
    EXPECT_NEAR(t.Pixel(20, 120).b, 1.0f, 0.01f);
    // A shade that varies by pixel: left half one colour, right half another.
    Texture s(40, 40);
    PaintCircleWith(s, {20, 20}, 15, [](float x, float) { return x < 20 ? Color::Red() : Color::Green(); });
    EXPECT_EQ(s.Pixel(10, 20), Color::Red());
    EXPECT_EQ(s.Pixel(30, 20), Color::Green());
    EXPECT_EQ(s.Pixel(2, 2).a, 0.0f);
}

TEST(Painter, TranslucentPaintOverTranslucentPaintAddsUp) {
    // The quick paths (full cover, opaque below) and the general one give the "over" result.
    const struct {
        Color below, paint, expected;
    } cases[] = {
        {{1, 0, 0, 0.5f}, {0, 0, 1, 0.5f}, {1.0f / 3, 0, 2.0f / 3, 0.75f}},
        {{1, 0, 0, 1}, {0, 0, 1, 0.25f}, {0.75f, 0, 0.25f, 1}},
        {{1, 0, 0, 0.5f}, {0, 1, 0, 1}, {0, 1, 0, 1}},
        {{0, 0, 0, 0}, {0.2f, 0.4f, 0.6f, 0.5f}, {0.2f, 0.4f, 0.6f, 0.5f}},
    };
    for (const auto& c : cases) {
        Texture t(4, 4);
        t.Fill(c.below);
        PaintRect(t, {0, 0}, {4, 4}, c.paint);
        Color got = t.Pixel(1, 1);
        EXPECT_NEAR(got.r, c.expected.r, 0.01f);
        EXPECT_NEAR(got.g, c.expected.g, 0.01f);
        EXPECT_NEAR(got.b, c.expected.b, 0.01f);
        EXPECT_NEAR(got.a, c.expected.a, 0.01f);
    }
}

}  // namespace
