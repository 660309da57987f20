/*
 * Draws the interface icons by code and hands them out as sprites by name. Icons() is the table of
 * names and painting functions; IconArt::Paint turns it once into a sheet with one cell per icon,
 * gives PictureCache the function that fills the sheet, and makes a sprite for each cell.
 * PaintIcons draws each icon on a scratch texture and blends it, with its shadow, into its cell.
 * The public methods go through Paint first, so whichever is called first does the setup. An
 * icon's place in the table is also its cell number, which ties the painted cells to the sprites.
 */
#include "art/IconArt.h"

#include <cassert>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

#include "art/BallShade.h"
#include "art/PictureCache.h"
#include "art/SpriteSheet.h"
#include "art/WoodGrain.h"
#include "platform/render/Painter.h"

namespace pictures {

namespace {

using eng::Color;
using eng::Vec2;

constexpr Color W = Color::White();
constexpr Color K{0.13f, 0.13f, 0.16f, 1};
constexpr int kColumns = 8;
// Pixels left free on each side of a cell. This must stay larger than the shadow's drop, or the
// shadow of an icon that fills the drawing area would be cut off at the bottom.
constexpr float kMargin = 8;

// Icon space: (0, 0) top-left to (1, 1) bottom-right of the drawing area.
struct Pen {
    // Pixel position of the drawing area's top-left corner, and below it the pixels per unit. In a
    // cell of 128 pixels the scale would be 128 - 16 = 112, and p(0.5, 0.5) would land at 8 + 56 =
    // 64.
    Vec2 o;
    float s;
    Vec2 operator()(float x, float y) const { return o + Vec2(x * s, y * s); }
    // Scales a length without adding the origin; use it for radii and widths, and the call
    // operator for positions.
    float L(float v) const { return v * s; }
    Vec2 c() const { return (*this)(0.5f, 0.5f); }
};

Vec2 Turn(Vec2 p, Vec2 about, float deg) {
    // At 90 degrees a point one unit to the right has d = (1, 0) and ends at about.y - 1, which is
    // straight above the pivot.
    float a = deg * eng::kDeg2Rad, cs = std::cos(a), sn = std::sin(a);
    Vec2 d = p - about;
    // Counter-clockwise as seen, with y down.
    return {about.x + d.x * cs + d.y * sn, about.y - d.x * sn + d.y * cs};
}

std::vector<Vec2> Turned(std::vector<Vec2> pts, Vec2 about, float deg) {
    // The list was passed by value, so the caller's points stay as they were.
    for (Vec2& p : pts) p = Turn(p, about, deg);
    return pts;
}

// An arc from `from` to `to` (counter-clockwise) with an arrow head at `to`.
void ArcArrow(eng::Texture& t, Vec2 c, float outer, float inner, float from, float to, Color col) {
    // The mid radius and the thickness of the band. The inner radius must be below the outer one,
    // since the head's size and its distance along the arc both come from the thickness.
    float r = (outer + inner) * 0.5f, w = outer - inner;
    float a = to * eng::kDeg2Rad;
    // Direction of travel at `to`. A point on the circle is (cos a, -sin a) with y down, and this
    // is its derivative.
    Vec2 tangent{-std::sin(a), -std::cos(a)};
    // Degrees covered by 0.9 of the thickness along the mid radius. For radii 0.44 and 0.32 that
    // is 0.108 / 0.38 = 0.284 radians, about 16 degrees.
    float back = w * 0.9f / r * eng::kRad2Deg;
    // The band ends halfway between the head's base and `to`, so it runs under the head and no gap
    // shows between the two.
    eng::PaintArc(t, c, outer, inner, from, to - back * 0.5f, col);
    Vec2 base = eng::PointOnCircle(c, r, to - back);
    Vec2 radial = base - c;
    float len = std::hypot(radial.x, radial.y);
    radial = radial * (1.0f / len);
    eng::PaintPolygon(
        t, {base + radial * (w * 1.1f), base + tangent * (w * 1.6f), base - radial * (w * 1.1f)}, col);
}

void Text(eng::Texture& t, const char* s, Vec2 c, Vec2 box, Color col) {
    // The size is fitted to the box first, then the text is painted around c with that size.
    eng::PaintTextInk(t, s, eng::FitTextInk(s, box, 96, true), col, c, true);
}

void Speaker(eng::Texture& t, const Pen& p) {
    // Keeps to the left of 0.52, which leaves the right side free for the sound waves or the
    // cross.
    eng::PaintPolygon(t,
                      {p(0.10f, 0.36f), p(0.30f, 0.36f), p(0.52f, 0.16f), p(0.52f, 0.84f), p(0.30f, 0.64f),
                       p(0.10f, 0.64f)},
                      W);
}

void Arrow(eng::Texture& t, const Pen& p, float deg) {
    Vec2 c = p.c();
    // Drawn pointing right and turned about the centre of the drawing area, so the four directions
    // share one outline. With the counter-clockwise turn, 90 is up and 270 is down.
    eng::PaintPolygon(t,
                      Turned({p(0.12f, 0.42f), p(0.52f, 0.42f), p(0.52f, 0.16f), p(0.90f, 0.5f),
                              p(0.52f, 0.84f), p(0.52f, 0.58f), p(0.12f, 0.58f)},
                             c, deg),
                      W);
}

void Balls(eng::Texture& t, const Pen& p, float y) {
    const Color cs[5] = {{0.10f, 0.36f, 0.85f, 1},
                         {0.88f, 0.13f, 0.14f, 1},
                         {1.0f, 0.80f, 0.08f, 1},
                         {0.10f, 0.64f, 0.25f, 1},
                         {0.52f, 0.22f, 0.72f, 1}};
    const float xs[5] = {0.34f, 0.46f, 0.58f, 0.40f, 0.53f};
    const float ys[5] = {0.0f, 0.02f, 0.0f, -0.1f, -0.09f};
    // y is the height of the lower row of three; the last two lie about 0.1 higher and are painted
    // over it.
    for (int i = 0; i < 5; ++i) eng::PaintCircle(t, p(xs[i], y + ys[i]), p.L(0.065f), cs[i]);
}

void Stand(eng::Texture& t, const Pen& p, float top) {
    const Color metal{0.55f, 0.57f, 0.62f, 1};
    // Painted before the drum, which covers the top of the post. The post also runs 0.02 into the
    // foot, so the two join.
    eng::PaintPolygon(t, {p(0.44f, top), p(0.56f, top), p(0.66f, 0.92f), p(0.34f, 0.92f)}, metal);
    eng::PaintRoundedRect(t, p(0.24f, 0.9f), {p.L(0.52f), p.L(0.08f)}, p.L(0.03f), {0.40f, 0.42f, 0.47f, 1});
}

// A ball picture for the look buttons: colour c (or f for the face), white print, label.
void LookBall(eng::Texture& t, const Pen& p, Color ball, const char* label, bool wood = false) {
    Vec2 c = p.c();
    float r = p.L(0.46f);
    if (wood) {
        // Maps the ball's bounding square to 0 to 1 for the grain: the left edge gives -0.5 + 0.5
        // = 0 and the right edge gives 1. The ball colour is not used in this branch.
        eng::PaintCircleWith(t, c, r, [&](float x, float y) {
            return WoodGrain::At((x - c.x) / (2 * r) + 0.5f, (y - c.y) / (2 * r) + 0.5f, 7);
        });
        eng::PaintRing(t, c, r * 0.6f + 1.5f, r * 0.6f - 1.5f, eng::WithAlpha(WoodGrain::kBurnt, 0.7f));
        Text(t, label, c, {r * 0.8f, r * 0.75f}, WoodGrain::kBurnt);
    } else {
        // A clear colour leaves what is already there, which is how the custom look keeps its
        // colour wheel.
        if (ball.a > 0) eng::PaintCircle(t, c, r, ball);
        eng::PaintCircle(t, c, r * 0.58f, W);
        // The text box fits in the white disc: its half diagonal is hypot(0.4, 0.375) = 0.55 of r,
        // and the disc's radius is 0.58.
        Text(t, label, c, {r * 0.8f, r * 0.75f}, K);
    }
    // Applied last, so it works on the face and the print together.
    BallShade(t.width(), c, r, 1, false).Apply(t, 0, 0);
}

struct Icon {
    // Key for IconArt::Get. It must be unique: the sprite map keeps the first entry of a name,
    // while the name list would show it twice.
    const char* name;
    bool shadow;
    // Draws on a cleared scratch texture of one cell, through a pen that already leaves out the
    // margin.
    std::function<void(eng::Texture&, const Pen&)> paint;
};

// Adding an icon at the end leaves the cells of the others where they are; inserting one moves all
// that follow. The sheet's row count is worked out from the length of this table.
std::vector<Icon> Icons() {
    return {
        {"play", true,
         [](eng::Texture& t, const Pen& p) {
             eng::PaintCircle(t, p.c(), p.L(0.48f), W);
             eng::PaintPolygon(t, {p(0.38f, 0.26f), p(0.38f, 0.74f), p(0.78f, 0.5f)}, K);
         }},
        {"playArrow", true,
         [](eng::Texture& t, const Pen& p) {
             std::vector<Vec2> tri = {p(0.22f, 0.12f), p(0.22f, 0.88f), p(0.88f, 0.5f)};
             eng::PaintPolygon(t, tri, W);
             // Strokes along the edges widen the triangle by 0.04 on each side; the remainder
             // closes the outline from the last corner to the first.
             for (int i = 0; i < 3; ++i) eng::PaintLine(t, tri[i], tri[(i + 1) % 3], p.L(0.08f), W);
         }},
        {"auto", true,
         [](eng::Texture& t, const Pen& p) {
             // Two bands half a turn apart, with openings of 40 degrees at the top and bottom. The
             // second ends at 430, which is 70 after a full turn; it is written that way because
             // `to` has to be larger than `from`.
             ArcArrow(t, p.c(), p.L(0.47f), p.L(0.37f), 110, 250, W);
             ArcArrow(t, p.c(), p.L(0.47f), p.L(0.37f), 290, 430, W);
             Text(t, "A", p.c(), {p.L(0.4f), p.L(0.4f)}, W);
         }},
        {"settings", true,
         [](eng::Texture& t, const Pen& p) {
             Vec2 c = p.c();
             // Eight teeth at 45 degree steps. Their inner ends lie 0.25 from the top, while the
             // disc painted next reaches up to 0.15, so it hides them and joins the teeth.
             for (int k = 0; k < 8; ++k)
                 eng::PaintPolygon(
                     t,
                     Turned({p(0.42f, 0.02f), p(0.58f, 0.02f), p(0.60f, 0.25f), p(0.40f, 0.25f)}, c,
                            45.0f * k),
                     W);
             eng::PaintCircle(t, c, p.L(0.35f), W);
             eng::PaintCircle(t, c, p.L(0.15f), K);
         }},
        {"restart", true,
         [](eng::Texture& t, const Pen& p) { ArcArrow(t, p.c(), p.L(0.44f), p.L(0.32f), 140, 420, W); }},
        {"speedDial", true,
         [](eng::Texture& t, const Pen& p) {
             Vec2 c = p.c();
             eng::PaintArc(t, c, p.L(0.48f), p.L(0.42f), 30, 150, W);
             // Short marks across the scale: its two ends and one at 78 degrees, so the two parts
             // are not equal.
             for (float a : {150.0f, 78.0f, 30.0f})
                 eng::PaintLine(t, eng::PointOnCircle(c, p.L(0.30f), a), eng::PointOnCircle(c, p.L(0.47f), a),
                                p.L(0.06f), W);
             eng::PaintCircle(t, c, p.L(0.07f), W);
         }},
        {"speedRing", false,
         [](eng::Texture& t, const Pen& p) { eng::PaintRing(t, p.c(), p.L(0.5f), p.L(0.41f), W); }},
        {"speedNeedle", true,
         [](eng::Texture& t, const Pen& p) {
             Vec2 c = p.c();
             // A long thin diamond with its tip at 150 degrees, the left mark of the dial, and its
             // tail opposite. Turned clockwise about the centre it reaches the next mark after 72
             // degrees and the last after 120, so the tip's angle and the dial's marks must be
             // changed together.
             eng::PaintPolygon(
                 t,
                 {eng::PointOnCircle(c, p.L(0.44f), 150), eng::PointOnCircle(c, p.L(0.055f), 60),
                  eng::PointOnCircle(c, p.L(0.12f), 330), eng::PointOnCircle(c, p.L(0.055f), 240)},
                 W);
             eng::PaintCircle(t, c, p.L(0.08f), W);
             eng::PaintCircle(t, c, p.L(0.04f), K);
         }},
        {"soundOn", true,
         [](eng::Texture& t, const Pen& p) {
             Speaker(t, p);
             // Both waves are centred on the speaker's front edge and open 50 degrees above and
             // below the horizontal.
             eng::PaintArc(t, p(0.52f, 0.5f), p.L(0.2f), p.L(0.13f), -50, 50, W);
             eng::PaintArc(t, p(0.52f, 0.5f), p.L(0.36f), p.L(0.29f), -50, 50, W);
         }},
        {"soundOff", true,
         [](eng::Texture& t, const Pen& p) {
             Speaker(t, p);
             eng::PaintLine(t, p(0.64f, 0.34f), p(0.92f, 0.66f), p.L(0.09f), W);
             eng::PaintLine(t, p(0.64f, 0.66f), p(0.92f, 0.34f), p.L(0.09f), W);
         }},
        {"voice", true,
         [](eng::Texture& t, const Pen& p) {
             // The corner radius is half the width, which makes the ends full half circles.
             eng::PaintRoundedRect(t, p(0.37f, 0.06f), {p.L(0.26f), p.L(0.5f)}, p.L(0.13f), W);
             for (float y : {0.22f, 0.32f, 0.42f})
                 eng::PaintLine(t, p(0.42f, y), p(0.58f, y), p.L(0.03f), eng::WithAlpha(K, 0.5f));
             eng::PaintArc(t, p(0.5f, 0.42f), p.L(0.27f), p.L(0.21f), 180, 360, W);
             // Starts at 0.68, inside the cradle's band, whose lowest part spans 0.63 to 0.69, so
             // the stem and the cradle join.
             eng::PaintLine(t, p(0.5f, 0.68f), p(0.5f, 0.86f), p.L(0.07f), W, false);
             eng::PaintLine(t, p(0.32f, 0.88f), p(0.68f, 0.88f), p.L(0.08f), W);
         }},
        {"x1", true,
         [](eng::Texture& t, const Pen& p) {
             Text(t, "x1", p.c(), {p.L(0.9f), p.L(0.7f)}, W);
         }},
        {"x2", true,
         [](eng::Texture& t, const Pen& p) {
             Text(t, "x2", p.c(), {p.L(0.9f), p.L(0.7f)}, W);
         }},
        {"letters", true,
         [](eng::Texture& t, const Pen& p) {
             eng::PaintRoundedRect(t, p(0.02f, 0.2f), {p.L(0.96f), p.L(0.6f)}, p.L(0.14f), W);
             Text(t, "ABC", p.c(), {p.L(0.78f), p.L(0.4f)}, K);
         }},
        {"lock", true,
         [](eng::Texture& t, const Pen& p) {
             eng::PaintArc(t, p(0.5f, 0.38f), p.L(0.25f), p.L(0.15f), 0, 180, W);
             // The legs carry on from the arc's ends: 0.5 - 0.25 to 0.5 - 0.15 on the left,
             // mirrored on the right. They start a little above those ends and run down into the
             // body, so no seam shows.
             eng::PaintRect(t, p(0.25f, 0.37f), {p.L(0.1f), p.L(0.14f)}, W);
             eng::PaintRect(t, p(0.65f, 0.37f), {p.L(0.1f), p.L(0.14f)}, W);
             eng::PaintRoundedRect(t, p(0.18f, 0.46f), {p.L(0.64f), p.L(0.46f)}, p.L(0.08f), W);
             // The keyhole is painted last, dark over the white body, from a disc and a wedge that
             // overlap.
             eng::PaintCircle(t, p(0.5f, 0.63f), p.L(0.07f), K);
             eng::PaintPolygon(t, {p(0.47f, 0.64f), p(0.53f, 0.64f), p(0.56f, 0.8f), p(0.44f, 0.8f)}, K);
         }},
        {"help", true,
         [](eng::Texture& t, const Pen& p) {
             eng::PaintCircle(t, p.c(), p.L(0.48f), W);
             Text(t, "?", p.c(), {p.L(0.5f), p.L(0.58f)}, K);
         }},
        {"close", true,
         [](eng::Texture& t, const Pen& p) {
             eng::PaintLine(t, p(0.16f, 0.16f), p(0.84f, 0.84f), p.L(0.15f), W);
             eng::PaintLine(t, p(0.16f, 0.84f), p(0.84f, 0.16f), p.L(0.15f), W);
         }},
        {"arrowRight", true, [](eng::Texture& t, const Pen& p) { Arrow(t, p, 0); }},
        {"arrowUp", true, [](eng::Texture& t, const Pen& p) { Arrow(t, p, 90); }},
        {"arrowLeft", true, [](eng::Texture& t, const Pen& p) { Arrow(t, p, 180); }},
        {"arrowDown", true, [](eng::Texture& t, const Pen& p) { Arrow(t, p, 270); }},
        {"plus", true,
         [](eng::Texture& t, const Pen& p) {
             eng::PaintLine(t, p(0.14f, 0.5f), p(0.86f, 0.5f), p.L(0.18f), W);
             eng::PaintLine(t, p(0.5f, 0.14f), p(0.5f, 0.86f), p.L(0.18f), W);
         }},
        {"minus", true,
         [](eng::Texture& t, const Pen& p) {
             // The same stroke as the horizontal one in "plus", so the pair matches side by side.
             eng::PaintLine(t, p(0.14f, 0.5f), p(0.86f, 0.5f), p.L(0.18f), W);
         }},
        {"check", true,
         [](eng::Texture& t, const Pen& p) {
             eng::PaintLine(t, p(0.12f, 0.52f), p(0.4f, 0.8f), p.L(0.15f), W);
             eng::PaintLine(t, p(0.4f, 0.8f), p(0.9f, 0.22f), p.L(0.15f), W);
         }},
        {"stop", true,
         [](eng::Texture& t, const Pen& p) {
             eng::PaintRoundedRect(t, p(0.16f, 0.16f), {p.L(0.68f), p.L(0.68f)}, p.L(0.1f), W);
         }},
        {"key", true,
         [](eng::Texture& t, const Pen& p) {
             // The darker shape lies under the face and ends at 1.0 while the face ends at 0.93,
             // so a strip of 0.07 shows below as the key's edge.
             eng::PaintRoundedRect(t, p(0, 0.04f), {p.L(1), p.L(0.96f)}, p.L(0.18f),
                                   {0.72f, 0.73f, 0.78f, 1});
             eng::PaintRoundedRect(t, p(0, 0), {p.L(1), p.L(0.93f)}, p.L(0.18f), {0.97f, 0.97f, 0.99f, 1});
         }},
        {"keypad", true,
         [](eng::Texture& t, const Pen& p) {
             // Three full rows and a single key in the middle of the fourth, ten in all. The
             // columns start at 0.14, 0.40 and 0.66 and the last ends at 0.86, so the pad is
             // centred.
             for (int j = 0; j < 4; ++j)
                 for (int i = 0; i < 3; ++i)
                     if (j < 3 || i == 1)
                         eng::PaintRoundedRect(t, p(0.14f + 0.26f * i, 0.02f + 0.245f * j),
                                               {p.L(0.2f), p.L(0.2f)}, p.L(0.05f), W);
         }},
        {"drumGlass", true,
         [](eng::Texture& t, const Pen& p) {
             // Painted from back to front: stand, tinted glass, balls, rim, highlight. The glass
             // is half transparent, so the top of the post still shows through it.
             Stand(t, p, 0.74f);
             Vec2 c = p(0.5f, 0.42f);
             eng::PaintCircle(t, c, p.L(0.4f), {0.78f, 0.9f, 1.0f, 0.5f});
             Balls(t, p, 0.66f);
             eng::PaintRing(t, c, p.L(0.4f), p.L(0.36f), {0.55f, 0.75f, 0.95f, 1});
             eng::PaintArc(t, c, p.L(0.32f), p.L(0.27f), 100, 160, {1, 1, 1, 0.85f});
         }},
        {"drumGrille", true,
         [](eng::Texture& t, const Pen& p) {
             Stand(t, p, 0.74f);
             Vec2 c = p(0.5f, 0.42f);
             float r = p.L(0.38f);
             Balls(t, p, 0.66f);
             const Color metal{0.82f, 0.84f, 0.88f, 1};
             for (float k : {-0.6f, -0.2f, 0.2f, 0.6f}) {
                 // Half the length of a bar at k times the radius from the centre. At k = 0.6 it
                 // is the root of 1 - 0.36, or 0.8 of the radius, so the bars end on the circle.
                 float h = r * std::sqrt(1 - k * k);
                 eng::PaintLine(t, {c.x + k * r, c.y - h}, {c.x + k * r, c.y + h}, p.L(0.035f), metal);
                 eng::PaintLine(t, {c.x - h, c.y + k * r}, {c.x + h, c.y + k * r}, p.L(0.035f), metal);
             }
             // Comes after the bars so that the rim covers their ends.
             eng::PaintRing(t, c, r + p.L(0.03f), r - p.L(0.02f), metal);
         }},
        {"drumCrank", true,
         [](eng::Texture& t, const Pen& p) {
             const Color brass{0.86f, 0.68f, 0.26f, 1}, metal{0.82f, 0.84f, 0.88f, 1};
             // The two legs come first, so that the frame painted later covers their upper ends.
             eng::PaintLine(t, p(0.2f, 0.72f), p(0.12f, 0.92f), p.L(0.06f), {0.45f, 0.47f, 0.52f, 1});
             eng::PaintLine(t, p(0.62f, 0.72f), p(0.7f, 0.92f), p.L(0.06f), {0.45f, 0.47f, 0.52f, 1});
             Balls(t, p, 0.62f);
             for (float x : {0.22f, 0.34f, 0.46f, 0.58f})
                 eng::PaintLine(t, p(x, 0.22f), p(x, 0.7f), p.L(0.03f), metal);
             // The painted area is 0.02 larger than the box on each side, so that the outline is
             // not cut at its bounds.
             eng::PaintShape(t, p(0.04f, 0.16f), p(0.78f, 0.76f), brass, [&](Vec2 q) {
                 float d = eng::RoundedBoxDistance(q, p(0.06f, 0.18f), {p.L(0.7f), p.L(0.56f)}, p.L(0.14f));
                 // Keeps a shell just inside the outline. With d = -0.02 the result is -0.02,
                 // inside; with d = -0.1 it is max(-0.1, 0.05) = 0.05, outside, so the middle
                 // stays open.
                 return std::max(d, -d - p.L(0.05f));
             });
             eng::PaintLine(t, p(0.76f, 0.46f), p(0.88f, 0.46f), p.L(0.05f), metal);
             eng::PaintLine(t, p(0.88f, 0.46f), p(0.88f, 0.26f), p.L(0.05f), metal);
             eng::PaintCircle(t, p(0.88f, 0.24f), p.L(0.06f), {0.75f, 0.2f, 0.15f, 1});
         }},
        {"tubeMarker", true,
         [](eng::Texture& t, const Pen& p) {
             eng::PaintPolygon(t,
                               {p(0.14f, 0.22f), p(0.5f, 0.56f), p(0.86f, 0.22f), p(0.86f, 0.46f),
                                p(0.5f, 0.8f), p(0.14f, 0.46f)},
                               W);
         }},
        {"lightRing", false,
         [](eng::Texture& t, const Pen& p) {
             Vec2 c = p.c();
             float r = p.L(0.4f), spread = p.L(0.07f);
             eng::PaintCircleWith(t, c, p.L(0.55f), [&](float x, float y) {
                 // The distance from the ring in units of its spread, for a bell-shaped glow.
                 // Alpha is 1 on the ring and 0.37 one spread away; at the disc's edge, (0.55 -
                 // 0.4) / 0.07 = 2.1 spreads out, it is about 0.01, so the cut there hardly shows.
                 float d = (std::hypot(x - c.x, y - c.y) - r) / spread;
                 return Color{1.0f, 0.95f, 0.65f, std::exp(-d * d)};
             });
             eng::PaintRing(t, c, r + 1.5f, r - 1.5f, {1, 1, 0.9f, 0.9f});
         }},
        {"slotFrame", false,
         [](eng::Texture& t, const Pen& p) {
             eng::PaintShape(t, p(0, 0), p(1, 1), W, [&](Vec2 q) {
                 float d = eng::RoundedBoxDistance(q, p(0, 0), {p.L(1), p.L(1)}, p.L(0.16f));
                 // The same hollowing as in the crank drum's frame, here leaving a border 0.07
                 // thick.
                 return std::max(d, -d - p.L(0.07f));
             });
         }},
        {"button", false,
         [](eng::Texture& t, const Pen& p) {
             eng::PaintRoundedRect(t, p(0, 0), {p.L(1), p.L(1)}, p.L(0.2f), W);
         }},
        {"buttonRound", false,
         [](eng::Texture& t, const Pen& p) { eng::PaintCircle(t, p.c(), p.L(0.5f), W); }},
        // A ring round a dark face: tinted, its caption in the same colour still reads.
        {"buttonRing", false,
         [](eng::Texture& t, const Pen& p) {
             eng::PaintCircle(t, p.c(), p.L(0.47f), {0.05f, 0.05f, 0.08f, 0.7f});
             // The ring's inner edge at 0.43 overlaps the dark disc, which reaches 0.47, so
             // nothing shows through between them.
             eng::PaintRing(t, p.c(), p.L(0.5f), p.L(0.43f), W);
         }},
        {"panel", false,
         [](eng::Texture& t, const Pen& p) {
             eng::PaintRoundedRect(t, p(0, 0), {p.L(1), p.L(1)}, p.L(0.12f), {0, 0, 0, 0.62f});
             eng::PaintShape(t, p(0, 0), p(1, 1), {1, 1, 1, 0.3f}, [&](Vec2 q) {
                 float d = eng::RoundedBoxDistance(q, p(0, 0), {p.L(1), p.L(1)}, p.L(0.12f));
                 // The border is 2 pixels thick, not a share of the drawing area.
                 return std::max(d, -d - 2.0f);
             });
         }},
        {"bar", false,
         [](eng::Texture& t, const Pen& p) {
             eng::PaintRect(t, p(0, 0), {p.L(1), p.L(1)}, W);
         }},
        {"eye", true,
         [](eng::Texture& t, const Pen& p) {
             eng::PaintShape(t, p(0, 0.15f), p(1, 0.85f), W, [&](Vec2 q) {
                 float a = eng::CircleDistance(q, p(0.5f, 0.95f), p.L(0.62f));
                 float b = eng::CircleDistance(q, p(0.5f, 0.05f), p.L(0.62f));
                 // The larger distance keeps what both circles share. They reach 0.95 - 0.62 =
                 // 0.33 and 0.05 + 0.62 = 0.67, so the lens is 0.34 high, which is just the width
                 // of the pupil.
                 return std::max(a, b);
             });
             eng::PaintCircle(t, p.c(), p.L(0.17f), K);
             eng::PaintCircle(t, p(0.45f, 0.45f), p.L(0.05f), W);
         }},
        {"edit", true,
         [](eng::Texture& t, const Pen& p) {
             Vec2 c = p.c();
             // The pencil is laid out flat with its tip to the right, and this turn points the tip
             // to the lower left. The parts must share the angle and pivot, or the gaps of 0.04
             // between them would no longer line up.
             float turn = 225;
             eng::PaintPolygon(
                 t, Turned({p(0.24f, 0.41f), p(0.7f, 0.41f), p(0.7f, 0.59f), p(0.24f, 0.59f)}, c, turn), W);
             eng::PaintPolygon(t, Turned({p(0.74f, 0.41f), p(0.95f, 0.5f), p(0.74f, 0.59f)}, c, turn), W);
             eng::PaintPolygon(
                 t, Turned({p(0.05f, 0.41f), p(0.2f, 0.41f), p(0.2f, 0.59f), p(0.05f, 0.59f)}, c, turn),
                 {0.9f, 0.55f, 0.6f, 1});
         }},
        {"repeat", true,
         [](eng::Texture& t, const Pen& p) {
             // Two bands of 150 degrees, half a turn apart, so the picture looks the same upside
             // down.
             ArcArrow(t, p.c(), p.L(0.44f), p.L(0.33f), 20, 170, W);
             ArcArrow(t, p.c(), p.L(0.44f), p.L(0.33f), 200, 350, W);
         }},
        {"recover", true,
         [](eng::Texture& t, const Pen& p) {
             ArcArrow(t, p.c(), p.L(0.46f), p.L(0.36f), 120, 400, W);
             // The two strokes from the centre are the hands of a clock, inside the turning arrow.
             eng::PaintLine(t, p.c(), p(0.5f, 0.26f), p.L(0.08f), W);
             eng::PaintLine(t, p.c(), p(0.68f, 0.6f), p.L(0.08f), W);
         }},
        {"cards", true,
         [](eng::Texture& t, const Pen& p) {
             Vec2 c = p.c();
             // The rear card is turned 14 degrees to the left and painted first, so only what
             // sticks out behind the front one shows.
             eng::PaintPolygon(t,
                               Turned({p(0.2f, 0.1f), p(0.72f, 0.1f), p(0.72f, 0.9f), p(0.2f, 0.9f)}, c, 14),
                               {0.8f, 0.82f, 0.9f, 1});
             eng::PaintRoundedRect(t, p(0.3f, 0.1f), {p.L(0.52f), p.L(0.8f)}, p.L(0.06f), W);
             eng::PaintPolygon(t, eng::StarPoints(p(0.56f, 0.46f), 5, p.L(0.18f), p.L(0.08f)),
                               {0.9f, 0.2f, 0.25f, 1});
         }},
        {"goldCards", true,
         [](eng::Texture& t, const Pen& p) {
             Vec2 c = p.c();
             eng::PaintPolygon(t,
                               Turned({p(0.2f, 0.1f), p(0.72f, 0.1f), p(0.72f, 0.9f), p(0.2f, 0.9f)}, c, 14),
                               {0.7f, 0.5f, 0.12f, 1});
             eng::PaintRoundedRect(t, p(0.3f, 0.1f), {p.L(0.52f), p.L(0.8f)}, p.L(0.06f),
                                   {0.95f, 0.78f, 0.3f, 1});
             // A lighter field 0.05 inside the front card on all four sides, which leaves a gold
             // border.
             eng::PaintRoundedRect(t, p(0.35f, 0.15f), {p.L(0.42f), p.L(0.7f)}, p.L(0.04f),
                                   {1, 0.95f, 0.8f, 1});
             eng::PaintPolygon(t, eng::StarPoints(p(0.56f, 0.46f), 5, p.L(0.17f), p.L(0.075f)),
                               {0.86f, 0.62f, 0.1f, 1});
         }},
        {"star", true,
         [](eng::Texture& t, const Pen& p) {
             eng::PaintPolygon(t, eng::StarPoints(p(0.5f, 0.53f), 5, p.L(0.5f), p.L(0.21f)), W);
         }},
        {"lookColor", true,
         [](eng::Texture& t, const Pen& p) {
             LookBall(t, p, {0.10f, 0.36f, 0.85f, 1}, "7");
         }},
        {"lookWood", true, [](eng::Texture& t, const Pen& p) { LookBall(t, p, W, "7", true); }},
        {"lookCustom", true,
         [](eng::Texture& t, const Pen& p) {
             const Color wheel[6] = {{0.95f, 0.2f, 0.2f, 1}, {1.0f, 0.8f, 0.1f, 1},
                                     {0.2f, 0.75f, 0.3f, 1}, {0.1f, 0.75f, 0.85f, 1},
                                     {0.2f, 0.35f, 0.9f, 1}, {0.75f, 0.3f, 0.85f, 1}};
             for (int k = 0; k < 6; ++k)
                 eng::PaintArc(t, p.c(), p.L(0.46f), 0, 60.0f * k - 0.5f, 60.0f * k + 60.5f, wheel[k]);
             LookBall(t, p, Color::Clear(), "7");
         }},
        {"lookLetters", true,
         [](eng::Texture& t, const Pen& p) {
             LookBall(t, p, {0.88f, 0.13f, 0.14f, 1}, "A");
         }},
    };
}

}  // namespace

struct IconArt::Painted {
    // Also the mark that setup is done: while it is null, Paint still has work to do.
    std::shared_ptr<eng::Texture> sheet;
    // The transparent comparison lets a string_view be looked up without making a string of it.
    std::map<std::string, std::shared_ptr<eng::Sprite>, std::less<>> icons;
    // In table order, which the map does not keep, as it sorts by name.
    std::vector<std::string> names;
};

namespace {

// The icons in the sheet's cells, each over a soft shadow where it has one.
void PaintIcons(const std::vector<Icon>& icons, eng::Texture& dst) {
    constexpr int kSize = IconArt::kSize;
    // One scratch texture serves all icons, so it has to be cleared at the start of each round or
    // the previous icon would show through.
    eng::Texture scratch(kSize, kSize);
    for (std::size_t i = 0; i < icons.size(); ++i) {
        scratch.Fill(Color::Clear());
        icons[i].paint(scratch, Pen{{kMargin, kMargin}, kSize - 2 * kMargin});
        // Cells fill row by row: icon 10 goes to column 10 % 8 = 2 and row 10 / 8 = 1.
        const int ox = static_cast<int>(i) % kColumns * kSize, oy = static_cast<int>(i) / kColumns * kSize;
        // The shadow: the icon's outline, dark and a little lower.
        const int drop = 3;
        const std::uint8_t* src = scratch.pixels();
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // The shadow takes its alpha from three rows higher up, and the test on y keeps
                // that read within the scratch texture. It is blended before the icon's own pixel,
                // so the icon ends up on top.
                if (icons[i].shadow && y >= drop) {
                    std::uint8_t a = src[(static_cast<std::size_t>(y - drop) * kSize + x) * 4 + 3];
                    if (a) eng::BlendPixel(dst, ox + x, oy + y, {0, 0, 0, 0.35f}, a / 255.0f);
                }
                const std::uint8_t* c = src + (static_cast<std::size_t>(y) * kSize + x) * 4;
                if (c[3])
                    eng::BlendPixel(dst, ox + x, oy + y, {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1},
                                    c[3] / 255.0f);
            }
    }
    // Called once, after the last pixel has been written.
    dst.Touch();
}

}  // namespace

