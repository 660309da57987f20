/*
 * Turns colours into luminance, luminance into contrast ratios and ratios into a choice of ink,
 * and tabulates the ink and background pairs of the looks.
 */
#include "art/LookColours.h"

#include <algorithm>
#include <cmath>

#include "art/BallArt.h"
#include "art/WoodGrain.h"
#include "platform/render/Painter.h"

namespace pictures {

namespace {
// Undoes the sRGB curve of one channel in 0..1, because the luminance weights apply to linear
// light.
float Linear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
}  // namespace

float Luminance(eng::Color c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

float Contrast(eng::Color a, eng::Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    // The larger luminance goes on top, so argument order does not matter; black on white gives
    // 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// A tie goes to black. Grey 0.5 has luminance 0.214, so black gives 5.3 to 1 against white's 4.0.
eng::Color InkOn(eng::Color paper) {
    return Contrast(eng::Color::Black(), paper) >= Contrast(eng::Color::White(), paper) ? eng::Color::Black()
                                                                                        : eng::Color::White();
}

std::vector<NumberInk> NumberInks() {
    const eng::Color white = eng::Color::White();
    const eng::Color sanded = eng::Mix(WoodGrain::kDark, kPlaned, kPlanedAlpha);
    return {
        {"color", "ball print", BallArt::kInk, white},
        {"letters", "ball print", BallArt::kInk, white},
        {"cards", "ball print", kCaptionInk, white},
        {"cards", "picture badge", white, kFrame},
        {"gold cards", "ball print", kGoldInk, kGoldPaper},
        {"gold cards", "picture badge", kGoldInk, kGoldLight},
        {"wood", "sanded print on dark grain", WoodGrain::kBurnt, sanded},
        {"wood", "sanded print on light grain", WoodGrain::kBurnt,
         eng::Mix(WoodGrain::kLight, kPlaned, kPlanedAlpha)},
        {"custom", "ball print, first-run white", kCustomInk, white},
    };
}

}  // namespace pictures
