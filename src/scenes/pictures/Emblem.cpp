/*
 * Paints one of a fixed set of emblems into a texture, centred on c and scaled by r. Paint wraps
 * the kind into range, then stacks calls to Shapes: the body in the main colour comes first, then
 * lighter, darker or accent parts over it, so the order of calls in a case decides what stays
 * visible. Sizes and offsets are fractions of r, and y grows downward, so c.y - r is the top.
 */
#include "scenes/pictures/Emblem.h"

#include <algorithm>
#include <cmath>

#include "scenes/pictures/Shapes.h"

namespace pictures {

namespace {

// Moves each channel the fraction k of the way to white: a red of 0.2 with k = 0.5 becomes 0.6.
// Mix treats alpha the same way.
eng::Color Lighter(eng::Color c, float k) {
    return Shapes::Mix(c, eng::Color::White(), k);
}

}  // namespace

void Emblem::Paint(eng::Texture& t, int kind, eng::Vec2 c, float r, eng::Color main, eng::Color accent) {
    // Box that limits the per-pixel distance tests of the heart and the moon.
    eng::Vec2 lo{c.x - r, c.y - r}, hi{c.x + r, c.y + r};
    // In C++ the remainder of a negative number is negative or zero, so kKinds is added and the
    // remainder taken again. If kKinds were 8, a kind of -1 would give -1, then 7.
    switch (((kind % kKinds) + kKinds) % kKinds) {
        case 0:  // star
            Shapes::Polygon(t, Shapes::Star(c, 5, r, r * 0.45f), main);
            Shapes::Polygon(t, Shapes::Star(c, 5, r * 0.42f, r * 0.19f), Lighter(main, 0.45f));
            break;
        case 1:  // sun
            Shapes::Polygon(t, Shapes::Star(c, 12, r, r * 0.66f, 0), main);
            // The next disc covers the middle of this one, leaving a ring from 0.46 r to 0.6 r.
            Shapes::Disc(t, c, r * 0.6f, Shapes::Mix(main, accent, 0.5f));
            Shapes::Disc(t, c, r * 0.46f, main);
            Shapes::Disc(t, c + eng::Vec2(-r * 0.15f, -r * 0.15f), r * 0.16f, Lighter(main, 0.5f));
            break;
        case 2:  // heart
            // The smaller of two signed distances describes the union of both circles, so the
            // pixels where the lobes overlap are blended once.
            Shapes::Sdf(t, lo, hi, main, [&](eng::Vec2 p) {
                float a = Shapes::CircleDistance(p, {c.x - r * 0.42f, c.y - r * 0.28f}, r * 0.5f);
                float b = Shapes::CircleDistance(p, {c.x + r * 0.42f, c.y - r * 0.28f}, r * 0.5f);
                return std::min(a, b);
            });
            Shapes::Polygon(t,
                            {{c.x - r * 0.89f, c.y - r * 0.12f},
                             {c.x + r * 0.89f, c.y - r * 0.12f},
                             {c.x, c.y + r * 0.9f}},
                            main);
            Shapes::Disc(t, {c.x - r * 0.45f, c.y - r * 0.38f}, r * 0.16f, Lighter(main, 0.55f));
            break;
        case 3:  // diamond
            Shapes::Polygon(
                t, {{c.x, c.y - r}, {c.x + r * 0.72f, c.y}, {c.x, c.y + r}, {c.x - r * 0.72f, c.y}}, main);
            Shapes::Polygon(t, {{c.x, c.y - r}, {c.x + r * 0.72f, c.y}, {c.x, c.y}}, Lighter(main, 0.35f));
            Shapes::Polygon(t, {{c.x, c.y}, {c.x - r * 0.72f, c.y}, {c.x, c.y + r}},
                            Shapes::Mix(main, eng::Color::Black(), 0.2f));
            break;
        case 4:  // moon
            // The larger of the outer distance and the negated bite is negative only inside the
            // first circle and outside the second, which leaves the crescent.
            Shapes::Sdf(t, lo, hi, main, [&](eng::Vec2 p) {
                float outer = Shapes::CircleDistance(p, c, r * 0.92f);
                float bite = Shapes::CircleDistance(p, {c.x + r * 0.42f, c.y - r * 0.2f}, r * 0.72f);
                return std::max(outer, -bite);
            });
            Shapes::Polygon(t, Shapes::Star({c.x + r * 0.55f, c.y + r * 0.45f}, 4, r * 0.28f, r * 0.09f),
                            accent);
            break;
        case 5:  // flower
            // Petal centres lie 0.56 r out, so petals reach 0.98 r and stay within the emblem's
            // radius. The accent disc follows them to cover their inner ends.
            for (int k = 0; k < 6; ++k)
                Shapes::Disc(t, Shapes::OnCircle(c, r * 0.56f, 90.0f + 60.0f * k), r * 0.42f, main);
            Shapes::Disc(t, c, r * 0.36f, accent);
            break;
        case 6: {  // crown
            float b = c.y + r * 0.55f, top = c.y - r * 0.55f;
            Shapes::Polygon(t,
                            {{c.x - r * 0.9f, b},
                             {c.x - r * 0.95f, top},
                             {c.x - r * 0.45f, c.y + r * 0.05f},
                             {c.x, top - r * 0.15f},
                             {c.x + r * 0.45f, c.y + r * 0.05f},
                             {c.x + r * 0.95f, top},
                             {c.x + r * 0.9f, b}},
                            main);
            Shapes::Rect(t, {c.x - r * 0.9f, b - r * 0.05f}, {r * 1.8f, r * 0.3f}, Lighter(main, 0.25f));
            // The middle point of the crown is 0.15 r higher than the outer two, hence the test on
            // x. The exact comparison works because the list holds a literal zero.
            for (float x : {-0.95f, 0.0f, 0.95f})
                Shapes::Disc(t, {c.x + r * x, (x == 0 ? top - r * 0.15f : top)}, r * 0.14f, accent);
            Shapes::Disc(t, {c.x, b + r * 0.1f}, r * 0.1f, accent);
            break;
        }
        // Takes every wrapped kind above 6.
        default: {  // shield
            std::vector<eng::Vec2> s = {{c.x - r * 0.78f, c.y - r * 0.85f},
                                        {c.x + r * 0.78f, c.y - r * 0.85f},
                                        {c.x + r * 0.78f, c.y + r * 0.05f},
                                        {c.x, c.y + r * 0.95f},
                                        {c.x - r * 0.78f, c.y + r * 0.05f}};
            Shapes::Polygon(t, s, main);
            Shapes::Polygon(t,
                            {{c.x, c.y - r * 0.85f},
                             {c.x + r * 0.78f, c.y - r * 0.85f},
                             {c.x + r * 0.78f, c.y + r * 0.05f},
                             {c.x, c.y + r * 0.95f}},
                            Lighter(main, 0.3f));
            // Square ends stop flush with the shield's straight sides; round ones would stick out
            // by half the width, 0.1 r.
            Shapes::Line(t, {c.x - r * 0.78f, c.y - r * 0.2f}, {c.x + r * 0.78f, c.y - r * 0.2f}, r * 0.2f,
                         accent, false);
            break;
        }
    }
}

}  // namespace pictures
