/*
 * Paints the pictures of a house advert in code: a card, a banner strip, a close button and a ring
 * to go round it. The card and banner are laid out for a reference height and scaled by the
 * texture's real one, and their layers go from back to front, so the order of the calls decides
 * what covers what. House gives out the finished set. It gets it from Paint, which builds the
 * sprites once and keeps them, while each texture is handed to PictureCache together with the
 * function that paints it.
 */
#include "art/AdArt.h"

#include "art/PictureCache.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Painter.h"

#ifndef BOMBO_OTHER_APP_URL
// Used only when the build does not define an address of its own.
#define BOMBO_OTHER_APP_URL ""
#endif

namespace pictures {

namespace {

using eng::Color;
using eng::Vec2;

constexpr Color kNight{0.07f, 0.04f, 0.18f, 1};
constexpr Color kPlum{0.30f, 0.07f, 0.40f, 1};
constexpr Color kCyan{0.30f, 0.88f, 1.0f, 1};
constexpr Color kMagenta{1.0f, 0.32f, 0.78f, 1};
constexpr Color kGold{1.0f, 0.80f, 0.22f, 1};
constexpr Color kOrange{1.0f, 0.56f, 0.16f, 1};
constexpr Color kInk{0.12f, 0.06f, 0.20f, 1};
constexpr Color kWhite = Color::White();

constexpr const char* kName = "VORNEX";
constexpr const char* kTagline = "The new game from the maker of this app";

// Text whose ink starts at `left`, centred on `midY`; the size that fits `box`, up to maxSize.
float TextFrom(eng::Texture& t, const char* s, float left, float midY, Vec2 box, int maxSize, Color c,
               bool bold) {
    // The painter centres ink on a point, so the centre is put half the ink's width past `left`:
    // ink 60 wide from 100 is centred at 130. The width is returned so a caller can place what
    // follows; text that cannot be measured is not painted and returns 0.
    int size = eng::FitTextInk(s, box, maxSize, bold);
    Vec2 ink;
    if (!eng::MeasureTextInk(s, size, bold, &ink)) return 0;
    eng::PaintTextInk(t, s, size, c, {left + ink.x * 0.5f, midY}, bold);
    return ink.x;
}

// The sister game's mark: a vortex of arcs turning in on a bright core.
void Vortex(eng::Texture& t, Vec2 c, float radius, int rings, float alpha) {
    // The glow fades with the square of the distance left to its rim: 0.35 of `alpha` at the
    // centre, about 0.09 halfway and 0 at the edge, so no outline shows.
    eng::PaintCircleWith(t, c, radius * 1.15f, [&](float x, float y) {
        float d = std::hypot(x - c.x, y - c.y) / (radius * 1.15f);
        return eng::WithAlpha(eng::Mix(kMagenta, kPlum, d), 0.35f * alpha * (1 - d) * (1 - d));
    });
    float core = radius * 0.2f;
    // The rings share the space between core and radius equally, so the last one ends exactly at
    // `radius`: 300 with 9 rings gives a core of 60 and steps of about 26.7.
    float step = (radius - core) / rings;
    for (int i = 0; i < rings; ++i) {
        // Runs from 0 at the innermost ring to 1 at the outermost; a single ring takes 0 rather
        // than dividing by zero.
        float k = rings > 1 ? static_cast<float>(i) / (rings - 1) : 0;
        float outer = core + step * (i + 1);
        float width = std::max(2.0f, step * (0.62f - 0.2f * k));
        float from = 35.0f * i + 10;
        // Each ring starts 35 degrees further on but the arcs shorten from 250 to 160 degrees.
        // With 9 rings their ends therefore advance 35 - 11.25 = 23.75 degrees a ring, which makes
        // separate arcs read as a spiral.
        float span = 250 - 90 * k;
        eng::PaintArc(t, c, outer, outer - width, from, from + span,
                      eng::WithAlpha(eng::Mix(kCyan, kMagenta, k), alpha * (0.95f - 0.45f * k)));
        // A bright head at the end each arc runs into.
        eng::PaintCircle(t, eng::PointOnCircle(c, outer - width * 0.5f, from + span), width * 0.55f,
                         eng::WithAlpha(eng::Mix(kWhite, kCyan, k), alpha * (0.95f - 0.4f * k)));
    }
    eng::PaintCircleWith(t, c, core * 1.25f, [&](float x, float y) {
        float d = std::hypot(x - c.x, y - c.y) / (core * 1.25f);
        // Full strength out to 0.6 of the disc, then down to 0.6 of `alpha` at its rim, so the
        // core keeps a solid middle.
        return eng::WithAlpha(eng::Mix(kWhite, kCyan, d), alpha * std::min(1.0f, 1.6f - d));
    });
}

void Sparkle(eng::Texture& t, Vec2 c, float r, float alpha) {
    eng::PaintPolygon(t, eng::StarPoints(c, 4, r, r * 0.22f, 90), eng::WithAlpha(kWhite, alpha));
}

// A pill-shaped call to action with a soft shadow.
void Pill(eng::Texture& t, Vec2 min, Vec2 size, const char* label, int maxText) {
    // Half the height as corner radius turns both ends into half circles.
    float r = size.y * 0.5f;
    eng::PaintRoundedRect(t, min + Vec2(0, size.y * 0.08f), size, r, {0, 0, 0, 0.35f});
    eng::PaintRoundedRectWith(t, min, size, r, [&](float, float y) {
        return eng::Mix(kGold, kOrange, std::clamp((y - min.y) / size.y, 0.0f, 1.0f));
    });
    eng::PaintRoundedRect(t, min + Vec2(r * 0.5f, size.y * 0.1f), {size.x - r, size.y * 0.3f}, r * 0.3f,
                          {1, 1, 1, 0.25f});
    // The label keeps to the straight part between the round ends, so the pill must be wider than
    // it is high: 330 by 96 leaves 234 for the text.
    int text = eng::FitTextInk(label, {size.x - 2 * r, size.y * 0.46f}, maxText, true);
    eng::PaintTextInk(t, label, text, kInk, min + size * 0.5f, true);
}

// The small tag that marks an advert as one.
void AdTag(eng::Texture& t, Vec2 min, float height) {
    Vec2 size{height * 1.7f, height};
    eng::PaintRoundedRect(t, min, size, height * 0.3f, {1, 1, 1, 0.18f});
    eng::PaintTextInk(t, "AD", static_cast<int>(height * 0.55f), {1, 1, 1, 0.85f}, min + size * 0.5f, true);
}

}  // namespace

void AdArt::PaintCard(eng::Texture& t) {
    const float w = static_cast<float>(t.width()), h = static_cast<float>(t.height());
    // Sizes follow the height alone, so a card 360 high halves them all. A different width only
    // moves the right-hand and proportional items; it does not stretch the lettering.
    const float u = h / 720.0f;  // laid out for 1280 x 720
    t.Fill({0, 0, 0, 0});
    const float corner = 36 * u;
    eng::PaintRoundedRectWith(t, {0, 0}, {w, h}, corner, [&](float x, float y) {
        // Grows from 0 at the top left to 1 at the bottom right; squaring it keeps the dark colour
        // longer, with only a quarter of the plum at the centre.
        float k = std::clamp((x / w) * 0.55f + (y / h) * 0.45f, 0.0f, 1.0f);
        return eng::Mix(kNight, kPlum, k * k);
    });

    // The vortex on the right, with a few sparkles round it.
    const Vec2 eye{w - 330 * u, h * 0.52f};
    Vortex(t, eye, 300 * u, 9, 1.0f);
    // Positions are fractions of the picture, while radii are in layout units and still need `u`.
    const struct {
        float x, y, r, a;
    } sparkles[] = {{0.57f, 0.16f, 14, 0.8f}, {0.93f, 0.84f, 18, 0.7f}, {0.62f, 0.86f, 9, 0.6f},
                    {0.95f, 0.22f, 8, 0.5f},  {0.46f, 0.70f, 7, 0.45f}, {0.40f, 0.12f, 6, 0.4f}};
    for (const auto& s : sparkles) Sparkle(t, {w * s.x, h * s.y}, s.r * u, s.a);

    // The words on the left.
    const float left = 96 * u;
    AdTag(t, {28 * u, 26 * u}, 34 * u);
    Vec2 pill{left, 150 * u}, pillSize{250 * u, 54 * u};
    eng::PaintRoundedRect(t, pill, pillSize, pillSize.y * 0.5f, eng::WithAlpha(kCyan, 0.2f));
    eng::PaintTextInk(t, "NEW GAME", eng::FitTextInk("NEW GAME", {pillSize.x - 48 * u, 26 * u}, 40, true),
                      kCyan, pill + pillSize * 0.5f, true);
    // The name with a faint drop of shadow so it stands off the gradient.
    Vec2 nameBox{600 * u, 140 * u};
    // The shadow is given the same box and largest size as the name, so both fit to the same
    // letters; it must be painted first to lie beneath.
    TextFrom(t, kName, left + 5 * u, 312 * u + 6 * u, nameBox, 200, {0, 0, 0, 0.35f}, true);
    TextFrom(t, kName, left, 312 * u, nameBox, 200, kWhite, true);
    eng::PaintRoundedRect(t, {left, 396 * u}, {120 * u, 8 * u}, 4 * u, kMagenta);
    TextFrom(t, kTagline, left, 452 * u, {600 * u, 40 * u}, 40, {0.88f, 0.84f, 1.0f, 1}, false);
    Pill(t, {left, 530 * u}, {330 * u, 96 * u}, "PLAY FREE", 44);

    // A thin light edge.
    eng::PaintShape(t, {0, 0}, {w, h}, {1, 1, 1, 0.22f}, [&](Vec2 p) {
        // The result is negative only within 2.5 units inside the rounded edge. A point 1 unit in
        // gives max(-1, -1.5) = -1 and is painted, one 4 units in gives max(-4, 1.5) = 1.5 and is
        // not.
        float d = eng::RoundedBoxDistance(p, {0, 0}, {w, h}, corner);
        return std::max(d, -d - 2.5f * u);
    });
}

void AdArt::PaintBanner(eng::Texture& t) {
    const float w = static_cast<float>(t.width()), h = static_cast<float>(t.height());
    const float u = h / 80.0f;  // laid out for 1280 x 80
    t.Fill(kNight);
    eng::FillRectWith(t, {0, 0}, {w, h}, [&](float x, float) {
        // Night at both ends, so the strip beside the picture continues it.
        float k = 1 - std::fabs(x / w * 2 - 1);
        // `k` is 0 at both ends and 1 in the middle; a quarter of the way along it is 0.5, which
        // mixes in 17.5% plum.
        return eng::Mix(kNight, kPlum, 0.7f * k * k);
    });
    AdTag(t, {12 * u, h * 0.5f - 13 * u}, 26 * u);
    Vortex(t, {96 * u, h * 0.5f}, 33 * u, 4, 1.0f);
    float x = 146 * u;
    // `x` is a cursor moved on by the width of the ink just painted, so the name, dot and tagline
    // have to be painted in this order.
    x += TextFrom(t, kName, x, h * 0.5f, {220 * u, 40 * u}, 48, kWhite, true);
    x += 22 * u;
    eng::PaintCircle(t, {x, h * 0.5f}, 4 * u, kMagenta);
    x += 22 * u;
    x += TextFrom(t, kTagline, x, h * 0.5f, {640 * u, 28 * u}, 30, {0.88f, 0.84f, 1.0f, 1}, false);
    // The pill is 180 units wide, which leaves a margin of 20 at the right.
    const float pill = w - 200 * u;
    // Sparkles in the gap before the call to action, clear of the words.
    if (pill - x > 48 * u) {
        float mid = (x + pill) * 0.5f;
        Sparkle(t, {mid - 6 * u, h * 0.3f}, 7 * u, 0.6f);
        Sparkle(t, {mid + 8 * u, h * 0.7f}, 5 * u, 0.45f);
    }
    Pill(t, {pill, 14 * u}, {180 * u, 52 * u}, "PLAY", 28);
}

void AdArt::PaintClose(eng::Texture& t) {
    // Measuring by the shorter side keeps the button round and whole on a texture that is not
    // square; even the lowered shadow reaches only 0.46 of it from the centre.
    const float s = static_cast<float>(std::min(t.width(), t.height()));
    const Vec2 c{t.width() * 0.5f, t.height() * 0.5f};
    t.Fill({0, 0, 0, 0});
    eng::PaintCircle(t, c + Vec2(0, s * 0.03f), s * 0.43f, {0, 0, 0, 0.3f});
    eng::PaintCircle(t, c, s * 0.42f, {0.06f, 0.04f, 0.14f, 0.88f});
    eng::PaintRing(t, c, s * 0.42f, s * 0.39f, {1, 1, 1, 0.85f});
    float a = s * 0.14f, stroke = s * 0.075f;
    eng::PaintLine(t, c + Vec2(-a, -a), c + Vec2(a, a), stroke, kWhite);
    eng::PaintLine(t, c + Vec2(-a, a), c + Vec2(a, -a), stroke, kWhite);
}

void AdArt::PaintCloseRing(eng::Texture& t) {
    const float s = static_cast<float>(std::min(t.width(), t.height()));
    t.Fill({0, 0, 0, 0});
    // The inner edge, at 0.44, lies outside the close button's rim at 0.42, so the ring surrounds
    // the button when both share a centre and size.
    eng::PaintRing(t, {t.width() * 0.5f, t.height() * 0.5f}, s * 0.49f, s * 0.44f, kGold);
}

struct AdArt::Painted {
    std::shared_ptr<eng::Sprite> card, banner, close, ring;
};

namespace {

// The lambda keeps its own copy of the function pointer, so it does not depend on this call's
// locals. The list given to the cache holds one texture, hence index 0, and the sprite shares
// ownership of that texture.
std::shared_ptr<eng::Sprite> Picture(int w, int h, const char* name, void (*paint)(eng::Texture&)) {
    auto tex = std::make_shared<eng::Texture>(w, h, name);
    PictureCache::Provide({tex}, [paint](const std::vector<eng::Texture*>& t) { paint(*t[0]); });
    auto s = std::make_shared<eng::Sprite>();
    s->texture = tex;
    s->name = name;
    return s;
}

}  // namespace

const AdArt::Painted& AdArt::Paint() {
    static Painted p;
    // The card doubles as the sign that the set is built, so later calls return the same sprites.
    if (p.card) return p;
    p.card = Picture(kCardWidth, kCardHeight, "anuncioTarjeta", &AdArt::PaintCard);
    p.banner = Picture(kBannerWidth, kBannerHeight, "anuncioBanner", &AdArt::PaintBanner);
    p.close = Picture(kCloseSize, kCloseSize, "anuncioCerrar", &AdArt::PaintClose);
    p.ring = Picture(kCloseSize, kCloseSize, "anuncioAnillo", &AdArt::PaintCloseRing);
    return p;
}

eng::HouseArt AdArt::House() {
    const Painted& p = Paint();
    eng::HouseArt art;
    art.interstitial = p.card;
    art.banner = p.banner;
    art.close = p.close;
    art.closeRing = p.ring;
    art.backdrop = {0.03f, 0.02f, 0.08f, 0.94f};
    // Has to stay the colour PaintBanner reaches at its two ends, or a seam would show where the
    // strip meets the picture.
    art.bannerBackdrop = kNight;
    art.address = BOMBO_OTHER_APP_URL;
    return art;
}

}  // namespace pictures
