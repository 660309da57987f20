/*
 * Checks the caption tables of the normal and the gold set, the captions painted on the card
 * pictures, the breaking of long captions and the card balls spread over two textures. Card
 * numbers index both the tables and the pictures, so the same number links a caption to its ink.
 * The picture tests cut the caption's band out of a card and compare or count its dark pixels.
 */
#include "art/CardArt.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "art/CardCaptions.h"
#include "art/PictureKit.h"
#include "platform/render/Painter.h"

namespace {

using picture_kit::Dark;
using picture_kit::DarkIn;
using pictures::CardArt;
using pictures::CardCaptions;

TEST(CardCaptions, TablesHoldTheKnownRows) {
    const auto& normal = CardCaptions::Normal();
    const auto& gold = CardCaptions::Gold();
    // Row 0 is the "Nulo" row, so cards start at 1: rows 1 to 100 in the normal table, and one row
    // more, 101, in the gold one.
    ASSERT_EQ(normal.size(), 101u);
    ASSERT_EQ(gold.size(), 102u);
    const struct {
        bool gold;
        int row;
        const char* caption;
    } rows[] = {{false, 0, "Nulo"},
                {false, 1, "Pan El Alegre"},
                {false, 2, "Santa"},
                {false, 3, "Tanque Barril"},
                {false, 4, "Nessie"},
                {false, 5, "Suprebláster"},
                {false, 42, "Genio"},
                {false, 63, "Genio"},
                {false, 75, "Profe Caleb"},
                {false, 90, "Frida"},
                {false, 100, "Rodolfo Majestuoso"},
                {true, 0, "Nulo"},
                {true, 1, "Pocahontas"},
                {true, 2, "Amo De Monedas"},
                {true, 3, "Ultimo Cofre"},
                {true, 4, "Planta Jurásica"},
                {true, 5, "Sherlock"},
                {true, 75, "Pájaro De Fuego"},
                {true, 90, "Cantimplora"},
                {true, 101, "Ninfa"}};
    for (const auto& r : rows)
        EXPECT_EQ(CardCaptions::Of(r.gold)[r.row], r.caption) << r.gold << " " << r.row;
    for (bool g : {false, true})
        for (const std::string& c : CardCaptions::Of(g)) {
            // Reading with >> splits at blanks, so an empty caption counts 0 words and fails the
            // lower limit.
            std::istringstream in(c);
            int words = 0;
            for (std::string w; in >> w;) ++words;
            EXPECT_TRUE(words >= 1 && words <= 4) << c;
        }
}

// The caption band of card n's picture, as dark-or-not pixels.
std::vector<bool> CaptionInk(const CardArt& art, int card, int* count) {
    // The picture is dereferenced at once, so the card must be 1 or higher: slot 0 holds null.
    const eng::Sprite& s = *art.Pictures()[card];
    const eng::Texture& t = *s.texture;
    int x0 = static_cast<int>(std::lround(s.uvMin.x * t.width()));
    int y0 = static_cast<int>(std::lround((1 - s.uvMax.y) * t.height()));
    std::vector<bool> ink;
    *count = 0;
    // The band is 46 rows of 110 columns, stored row by row, so the pixel in column x of row y is
    // at y * 110 + x. The margin check below depends on that width; change both together.
    for (int y = y0 + 102; y < y0 + 148; ++y)
        for (int x = x0 + 9; x < x0 + 119; ++x) {
            bool d = Dark(t.Pixel(x, y));
            ink.push_back(d);
            *count += d;
        }
    return ink;
}

TEST(CardArt, EveryCardShowsItsCaptionInsideItsFrame) {
    for (bool gold : {false, true}) {
        const CardArt& art = CardArt::Get(gold);
        ASSERT_EQ(art.Pictures().size(), static_cast<std::size_t>(art.count() + 1));
        EXPECT_EQ(art.Pictures()[0], nullptr);
        for (int card = 1; card <= art.count(); ++card) {
            SCOPED_TRACE(testing::Message()
                         << (gold ? "gold " : "") << card << " " << CardCaptions::Of(gold)[card]);
            int ink = 0;
            std::vector<bool> mask = CaptionInk(art, card, &ink);
            EXPECT_GT(ink, 40);
            // Nothing spills into the paper's margins.
            int spill = 0;
            // Columns 0 to 3 and 106 to 109 are the outer four on each side of the band, and they
            // must stay free of dark pixels. Rows 42 to 45 are not looked at.
            for (int y = 0; y < 42; ++y)
                for (int x : {0, 1, 2, 3, 106, 107, 108, 109})
                    spill += mask[static_cast<std::size_t>(y) * 110 + x];
            EXPECT_EQ(spill, 0);
        }
    }
    // The same caption paints the same ink; another caption does not.
    int a = 0, b = 0, c = 0;
    // Cards 42 and 63 of the normal set both read "Genio", so their masks must agree pixel for
    // pixel although the cards differ. The counts written to a, b and c are not used here.
    EXPECT_EQ(CaptionInk(CardArt::Get(false), 42, &a), CaptionInk(CardArt::Get(false), 63, &b));
    EXPECT_NE(CaptionInk(CardArt::Get(false), 42, &a), CaptionInk(CardArt::Get(false), 43, &c));
}

TEST(CardArt, LongCaptionsBreakIntoLinesThatFit) {
    // A caption that fits comes back unchanged, with no line break added.
    EXPECT_EQ(CardArt::CaptionLines("Yeti", 18, 100), "Yeti");
    for (const char* caption : {"Cuerno De La Abundancia", "Rodolfo Majestuoso", "Luchador Enmascarado"}) {
        std::string lines = CardArt::CaptionLines(caption, 18, 100);
        EXPECT_NE(lines.find('\n'), std::string::npos) << caption;
        std::istringstream in(lines);
        for (std::string line; std::getline(in, line);) {
            eng::Vec2 ink;
            ASSERT_TRUE(eng::MeasureTextInk(line, 18, true, &ink));
            // Lines break only between words, so a single long word may be wider than 100; the
            // limit is asked only of lines that still hold a space and could have been broken
            // again.
            if (line.find(' ') != std::string::npos) {
                EXPECT_LE(ink.x, 100) << line;
            }
        }
    }
}

// The first texture takes cards 1 to 63 in cells 0 to 62, and the second starts again at cell 0
// with card 64, so card 101 lands in cell 101 - 64 = 37.
TEST(CardArt, CardBallsSplitOverTheTwoMaterialTextures) {
    const struct {
        int card, atlas, cell;
    } cases[] = {{1, 0, 0}, {63, 0, 62}, {64, 1, 0}, {100, 1, 36}, {101, 1, 37}};
    for (const auto& c : cases) {
        EXPECT_EQ(CardArt::AtlasOf(c.card), c.atlas) << c.card;
        EXPECT_EQ(CardArt::CellOf(c.card), c.cell) << c.card;
        EXPECT_LT(c.cell, CardArt::BallGrid(c.atlas).cells());
    }
    // The gold set's extra card is printed; the normal set leaves that cell empty.
    pictures::AtlasGrid g = CardArt::BallGrid(1);
    eng::Vec2 centre = g.Centre(CardArt::CellOf(101));
    int cx = static_cast<int>(centre.x), cy = static_cast<int>(centre.y);
    EXPECT_GT(DarkIn(*CardArt::Get(true).BallAtlas(1), cx - 24, cy - 24, cx + 24, cy + 24), 40);
    // Both sets share one grid, which is why the same centre can be read in each. A clear pixel
    // here means alpha 0, not merely a light colour.
    EXPECT_EQ(CardArt::Get(false).BallAtlas(1)->Pixel(cx, cy).a, 0.0f);
    EXPECT_EQ(CardArt::BallMesh(101), CardArt::BallMesh(101));
}

}  // namespace
