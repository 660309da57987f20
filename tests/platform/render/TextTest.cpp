/*
 * Follows text from UTF-8 bytes through glyph lookup and line layout to painted pixels, and ends
 * with the painter's basic shapes. The glyph test compares painted letters with the font's own
 * missing-glyph box, as a box also leaves ink. Layout tests derive their box widths from measured
 * text, so they hold without fixed font metrics.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/GlyphAtlas.h"
#include "platform/render/Painter.h"
#include "platform/render/TextLayout.h"

using namespace eng;

namespace {

// A pixel counts as ink from a quarter coverage up, which drops the faintest edge pixels.
// Differing uses the same limit.
int Ink(const Texture& t) {
    int n = 0;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x)
            if (t.Pixel(x, y).a > 0.25f) ++n;
    return n;
}

// Both textures must be the same size, since the loops follow the first one's bounds.
int Differing(const Texture& a, const Texture& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.Pixel(x, y).a > 0.25f) != (b.Pixel(x, y).a > 0.25f)) ++n;
    return n;
}

Texture Painted(const std::string& s, bool bold) {
    Texture t(64, 64);
    EXPECT_TRUE(PaintText(t, s, 40, Color::White(), {32, 32}, bold)) << "no font";
    return t;
}

}  // namespace

TEST(Text, EveryLetterOfTheFourLanguagesDrawsItsOwnGlyph) {
    const char* letters[] = {"Ñ", "ñ", "É", "é", "Ê", "ê", "Ç", "ç", "º", "ª", "¿", "¡", "Á",
                             "Í", "Ó", "Ú", "Ü", "À", "Â", "Ã", "Õ", "Ô", "á", "í", "ó", "ú",
                             "ü", "à", "â", "ã", "õ", "ô", "È", "è", "Ë", "ë", "Î", "î", "Ï",
                             "ï", "Û", "û", "Ù", "ù", "Œ", "œ", "«", "»", "€"};
    for (bool bold : {false, true}) {
        GlyphAtlas* atlas = GlyphAtlas::For(bold, 40);
        ASSERT_NE(atlas, nullptr) << "DejaVu Sans missing";
        // A private-use character has no glyph: this is the font's missing-glyph box.
        Texture missing = Painted("\xEE\x80\x80", bold);
        ASSERT_GT(Ink(missing), 0);
        for (const char* l : letters) {
            SCOPED_TRACE(testing::Message() << l << (bold ? " bold" : ""));
            // NextCodepoint moves the index forward, so each letter starts again from zero.
            std::size_t i = 0;
            // Glyph index 0 is the font's missing glyph. The ink and difference checks below catch
            // a letter that is found but painted blank or as that box.
            EXPECT_NE(atlas->Get(TextLayout::NextCodepoint(l, i)).index, 0);
            Texture t = Painted(l, bold);
            EXPECT_GT(Ink(t), 20);
            EXPECT_GT(Differing(t, missing), 40);
        }
    }
    // The accent is drawn: "Ñ" carries more ink than "N".
    EXPECT_GT(Ink(Painted("Ñ", false)), Ink(Painted("N", false)) + 10);
}

TEST(Text, Utf8DecodesAndRejectsMalformedBytes) {
    // The literal with FF is split because "\xFFb" would be read as one hex escape. It shows that
    // a bad byte costs one replacement character and the next letter survives, while the two
    // overlong bytes yield a single one.
    struct Case {
        std::string in;
        std::vector<std::uint32_t> out;
    } cases[] = {
        {"aÑ€", {'a', 0xD1, 0x20AC}},
        {"\xF0\x9F\x8E\xB1", {0x1F3B1}},
        {"\xC3", {0xFFFD}},      // cut short
        {"\xC0\x80", {0xFFFD}},  // overlong
        {"\xFF"
         "b",
         {0xFFFD, 'b'}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> got;
        // The loop has no step of its own: it ends only because NextCodepoint moves i forward, on
        // malformed bytes too.
        for (std::size_t i = 0; i < c.in.size();) got.push_back(TextLayout::NextCodepoint(c.in, i));
        EXPECT_EQ(got, c.out) << c.in;
    }
}

TEST(Text, LinesBreakWrapAndAlign) {
    GlyphAtlas* atlas = GlyphAtlas::For(false, 20);
    ASSERT_NE(atlas, nullptr);
    TextLayout layout;
    layout.Layout(*atlas, "uno dos", 0, TextAlign::Left);
    // Widths measured with box 0, which means no wrapping, set the limits below: one pixel more
    // than the text keeps one line, one less breaks it in two.
    float oneLine = layout.size().x;
    layout.Layout(*atlas, "uno", 0, TextAlign::Left);
    float uno = layout.size().x;

    // An empty line counts as a line, and a run of spaces at a break adds none. Zero lines marks
    // the case whose exact count depends on the font, where at least 4 is enough.
    struct Case {
        const char* text;
        float box;
        int lines;
    } cases[] = {
        {"uno dos", 0, 1},
        {"uno\ndos", 0, 2},
        {"uno\n\ndos", 0, 3},
        {"uno dos", oneLine + 1, 1},
        {"uno dos", oneLine - 1, 2},
        {"uno   dos tres", uno + 2, 3},
        {"abcdefghijklmnop", uno, 0},  // a word longer than the box breaks inside it
    };
    for (const Case& c : cases) {
        layout.Layout(*atlas, c.text, c.box, TextAlign::Left);
        if (c.lines)
            EXPECT_EQ(layout.lineCount(), c.lines) << c.text << " in " << c.box;
        else
            EXPECT_GE(layout.lineCount(), 4) << c.text << " in " << c.box;
        EXPECT_NEAR(layout.size().y, layout.lineCount() * atlas->lineHeight(), 0.01f);
        // Leaves out unbounded text and the word broken inside. The 2 pixels allow for a glyph
        // reaching slightly past its advance.
        if (c.box > 0 && c.lines > 1) {
            for (const TextLayout::Quad& q : layout.quads()) EXPECT_LE(q.x1, c.box + 2) << c.text;
        }
    }

    float box = 200;
    auto leftEdge = [&](TextAlign a) {
        layout.Layout(*atlas, "uno", box, a);
        return layout.quads().front().x0;
    };
    float left = leftEdge(TextAlign::Left), centre = leftEdge(TextAlign::Center),
          right = leftEdge(TextAlign::Right);
    // Comparing edges with the left-aligned one cancels the blank space before the first glyph:
    // centring shifts by half the spare width, right alignment by all of it.
    EXPECT_NEAR(centre - left, (box - uno) / 2, 1.0f);
    EXPECT_NEAR(right - left, box - uno, 1.0f);
}

TEST(Painter, ShapesFillInsideWithSoftEdges) {
    Texture t(100, 100);
    PaintCircle(t, {25, 25}, 10, Color::Red());
    PaintRing(t, {75, 25}, 12, 8, Color::Green());
    PaintRoundedRect(t, {10, 60}, {40, 30}, 10, {0, 0, 1, 1});
    PaintRect(t, {60, 60}, {30, 30}, Color::White());
    // Probes follow from the sizes: (85, 25) is 10 from the ring's centre, between radii 8 and 12,
    // and (11, 61) is about 12 from the corner's arc centre at (20, 70), beyond its radius of 10.
    struct Probe {
        int x, y;
        float alpha;
    } probes[] = {
        {25, 25, 1}, {25, 12, 0}, {36, 25, 0},  // circle: centre, outside
        {75, 25, 0}, {85, 25, 1}, {75, 39, 0},  // ring: hole, band, outside
        {30, 75, 1}, {11, 61, 0}, {30, 61, 1},  // rounded box: inside, cut corner, top edge
        {61, 61, 1}, {89, 89, 1}, {58, 75, 0},  // box
    };
    for (const Probe& p : probes) EXPECT_NEAR(t.Pixel(p.x, p.y).a, p.alpha, 0.02f) << p.x << ", " << p.y;
    // Antialiased: the circle's rim has partly covered pixels.
    int soft = 0;
    // This window holds the circle alone, so the other shapes' edges cannot add to the count.
    for (int y = 10; y < 40; ++y)
        for (int x = 10; x < 40; ++x) {
            float a = t.Pixel(x, y).a;
            if (a > 0.05f && a < 0.95f) ++soft;
        }
    EXPECT_GE(soft, 20);
    // Paint over paint keeps what shows through.
    PaintCircle(t, {25, 25}, 5, {0, 0, 1, 0.5f});
    // Half-opaque blue over solid red leaves half of each, and the result stays fully opaque.
    Color c = t.Pixel(25, 25);
    EXPECT_NEAR(c.r, 0.5f, 0.02f);
    EXPECT_NEAR(c.b, 0.5f, 0.02f);
    EXPECT_NEAR(c.a, 1.0f, 0.01f);
}
