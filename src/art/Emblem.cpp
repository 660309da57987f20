/*
 * Paints one of eight small figures, built from polygons, circles and distance functions.
 * Emblem::Paint turns the kind into an index into a table of functions that share one signature,
 * and the chosen function draws straight into the texture. Measures are fractions of the radius r
 * around the centre c, with y growing downwards, so a figure scales as a whole. Later shapes cover
 * earlier ones, so the order of the calls within a figure matters.
 */
#include "art/Emblem.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/Painter.h"

namespace pictures {

namespace {

using eng::Color;
using eng::Texture;
using eng::Vec2;

Color Lighter(Color c, float k) {
    return eng::Mix(c, Color::White(), k);
}

void Star(Texture& t, Vec2 c, float r, Color main, Color) {
    eng::PaintPolygon(t, eng::StarPoints(c, 5, r, r * 0.45f), main);
    eng::PaintPolygon(t, eng::StarPoints(c, 5, r * 0.42f, r * 0.19f), Lighter(main, 0.45f));
}

void Sun(Texture& t, Vec2 c, float r, Color main, Color accent) {
    eng::PaintPolygon(t, eng::StarPoints(c, 12, r, r * 0.66f, 0), main);
    eng::PaintCircle(t, c, r * 0.6f, eng::Mix(main, accent, 0.5f));
    eng::PaintCircle(t, c, r * 0.46f, main);
    eng::PaintCircle(t, c + Vec2(-r * 0.15f, -r * 0.15f), r * 0.16f, Lighter(main, 0.5f));
}

void Heart(Texture& t, Vec2 c, float r, Color main, Color) {
    // The smaller of two distances joins the shapes: a point counts as inside when either circle
    // holds it.
    eng::PaintShape(t, {c.x - r, c.y - r}, {c.x + r, c.y + r}, main, [&](Vec2 p) {
        float a = eng::CircleDistance(p, {c.x - r * 0.42f, c.y - r * 0.28f}, r * 0.5f);
        float b = eng::CircleDistance(p, {c.x + r * 0.42f, c.y - r * 0.28f}, r * 0.5f);
        return std::min(a, b);
    });
    // The upper corners meet the lobes' outer edge. At 0.16r below a lobe's centre the circle is
    // 0.47r wide to the side, and 0.42r + 0.47r gives the 0.89r used here.
    eng::PaintPolygon(
        t, {{c.x - r * 0.89f, c.y - r * 0.12f}, {c.x + r * 0.89f, c.y - r * 0.12f}, {c.x, c.y + r * 0.9f}},
        main);
    eng::PaintCircle(t, {c.x - r * 0.45f, c.y - r * 0.38f}, r * 0.16f, Lighter(main, 0.55f));
}

void Diamond(Texture& t, Vec2 c, float r, Color main, Color) {
    eng::PaintPolygon(t, {{c.x, c.y - r}, {c.x + r * 0.72f, c.y}, {c.x, c.y + r}, {c.x - r * 0.72f, c.y}},
                      main);
    eng::PaintPolygon(t, {{c.x, c.y - r}, {c.x + r * 0.72f, c.y}, {c.x, c.y}}, Lighter(main, 0.35f));
    eng::PaintPolygon(t, {{c.x, c.y}, {c.x - r * 0.72f, c.y}, {c.x, c.y + r}},
                      eng::Mix(main, Color::Black(), 0.2f));
}

void Moon(Texture& t, Vec2 c, float r, Color main, Color accent) {
    // Taking the larger of one distance and the negated other cuts the second circle out of the
    // first, which leaves the crescent.
    eng::PaintShape(t, {c.x - r, c.y - r}, {c.x + r, c.y + r}, main, [&](Vec2 p) {
        float outer = eng::CircleDistance(p, c, r * 0.92f);
        float bite = eng::CircleDistance(p, {c.x + r * 0.42f, c.y - r * 0.2f}, r * 0.72f);
        return std::max(outer, -bite);
    });
    // Sits in the hollow of the crescent: its centre is 0.71r out and its points add 0.28r, so it
    // stays just within r.
    eng::PaintPolygon(t, eng::StarPoints({c.x + r * 0.55f, c.y + r * 0.45f}, 4, r * 0.28f, r * 0.09f),
                      accent);
}

void Flower(Texture& t, Vec2 c, float r, Color main, Color accent) {
    // Neighbouring petals are 0.56r apart and 0.84r across, so they overlap; they reach 0.98r from
    // the centre.
    for (int k = 0; k < 6; ++k)
        eng::PaintCircle(t, eng::PointOnCircle(c, r * 0.56f, 90.0f + 60.0f * k), r * 0.42f, main);
    eng::PaintCircle(t, c, r * 0.36f, accent);
}

void Crown(Texture& t, Vec2 c, float r, Color main, Color accent) {
    float b = c.y + r * 0.55f, top = c.y - r * 0.55f;
    eng::PaintPolygon(t,
                      {{c.x - r * 0.9f, b},
                       {c.x - r * 0.95f, top},
                       {c.x - r * 0.45f, c.y + r * 0.05f},
                       {c.x, top - r * 0.15f},
                       {c.x + r * 0.45f, c.y + r * 0.05f},
                       {c.x + r * 0.95f, top},
                       {c.x + r * 0.9f, b}},
                      main);
    eng::PaintRect(t, {c.x - r * 0.9f, b - r * 0.05f}, {r * 1.8f, r * 0.3f}, Lighter(main, 0.25f));
    // The middle point of the crown stands 0.15r higher than the outer two, so its jewel is raised
    // to match.
    for (float x : {-0.95f, 0.0f, 0.95f})
        eng::PaintCircle(t, {c.x + r * x, (x == 0 ? top - r * 0.15f : top)}, r * 0.14f, accent);
    eng::PaintCircle(t, {c.x, b + r * 0.1f}, r * 0.1f, accent);
}

void Shield(Texture& t, Vec2 c, float r, Color main, Color accent) {
    std::vector<Vec2> s = {{c.x - r * 0.78f, c.y - r * 0.85f},
                           {c.x + r * 0.78f, c.y - r * 0.85f},
                           {c.x + r * 0.78f, c.y + r * 0.05f},
                           {c.x, c.y + r * 0.95f},
                           {c.x - r * 0.78f, c.y + r * 0.05f}};
    eng::PaintPolygon(t, s, main);
    // The right half again in a lighter tone; it reuses the outline's corners so that the edges
    // coincide.
    eng::PaintPolygon(t,
                      {{c.x, c.y - r * 0.85f},
                       {c.x + r * 0.78f, c.y - r * 0.85f},
                       {c.x + r * 0.78f, c.y + r * 0.05f},
                       {c.x, c.y + r * 0.95f}},
                      Lighter(main, 0.3f));
    eng::PaintLine(t, {c.x - r * 0.78f, c.y - r * 0.2f}, {c.x + r * 0.78f, c.y - r * 0.2f}, r * 0.2f, accent,
                   false);
}

using Figure = void (*)(Texture&, Vec2, float, Color, Color);
// The position in this table is the kind, so reordering it changes which figure a number gives. It
// must hold kKinds entries: with fewer, the rest would be null pointers.
constexpr Figure kFigures[Emblem::kKinds] = {Star, Sun, Heart, Diamond, Moon, Flower, Crown, Shield};

}  // namespace

void Emblem::Paint(eng::Texture& t, int kind, eng::Vec2 c, float r, eng::Color main, eng::Color accent) {
    // Any kind is accepted, as the remainder is brought back above zero: 8 gives 0, the star, and
    // -1 gives -1 + 8 = 7, the shield.
    kFigures[((kind % kKinds) + kKinds) % kKinds](t, c, r, main, accent);
}

}  // namespace pictures