const IconArt::Painted& IconArt::Paint() {
    static Painted p;
    // Later calls stop here; the struct is static, so the references handed out stay good.
    if (p.sheet) return p;
    std::vector<Icon> icons = Icons();
    // Rounds up so that a partly filled row gets its space: the 49 icons give (49 + 7) / 8 = 7
    // rows, the last with a single icon.
    int rows = (static_cast<int>(icons.size()) + kColumns - 1) / kColumns;
    SpriteSheet sheet(kColumns, rows, kSize, kSize, "iconos");
    // The painter keeps its own copy of the table, because the local one ends with this call; t[0]
    // is the one texture named in the list.
    PictureCache::Provide({sheet.texture()},
                          [icons](const std::vector<eng::Texture*>& t) { PaintIcons(icons, *t[0]); });
    for (std::size_t i = 0; i < icons.size(); ++i) {
        // The index must be the one PaintIcons uses for the cell, or a name would show another
        // icon's picture.
        p.icons.emplace(icons[i].name,
                        sheet.MakeSprite(static_cast<int>(i), std::string("icon_") + icons[i].name));
        p.names.push_back(icons[i].name);
    }
    // Set last, because a sheet that is not null tells later calls that the sprites and names are
    // ready.
    p.sheet = sheet.texture();
    return p;
}

std::shared_ptr<eng::Sprite> IconArt::Get(std::string_view name) {
    const Painted& p = Paint();
    auto it = p.icons.find(name);
    if (it == p.icons.end()) {
        // The length is passed along because a string_view need not end in a zero. An unknown name
        // stops at the assert in builds that keep asserts; elsewhere the caller gets null and must
        // be ready for it.
        std::fprintf(stderr, "IconArt: no icon named \"%.*s\"\n", static_cast<int>(name.size()), name.data());
        assert(false && "unknown icon");
        return nullptr;
    }
    return it->second;
}

bool IconArt::Has(std::string_view name) {
    // Asks without the message and assert of Get, so use it for names that may not exist.
    return Paint().icons.count(name) > 0;
}

std::vector<std::string> IconArt::Names() {
    // Hands out a copy, so the caller may sort or change it.
    return Paint().names;
}

const std::shared_ptr<eng::Texture>& IconArt::Sheet() {
    return Paint().sheet;
}

}  // namespace pictures
