/*
 * Paints the language flags from plain shapes into one sprite sheet on the first request and hands
 * out sprites cut from it. Paint builds the sheet once into a static, and Get, All and Sheet read
 * from there. PaintFlag picks a painter by language number and passes it the texture's own size,
 * so shapes are placed as fractions of width and height. They are laid from back to front, so the
 * order of calls within a painter decides what stays visible.
 */
#include "art/FlagArt.h"

#include <cassert>
#include <cmath>
#include <string>

#include "art/SpriteSheet.h"
#include "platform/render/Painter.h"

namespace pictures {

namespace {

constexpr int kPad = 4;

void Spain(eng::Texture& t, float w, float h) {
    const eng::Color red{0.67f, 0.08f, 0.11f, 1}, yellow{0.98f, 0.76f, 0.0f, 1};
    eng::FillRect(t, {0, 0}, {w, h}, red);
    eng::FillRect(t, {0, h * 0.25f}, {w, h * 0.5f}, yellow);
    // The arms, simplified to what reads at button size: crowned quartered shield between pillars.
    const eng::Color white{0.95f, 0.93f, 0.88f, 1}, grey{0.80f, 0.80f, 0.78f, 1};
    // At 150 by 100 the shield is 25 wide, centred on x = 45, and runs from y = 39 to 70, inside
    // the yellow band that covers 25 to 75.
    const float cx = w * 0.3f, top = h * 0.39f, sw = h * 0.25f, sh = h * 0.31f;
    for (float side : {-1.0f, 1.0f}) {
        float px = cx + side * (sw * 0.5f + h * 0.07f);
        eng::PaintRect(t, {px - h * 0.025f, top + sh * 0.05f}, {h * 0.05f, sh * 0.85f}, grey);
        eng::PaintRect(t, {px - h * 0.04f, top}, {h * 0.08f, h * 0.03f}, yellow);
        eng::PaintRect(t, {px - h * 0.04f, top + sh * 0.88f}, {h * 0.08f, h * 0.03f}, yellow);
    }
    eng::Vec2 lo{cx - sw * 0.5f, top};
    // Signed distance to the shield, negative inside. The smaller of two distances joins shapes
    // and the larger intersects them: a box for the upper 60 percent is joined to a circle of the
    // same width, which rounds off the bottom.
    auto shield = [&](eng::Vec2 p) {
        float box = eng::RoundedBoxDistance(p, lo, {sw, sh * 0.6f}, 0);
        float tip = eng::CircleDistance(p, {cx, top + sh - sw * 0.5f}, sw * 0.5f);
        return std::min(box, std::max(tip, lo.y + sh * 0.4f - p.y));
    };
    // Taking 1 off the distance grows the shield by a pixel, and the bounds grow with it so the
    // rim isn't clipped. The red fill that follows leaves just this dark rim showing.
    eng::PaintShape(t, lo - eng::Vec2(1, 1), lo + eng::Vec2(sw + 1, sh + 1), {0.45f, 0.05f, 0.08f, 1},
                    [&](eng::Vec2 p) { return shield(p) - 1.0f; });
    // Quarters: castle (red), lion (white), bars (yellow and red), chains (red).
    eng::PaintShape(t, lo, lo + eng::Vec2(sw, sh), red, [&](eng::Vec2 p) { return shield(p); });
    // The half-plane terms are negative to the right of cx and above 45 percent of the height,
    // which keeps the upper right quarter. The yellow fill flips both signs for the lower left.
    eng::PaintShape(t, lo, lo + eng::Vec2(sw, sh), white, [&](eng::Vec2 p) {
        return std::max(shield(p), std::max(cx - p.x, p.y - (top + sh * 0.45f)));
    });
    eng::PaintShape(t, lo, lo + eng::Vec2(sw, sh), yellow, [&](eng::Vec2 p) {
        return std::max(shield(p), std::max(p.x - cx, top + sh * 0.45f - p.y));
    });
    for (int k = 0; k < 2; ++k)
        eng::PaintRect(t, {lo.x + sw * (0.12f + 0.2f * k), top + sh * 0.45f}, {sw * 0.09f, sh * 0.45f}, red);
    eng::PaintRect(t, {cx - sw * 0.32f, top + sh * 0.16f}, {sw * 0.2f, sh * 0.16f}, yellow);
    eng::PaintCircle(t, {cx, top + sh * 0.45f}, sw * 0.13f, {0.10f, 0.25f, 0.65f, 1});
    // The crown.
    eng::PaintPolygon(t,
                      {{cx - sw * 0.5f, top - h * 0.01f},
                       {cx - sw * 0.55f, top - h * 0.1f},
                       {cx - sw * 0.2f, top - h * 0.06f},
                       {cx, top - h * 0.13f},
                       {cx + sw * 0.2f, top - h * 0.06f},
                       {cx + sw * 0.55f, top - h * 0.1f},
                       {cx + sw * 0.5f, top - h * 0.01f}},
                      {0.85f, 0.62f, 0.05f, 1});
    eng::PaintRect(t, {cx - sw * 0.5f, top - h * 0.035f}, {sw, h * 0.025f}, red);
}

void UnitedKingdom(eng::Texture& t, float w, float h) {
    const eng::Color blue{0.0f, 0.14f, 0.49f, 1}, red{0.78f, 0.06f, 0.18f, 1}, white = eng::Color::White();
    eng::FillRect(t, {0, 0}, {w, h}, blue);
    // Diagonals run past the corners so their ends are cut square by the picture's edge.
    float ex = w * 0.2f, ey = h * 0.2f;
    eng::Vec2 a{-ex, -ey}, b{w + ex, h + ey}, c{-ex, h + ey}, d{w + ex, -ey};
    eng::PaintLine(t, a, b, h * 0.2f, white, false);
    eng::PaintLine(t, c, d, h * 0.2f, white, false);
    // The red saltire is counterchanged: on each arm, seen from the centre, it lies on the same
    // turning side (below the diagonal in the upper hoist).
    float len = std::hypot(w, h), k = h * 0.033f;
    eng::Vec2 m{w * 0.5f, h * 0.5f};
    // `off` is perpendicular to the diagonal and has length len, so k / len scales it to k pixels.
    // With h = 100 the stripe is 6.6 wide and shifted by 3.3, which puts one of its edges on the
    // diagonal's middle.
    auto arm = [&](eng::Vec2 corner, eng::Vec2 off) {
        eng::PaintLine(t, corner + off * (k / len), m + off * (k / len), h * 0.066f, red, false);
    };
    arm(a, {-h, w});
    arm(b, {h, -w});
    arm(d, {-h, -w});
    arm(c, {h, w});
    // The upright cross goes on last and hides where the red arms meet. White is h / 3 wide and
    // red h / 5, leaving a white border of h / 15 on both sides.
    eng::FillRect(t, {w * 0.5f - h / 6, 0}, {h / 3, h}, white);
    eng::FillRect(t, {0, h / 3}, {w, h / 3}, white);
    eng::FillRect(t, {w * 0.5f - h / 10, 0}, {h / 5, h}, red);
    eng::FillRect(t, {0, h * 0.4f}, {w, h * 0.2f}, red);
}

void France(eng::Texture& t, float w, float h) {
    eng::FillRect(t, {0, 0}, {w / 3, h}, {0.0f, 0.14f, 0.58f, 1});
    eng::FillRect(t, {w / 3, 0}, {w / 3, h}, eng::Color::White());
    // The last stripe takes what is left of the width, so rounding in the thirds can't leave a gap
    // at the right edge.
    eng::FillRect(t, {w * 2 / 3, 0}, {w - w * 2 / 3, h}, {0.93f, 0.16f, 0.22f, 1});
}

void Portugal(eng::Texture& t, float w, float h) {
    const eng::Color green{0.0f, 0.40f, 0.0f, 1}, red{0.85f, 0.0f, 0.0f, 1}, yellow{1.0f, 0.85f, 0.0f, 1};
    const eng::Color blue{0.0f, 0.2f, 0.6f, 1}, white = eng::Color::White();
    eng::FillRect(t, {0, 0}, {w * 0.4f, h}, green);
    eng::FillRect(t, {w * 0.4f, 0}, {w * 0.6f, h}, red);
    // Armillary sphere and shield on the border of the two fields.
    eng::Vec2 c{w * 0.4f, h * 0.5f};
    float r = h * 0.3f;
    eng::PaintRing(t, c, r, r * 0.84f, yellow);
    eng::PaintLine(t, {c.x - r * 0.9f, c.y - r * 0.3f}, {c.x + r * 0.9f, c.y - r * 0.3f}, r * 0.12f, yellow);
    eng::PaintLine(t, {c.x - r * 0.9f, c.y + r * 0.3f}, {c.x + r * 0.9f, c.y + r * 0.3f}, r * 0.12f, yellow);
    eng::PaintLine(t, {c.x - r * 0.8f, c.y + r * 0.55f}, {c.x + r * 0.8f, c.y - r * 0.55f}, r * 0.12f,
                   yellow);
    float sw = r * 1.05f, sh = r * 1.2f;
    eng::Vec2 smin{c.x - sw * 0.5f, c.y - sh * 0.5f};
    eng::PaintRoundedRect(t, smin, {sw, sh}, sw * 0.45f, red);
    eng::PaintRoundedRect(t, smin + eng::Vec2(sw * 0.18f, sh * 0.16f), {sw * 0.64f, sh * 0.68f}, sw * 0.3f,
                          white);
    for (eng::Vec2 d : {eng::Vec2(0, -0.2f), eng::Vec2(-0.17f, 0), eng::Vec2(0, 0), eng::Vec2(0.17f, 0),
                        eng::Vec2(0, 0.2f)})
        eng::PaintRect(t, {c.x + d.x * sw - sw * 0.06f, c.y + d.y * sh - sw * 0.06f},
                       {sw * 0.12f, sw * 0.12f}, blue);
}

}  // namespace

struct FlagArt::Painted {
    std::shared_ptr<eng::Texture> sheet;
    std::vector<std::shared_ptr<eng::Sprite>> flags;
};

void FlagArt::PaintFlag(eng::Texture& t, int language) {
    float w = static_cast<float>(t.width()), h = static_cast<float>(t.height());
    switch (language) {
        case 0:
            Spain(t, w, h);
            break;
        case 1:
            UnitedKingdom(t, w, h);
            break;
        case 2:
            France(t, w, h);
            break;
        default:
            Portugal(t, w, h);
            break;
    }
    // A faint edge so a white field still reads on a white panel.
    eng::PaintShape(t, {0, 0}, {w, h}, {0, 0, 0, 0.25f}, [&](eng::Vec2 p) {
        float d = eng::RoundedBoxDistance(p, {0, 0}, {w, h}, 0);
        // Negative only within one pixel inside the border: d = -0.5 gives -0.5 and is painted, d
        // = -3 gives 2 and is left alone.
        return std::max(d, -d - 1.0f);
    });
}

const FlagArt::Painted& FlagArt::Paint() {
    static Painted p;
    if (p.sheet) return p;
    const char* names[kLanguages] = {"bandera_es", "bandera_en", "bandera_fr", "bandera_pt"};
    SpriteSheet sheet(kLanguages, 1, kWidth + 2 * kPad, kHeight + 2 * kPad, "banderas");
    for (int i = 0; i < kLanguages; ++i) {
        // A texture of its own cuts shapes that run past the flag, such as the British diagonals,
        // at its edge instead of letting them spill into the pad.
        eng::Texture one(kWidth, kHeight);
        PaintFlag(one, i);
        eng::Vec2 o = sheet.Origin(i);
        eng::CopyPixels(sheet.canvas(), one, static_cast<int>(o.x) + kPad, static_cast<int>(o.y) + kPad);
        // The sprite is the flag itself; the transparent pad keeps neighbours out of its mipmaps.
        auto s = sheet.MakeSprite(i, names[i]);
        float tw = static_cast<float>(sheet.canvas().width()),
              th = static_cast<float>(sheet.canvas().height());
        // Canvas rows count downwards but v counts upwards, so uvMin takes the flag's bottom edge.
        // In a canvas 108 high with the cell at 0, v runs from 1 - 104/108 = 0.037 to 1 - 4/108 =
        // 0.963.
        s->uvMin = {(o.x + kPad) / tw, 1.0f - (o.y + kPad + kHeight) / th};
        s->uvMax = {(o.x + kPad + kWidth) / tw, 1.0f - (o.y + kPad) / th};
        p.flags.push_back(s);
    }
    // Set last, since a non-null sheet is what tells later calls that the flags are ready.
    p.sheet = sheet.texture();
    return p;
}

std::shared_ptr<eng::Sprite> FlagArt::Get(int language) {
    assert(language >= 0 && language < kLanguages);
    return Paint().flags[language];
}

const std::vector<std::shared_ptr<eng::Sprite>>& FlagArt::All() {
    return Paint().flags;
}

const std::shared_ptr<eng::Texture>& FlagArt::Sheet() {
    return Paint().sheet;
}

}  // namespace pictures
