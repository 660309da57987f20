// Every look's numbers against what they are printed on, by the web's accessibility guidelines:
// at least 4.5 to 1 (level AA for text).
#include <gtest/gtest.h>

#include "art/LookColours.h"

namespace {

TEST(LookContrast, EveryLooksNumbersReadAtLevelAA) {
    const std::vector<pictures::NumberInk> table = pictures::NumberInks();
    ASSERT_FALSE(table.empty());
    for (const pictures::NumberInk& row : table)
        EXPECT_GE(pictures::Contrast(row.ink, row.paper), 4.5f) << row.look << ", " << row.where;
}

TEST(LookContrast, RatiosAreTheGuidelinesOwn) {
    using eng::Color;
    EXPECT_NEAR(pictures::Contrast(Color::Black(), Color::White()), 21.0f, 1e-3f);
    EXPECT_NEAR(pictures::Contrast(Color::White(), Color::White()), 1.0f, 1e-6f);
    // Grey #777777 on white is the well-known 4.48.
    const float g = 0x77 / 255.0f;
    EXPECT_NEAR(pictures::Contrast(Color{g, g, g, 1}, Color::White()), 4.48f, 0.01f);
}

// On a custom colour the board window and the big call choose black or white ink, whichever
// reads: enough on any colour the mixer makes.
TEST(LookContrast, InkOnAnyCustomColourReads) {
    for (float r = 0; r <= 1.001f; r += 0.25f)
        for (float g = 0; g <= 1.001f; g += 0.25f)
            for (float b = 0; b <= 1.001f; b += 0.25f) {
                const eng::Color paper{r, g, b, 1};
                EXPECT_GE(pictures::Contrast(pictures::InkOn(paper), paper), 4.5f)
                    << r << " " << g << " " << b;
            }
}

}  // namespace
