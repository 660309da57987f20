/*
 * Checks the painted balls by reading pixels back from the atlases and the board pictures, and
 * checks the plain rules for bands, letters and underlines without any picture. The helpers turn a
 * ball number into a place: a cell centre in an atlas, or the pixel box of a sprite in its sheet.
 * The picture tests then count dark, white or band-coloured pixels around that place. Thresholds
 * are loose enough to let soft edges vary and tight enough that a blank cell or another ball's
 * print fails. The letters test also reads a table from the source tree, so that tree must be
 * there when it runs.
 */
#include "art/BallArt.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <string>
#include <vector>

#include "art/BallMesh.h"
#include "art/PictureKit.h"

namespace {

using picture_kit::Dark;
using picture_kit::DarkIn;
using picture_kit::Near;
using pictures::BallArt;
using pictures::BallMesh;
using pictures::BallSet;
using pictures::Look;

const BallArt& Numbers() {
    return BallArt::Get(BallSet::Numbers);
}
const BallArt& Letters() {
    return BallArt::Get(BallSet::Letters);
}

// Centre of ball n's cell in its atlas, in pixels.
eng::Vec2 CellCentre(const BallArt& art, int n) {
    return art.grid().Centre(BallArt::CellOf(n));
}

// The pixel box of a sprite in its texture.
struct Box {
    int x0, y0, x1, y1;
};
Box PixelsOf(const eng::Sprite& s) {
    const eng::Texture& t = *s.texture;
    // Texture coordinates run upwards and pixel rows downwards, so the top row comes from uvMax.y:
    // a sprite reaching uvMax.y = 1 starts at row 0. Rounding rather than truncating keeps an edge
    // such as 127.9999 from landing one pixel short.
    return {static_cast<int>(std::lround(s.uvMin.x * t.width())),
            static_cast<int>(std::lround((1 - s.uvMax.y) * t.height())),
            static_cast<int>(std::lround(s.uvMax.x * t.width())),
            static_cast<int>(std::lround((1 - s.uvMin.y) * t.height()))};
}

// Both ends of the bands are tried, because a slip by one shows only there: 15 is still band 0 and
// 16 opens band 1. From 76 on the steps of fifteen stop, so 76, 90 and 100 share band 5. Below, a
// * 15 + 1 gives the first ball of each band: 1, 16, 31, 46, 61, 76.
TEST(BallArt, BandsOfFifteenThenOneForTheRest) {
    const struct {
        int number, band;
    } cases[] = {{1, 0},  {15, 0}, {16, 1}, {30, 1}, {31, 2}, {45, 2}, {46, 3},
                 {60, 3}, {61, 4}, {75, 4}, {76, 5}, {90, 5}, {100, 5}};
    for (const auto& c : cases) EXPECT_EQ(BallArt::Band(c.number), c.band) << c.number;
    // Six colours a player can tell apart.
    for (int a = 0; a < 6; ++a)
        for (int b = a + 1; b < 6; ++b)
            EXPECT_FALSE(Near(BallArt::BandColor(a * 15 + 1), BallArt::BandColor(b * 15 + 1), 0.2f))
                << a << " " << b;
}

TEST(BallArt, LettersInTheOrderOfTheVoiceClips) {
    std::ifstream in(BOMBO_SOURCE_DIR "/tools/assets/letters.txt");
    ASSERT_TRUE(in) << "tools/assets/letters.txt";
    int rows = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        // The letter is the second field. If a row has no second bar, bar2 is npos and the length
        // passed to substr is huge, which substr cuts at the end of the line.
        std::size_t bar = line.find('|'), bar2 = line.find('|', bar + 1);
        // stoi skips leading blanks and stops at the first character that is no digit, so padding
        // before the bar does no harm.
        int ball = std::stoi(line.substr(0, bar));
        std::string letter = line.substr(bar + 1, bar2 - bar - 1);
        letter.erase(0, letter.find_first_not_of(' '));
        letter.erase(letter.find_last_not_of(' ') + 1);
        // In UTF-8 the ñ takes two bytes, and toupper works on a single char, so it has to be
        // replaced as a whole string; the plain letters are raised through their one byte.
        std::string upper = letter == "ñ" ? "Ñ" : std::string(1, static_cast<char>(std::toupper(letter[0])));
        EXPECT_EQ(BallArt::Letter(ball), upper) << "ball " << ball;
        EXPECT_EQ(BallArt::Label(BallSet::Letters, ball), upper);
        ++rows;
    }
    // Without this count an empty or shortened table would pass, since the loop would simply
    // compare less.
    EXPECT_EQ(rows, BallArt::kLetters);
}

