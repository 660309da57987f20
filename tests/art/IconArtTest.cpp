/*
 * Checks the icons by name and the flags by language row, reading single pixels out of their
 * sprites. One helper turns a position across a sprite into a pixel of its texture, so the tests
 * speak in fractions of the picture and hold for sprites of any size or place in a sheet.
 */
#include "art/IconArt.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "art/FlagArt.h"
#include "art/PictureKit.h"

namespace {

using picture_kit::Near;
using pictures::FlagArt;
using pictures::IconArt;

// Pixel at (u, v) across a sprite, (0, 0) its top-left.
eng::Color SpriteAt(const eng::Sprite& s, float u, float v) {
    const eng::Texture& t = *s.texture;
    // Here v runs down from the sprite's top, so it is taken off uvMax.y and then flipped into
    // rows. For a sprite filling a 100 by 100 texture, (0.25, 0.5) gives pixel (25, 50). Keep u
    // and v below 1: at 1 the result is the first pixel past the sprite.
    float x = (s.uvMin.x + (s.uvMax.x - s.uvMin.x) * u) * t.width();
    float y = (1 - (s.uvMax.y - (s.uvMax.y - s.uvMin.y) * v)) * t.height();
    return t.Pixel(static_cast<int>(x), static_cast<int>(y));
}

TEST(IconArt, EveryControlHasAPaintedIconByName) {
    const char* needed[] = {"play",        "auto",      "settings", "restart",   "speedDial",  "speedRing",
                            "speedNeedle", "soundOn",   "soundOff", "voice",     "x1",         "x2",
                            "letters",     "lock",      "help",     "close",     "arrowLeft",  "arrowRight",
                            "arrowUp",     "arrowDown", "key",      "drumGlass", "drumGrille", "drumCrank",
                            "tubeMarker",  "lightRing", "slotFrame"};
    for (const char* n : needed) EXPECT_TRUE(IconArt::Has(n)) << n;
    EXPECT_FALSE(IconArt::Has("nothing"));
    std::set<std::string> seen;
    for (const std::string& name : IconArt::Names()) {
        // insert reports false in second when the name is already in the set, which is how a name
        // listed twice is caught.
        EXPECT_TRUE(seen.insert(name).second) << name << " twice";
        auto s = IconArt::Get(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(IconArt::Get(name), s);
        int painted = 0;
        // Samples a grid of about 50 by 50 points, so more than 40 opaque ones out of some 2500
        // suffice even for a thin icon.
        for (float v = 0.01f; v < 1; v += 0.02f)
            for (float u = 0.01f; u < 1; u += 0.02f) painted += SpriteAt(*s, u, v).a > 0.5f;
        EXPECT_GT(painted, 40) << name;
    }
}

TEST(IconArt, SpeedNeedlePointsUpLeftAboutTheCentre) {
    auto needle = IconArt::Get("speedNeedle");
    // 150° and 30° at a quarter of the picture from its centre.
    EXPECT_TRUE(
        Near(SpriteAt(*needle, 0.5f - 0.25f * 0.866f, 0.5f - 0.25f * 0.5f), eng::Color::White(), 0.05f));
    // The mirrored point, up and to the right, must be clear; otherwise a filled disc or a needle
    // drawn both ways would pass the first check.
    EXPECT_EQ(SpriteAt(*needle, 0.5f + 0.25f * 0.866f, 0.5f - 0.25f * 0.5f).a, 0.0f);
}

TEST(FlagArt, FourRecognisableFlagsByLanguageRow) {
    ASSERT_EQ(FlagArt::All().size(), 4u);
    const eng::Color red{0.67f, 0.08f, 0.11f, 1}, yellow{0.98f, 0.76f, 0.0f, 1};
    // The points test the layout as well as the colours: flag 2 is read at 0.1, 0.5 and 0.9 across
    // at half height, so swapped or horizontal stripes would fail.
    const struct {
        int language;
        float u, v;
        eng::Color colour;
    } cases[] = {{0, 0.8f, 0.1f, red},
                 {0, 0.8f, 0.5f, yellow},
                 {1, 0.5f, 0.5f, {0.78f, 0.06f, 0.18f, 1}},
                 {1, 0.25f, 0.06f, {0.0f, 0.14f, 0.49f, 1}},
                 {1, 0.5f, 0.05f, {0.78f, 0.06f, 0.18f, 1}},
                 {2, 0.1f, 0.5f, {0.0f, 0.14f, 0.58f, 1}},
                 {2, 0.5f, 0.5f, eng::Color::White()},
                 {2, 0.9f, 0.5f, {0.93f, 0.16f, 0.22f, 1}},
                 {3, 0.1f, 0.5f, {0.0f, 0.40f, 0.0f, 1}},
                 {3, 0.9f, 0.5f, {0.85f, 0.0f, 0.0f, 1}}};
    for (const auto& c : cases)
        EXPECT_TRUE(Near(SpriteAt(*FlagArt::Get(c.language), c.u, c.v), c.colour))
            << "flag " << c.language << " at " << c.u << ", " << c.v;
}

}  // namespace
