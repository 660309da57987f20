#pragma once
// The colours numbers are printed in on the balls and cards of each look, and what they are
// printed on: one table, so the painting and the contrast check read the same values.
#include <vector>

#include "platform/scene/Math.h"

namespace pictures {

// Custom-colour balls are painted white with this ink, then tinted with the player's colour.
inline constexpr eng::Color kCustomInk{0.16f, 0.16f, 0.18f, 1};
// Wood: the burnt number sits on a sanded spot, lighter than the darkest grain it may fall on.
inline constexpr eng::Color kPlaned{0.87f, 0.66f, 0.42f, 1};
inline constexpr float kPlanedAlpha = 0.7f;
// Picture cards.
inline constexpr eng::Color kFrame{0.13f, 0.22f, 0.50f, 1};
inline constexpr eng::Color kPaper{0.99f, 0.97f, 0.91f, 1};
inline constexpr eng::Color kGoldLight{1.00f, 0.88f, 0.45f, 1};
inline constexpr eng::Color kGoldPaper{1.00f, 0.96f, 0.82f, 1};
inline constexpr eng::Color kCaptionInk{0.10f, 0.10f, 0.14f, 1};
inline constexpr eng::Color kGoldInk{0.33f, 0.18f, 0.03f, 1};

// One number on one face: the look, where the number is, its ink and the least favourable
// colour under it.
struct NumberInk {
    const char* look;
    const char* where;
    eng::Color ink;
    eng::Color paper;
};
// The five looks (colour, letters, picture cards, wood, custom colour at its first-run white).
std::vector<NumberInk> NumberInks();

// Relative luminance and contrast ratio (1 to 21) as the web's accessibility guidelines define them.
float Luminance(eng::Color c);
float Contrast(eng::Color a, eng::Color b);
// Black or white, whichever reads better on `paper`: at least 4.58 to 1 on any colour.
eng::Color InkOn(eng::Color paper);

}  // namespace pictures