// Turned by half, 16 reads 91 and 68 reads 89, both real balls, so they need the mark. 69 turns
// into itself, and 60 would read 09, which is printed on no ball.
TEST(BallArt, UnderlinesNumbersThatReadAsAnotherBallUpsideDown) {
    for (int n : {6, 9, 16, 18, 19, 61, 66, 68, 81, 86, 89, 91, 98, 99})
        EXPECT_TRUE(BallArt::Underlined(n)) << n;
    // Symmetric under a half turn, not a ball the other way up, or a digit that does not turn.
    for (int n : {1, 8, 11, 69, 88, 96, 10, 60, 90, 100, 7, 26, 71})
        EXPECT_FALSE(BallArt::Underlined(n)) << n;
}

TEST(BallArt, ColourFaceHasDarkInkOnWhiteInTheMiddleAndItsBandAtTheRim) {
    const eng::Texture& atlas = *Numbers().Atlas(Look::Color);
    for (int n : {1, 15, 20, 38, 50, 70, 76, 88, 100}) {
        SCOPED_TRACE(n);
        auto mesh = Numbers().Mesh(n);
        // Where the ball's poles and its equator land in the atlas.
        eng::Vec2 pole{}, equator{};
        // On a sphere the z of a normal tells where the vertex lies: above 0.999 is within about
        // 2.6 degrees of the +z pole, near 0 is on the equator. The last match is kept. Going
        // through the mesh's own coordinates ties the mesh and the atlas together: a mesh made for
        // the wrong cell would read another ball's rim.
        for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
            if (mesh->normals[i].z > 0.999f) pole = mesh->uvs[i];
            if (std::fabs(mesh->normals[i].z) < 1e-4f) equator = mesh->uvs[i];
        }
        EXPECT_TRUE(Near(picture_kit::At(atlas, equator), BallArt::BandColor(n)));
        int px = static_cast<int>(pole.x * atlas.width()),
            py = static_cast<int>((1 - pole.y) * atlas.height());
        // The window is 48 by 48, 2304 pixels. Asking for more than 150 dark ones and, below, more
        // than 300 white ones rules out both an empty face and a solid blot.
        EXPECT_GT(DarkIn(atlas, px - 24, py - 24, px + 24, py + 24), 150);
        int white = 0;
        for (int y = py - 24; y < py + 24; ++y)
            for (int x = px - 24; x < px + 24; ++x) white += Near(atlas.Pixel(x, y), eng::Color::White());
        EXPECT_GT(white, 300);
    }
}

TEST(BallArt, BoardPictureOfBallNShowsBallNInItsBandColour) {
    // The same label is printed at the same size on the ball and its picture: their ink must match.
    auto inkMask = [](const eng::Texture& t, int cx, int cy) {
        // One flag per pixel of a 52 by 52 window, row by row, so two masks have the same length
        // and can be compared index by index.
        std::vector<bool> m;
        for (int y = cy - 26; y < cy + 26; ++y)
            for (int x = cx - 26; x < cx + 26; ++x) m.push_back(Dark(t.Pixel(x, y)));
        return m;
    };
    // Shared ink divided by all ink: 90 pixels dark in both out of 100 dark in either gives 0.9.
    // Two blank masks give 0, so missing ink cannot count as a match.
    auto overlap = [](const std::vector<bool>& a, const std::vector<bool>& b) {
        int both = 0, either = 0;
        for (std::size_t i = 0; i < a.size(); ++i) both += a[i] && b[i], either += a[i] || b[i];
        return either ? static_cast<float>(both) / either : 0.0f;
    };
    const auto& pics = Numbers().Pictures(Look::Color);
    ASSERT_EQ(pics.size(), 101u);
    // The list is indexed by ball number, which leaves slot 0 without a picture and makes 101
    // slots for 100 balls.
    EXPECT_EQ(pics[0], nullptr);
    const eng::Texture& atlas = *Numbers().Atlas(Look::Color);
    const struct {
        int n, other;  // another ball with no digit in the same place
    } cases[] = {{7, 8}, {8, 1}, {42, 57}, {99, 10}};
    for (const auto& [n, other] : cases) {
        SCOPED_TRACE(n);
        ASSERT_NE(pics[n], nullptr);
        Box b = PixelsOf(*pics[n]);
        const eng::Texture& sheet = *pics[n]->texture;
        int cx = (b.x0 + b.x1) / 2, cy = (b.y0 + b.y1) / 2;
        eng::Vec2 c = CellCentre(Numbers(), n), c2 = CellCentre(Numbers(), other);
        auto picture = inkMask(sheet, cx, cy);
        // The gap between 0.8 for the ball's own cell and 0.6 for the other ball's keeps the two
        // answers apart; with the first check alone, a measure that is high for any pair would
        // pass.
        EXPECT_GT(overlap(picture, inkMask(atlas, static_cast<int>(c.x), static_cast<int>(c.y))), 0.8f);
        EXPECT_LT(overlap(picture, inkMask(atlas, static_cast<int>(c2.x), static_cast<int>(c2.y))), 0.6f);
        // The lit side of the ball is nearest in hue to its own band.
        eng::Color rim = sheet.Pixel(cx - 52, cy);
        // Dividing by the sum removes brightness and leaves the mix of channels, so shading does
        // not matter: (0.8, 0.4, 0) and (0.4, 0.2, 0) both become about (0.67, 0.33, 0). A pure
        // black rim gives NaN, which is never below best, so nearest stays -1 and the check fails.
        auto hue = [](eng::Color k) {
            float s = k.r + k.g + k.b;
            return eng::Color{k.r / s, k.g / s, k.b / s, 1};
        };
        int nearest = -1;
        float best = 1e9f;
        for (int band = 0; band < 6; ++band) {
            eng::Color h = hue(BallArt::BandColor(band * 15 + 1)), r = hue(rim);
            float d = std::fabs(h.r - r.r) + std::fabs(h.g - r.g) + std::fabs(h.b - r.b);
            if (d < best) best = d, nearest = band;
        }
        EXPECT_EQ(nearest, BallArt::Band(n));
        // Outside the ball the picture is clear.
        EXPECT_EQ(sheet.Pixel(b.x0 + 1, b.y0 + 1).a, 0.0f);
    }
}

TEST(BallArt, WoodIsWoodAndCustomIsWhiteForTheTint) {
    const eng::Texture& colour = *Numbers().Atlas(Look::Color);
    const eng::Texture& wood = *Numbers().Atlas(Look::Wood);
    const eng::Texture& custom = *Numbers().Atlas(Look::Custom);
    for (int n : {3, 47, 100}) {
        SCOPED_TRACE(n);
        eng::Vec2 c = CellCentre(Numbers(), n);
        int cx = static_cast<int>(c.x), cy = static_cast<int>(c.y), different = 0, all = 0;
        for (int y = cy - 60; y < cy + 60; ++y)
            for (int x = cx - 60; x < cx + 60; ++x, ++all)
                different += !Near(colour.Pixel(x, y), wood.Pixel(x, y), 0.1f);
        // The window has 120 by 120 = 14400 pixels, so more than 7200 must differ; a change in the
        // number's ink alone is not enough.
        EXPECT_GT(different, all / 2);
        eng::Color grain = wood.Pixel(cx + 50, cy);
        // Red above green above blue is what makes a tone brown, whatever the lightness of the
        // grain at this spot.
        EXPECT_GT(grain.r, grain.g);
        EXPECT_GT(grain.g, grain.b);
        EXPECT_GT(DarkIn(wood, cx - 24, cy - 24, cx + 24, cy + 24), 150);  // the burnt number
        EXPECT_TRUE(Near(custom.Pixel(cx + 50, cy), eng::Color::White(), 0.01f));
        EXPECT_GT(DarkIn(custom, cx - 24, cy - 24, cx + 24, cy + 24), 150);
    }
}

TEST(BallArt, EveryLetterHasInkAndTheEnyeHasItsTilde) {
    // Rows of the print that hold ink, counted as separate runs: a tilde stands apart from its N.
    auto inkRuns = [](const eng::Texture& t, eng::Vec2 c) {
        int runs = 0;
        bool inRun = false;
        // Inside the print's ring, which is dark on some balls.
        for (int y = static_cast<int>(c.y) - 34; y < static_cast<int>(c.y) + 34; ++y) {
            // One row of the print, 36 pixels wide, counts as inked if a single pixel in it is
            // dark. A run is counted where an inked row follows a clear one, so Ñ gives two: the
            // tilde, a clear gap, then the N.
            bool ink = DarkIn(t, static_cast<int>(c.x) - 18, y, static_cast<int>(c.x) + 18, y + 1) > 0;
            if (ink && !inRun) ++runs;
            inRun = ink;
        }
        return runs;
    };
    for (Look look : {Look::Color, Look::Wood, Look::Custom}) {
        const eng::Texture& atlas = *Letters().Atlas(look);
        for (int n = 1; n <= BallArt::kLetters; ++n) {
            eng::Vec2 c = CellCentre(Letters(), n);
            EXPECT_GT(DarkIn(atlas, static_cast<int>(c.x) - 24, static_cast<int>(c.y) - 24,
                             static_cast<int>(c.x) + 24, static_cast<int>(c.y) + 24),
                      100)
                << BallArt::Letter(n);
        }
        EXPECT_EQ(inkRuns(atlas, CellCentre(Letters(), 14)), 1);  // N
        EXPECT_EQ(inkRuns(atlas, CellCentre(Letters(), 15)), 2);  // Ñ
    }
    ASSERT_NE(Letters().Pictures(Look::Color)[15], nullptr);
    // Letters are indexed from 1 as well, so the last one, 27, needs a list of 28.
    EXPECT_EQ(Letters().Pictures(Look::Color).size(), 28u);
}

}  // namespace
