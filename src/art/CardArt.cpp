/*
 * Builds the textures, sprites and ball meshes for a set of numbered cards. Get creates a set on
 * first request and runs Paint, which allocates the textures, cuts the sprites and gives
 * PictureCache a callback into PaintCards. PaintCards prepares one background per colour, copies
 * it into each card's cell, then paints figure, number and caption on top. A card's cell, colour,
 * emblem and caption row all follow from its number.
 */
#include "art/CardArt.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <map>
#include <sstream>

#include "art/BallMesh.h"
#include "art/CardCaptions.h"
#include "art/Emblem.h"
#include "art/LookColours.h"
#include "art/PictureCache.h"
#include "art/SpriteSheet.h"
#include "platform/render/Painter.h"

namespace pictures {

namespace {

// ColourIndex takes its result modulo 10, so the palette's length and that divisor must change
// together.
constexpr eng::Color kPalette[10] = {
    {0.86f, 0.16f, 0.18f, 1}, {0.95f, 0.50f, 0.08f, 1}, {0.93f, 0.72f, 0.05f, 1}, {0.18f, 0.62f, 0.22f, 1},
    {0.05f, 0.60f, 0.60f, 1}, {0.12f, 0.40f, 0.85f, 1}, {0.30f, 0.22f, 0.70f, 1}, {0.60f, 0.20f, 0.70f, 1},
    {0.92f, 0.32f, 0.60f, 1}, {0.55f, 0.32f, 0.16f, 1}};

constexpr eng::Color kGold{0.86f, 0.66f, 0.20f, 1};
constexpr eng::Color kGoldDark{0.55f, 0.37f, 0.07f, 1};

int KindOf(int card, bool gold) {
    return (card * 5 + (gold ? 3 : 0)) % Emblem::kKinds;
}
// Since 3 and 10 share no factor, ten consecutive cards get ten different colours. Normal card 4
// gives 12 % 10 = 2, and gold card 4 gives 3.
int ColourIndex(int card, bool gold) {
    return (card * 3 + (gold ? 1 : 0)) % 10;
}

// Over t from 0 to 1 the cosine runs one and a half turns: lightest at 0, plain kGold at 1/3,
// lightest at 2/3 and kGold again at 1.
eng::Color GoldAt(float t) {
    // A sheen across the frame: light, deep, light.
    float s = 0.5f + 0.5f * std::cos(t * 2 * eng::kPi * 1.5f);
    return eng::Mix(kGold, kGoldLight, s * 0.8f);
}

const eng::Vec2 kCaptionBox{100, 42};
const eng::Vec2 kPanelMin{12, 12};
const eng::Vec2 kPanelSize{CardArt::kPictureWidth - 24, 88};
const eng::Vec2 kBadge{21, 21};
constexpr int kCaptionMax = 18;

}  // namespace

const CardArt& CardArt::Get(bool gold) {
    static std::unique_ptr<CardArt> sets[2];
    auto& p = sets[gold ? 1 : 0];
    if (!p) {
        // The constructor is private, so std::make_unique could not call it. The set stays at this
        // address until the program ends, which the callback capturing `this` in Paint relies on.
        p.reset(new CardArt(gold));
        p->Paint();
    }
    return *p;
}

int CardArt::count() const {
    return gold_ ? CardCaptions::kGoldCards : CardCaptions::kNormalCards;
}

// The first grid's 64 cells take 63 cards; the second's 40 cells take the remaining 37 normal or
// 38 gold ones.
AtlasGrid CardArt::BallGrid(int atlas) {
    return atlas == 0 ? AtlasGrid{8, 8, 128} : AtlasGrid{8, 5, 128};
}

std::shared_ptr<eng::Mesh> CardArt::BallMesh(int card, float radius, int detail, eng::Quat turn) {
    // The gold count is the larger, so it bounds both sets. Card 64 maps to atlas 1, cell 0.
    assert(card >= 1 && card <= CardCaptions::kGoldCards);
    return pictures::BallMesh::Get(BallGrid(AtlasOf(card)), CellOf(card), radius, detail, turn);
}

std::string CardArt::CaptionLines(const std::string& caption, int size, float width) {
    std::vector<std::string> words;
    std::istringstream in(caption);
    for (std::string w; in >> w;) words.push_back(w);
    auto join = [&](std::size_t from, std::size_t to) {
        std::string s;
        for (std::size_t i = from; i < to; ++i) s += (i > from ? " " : "") + words[i];
        return s;
    };
    auto inkWidth = [&](const std::string& s) {
        eng::Vec2 ink;
        // Text that can't be measured counts as width 0 and so as fitting, which leaves the
        // caption on one line.
        return eng::MeasureTextInk(s, size, true, &ink) ? ink.x : 0.0f;
    };
    if (words.size() <= 1 || inkWidth(caption) <= width) return caption;
    // Two lines as even as they come; three when a half is still too wide.
    std::string best;
    float bestWidth = 1e9f;
    for (std::size_t k = 1; k < words.size(); ++k) {
        std::string a = join(0, k), b = join(k, words.size());
        float w = std::max(inkWidth(a), inkWidth(b));
        // The strict comparison keeps the earliest split when two are equally wide.
        if (w < bestWidth) bestWidth = w, best = a + "\n" + b;
    }
    if (bestWidth <= width || words.size() < 3) return best;
    for (std::size_t i = 1; i + 1 < words.size(); ++i)
        for (std::size_t k = i + 1; k < words.size(); ++k) {
            std::string a = join(0, i), b = join(i, k), c = join(k, words.size());
            float w = std::max({inkWidth(a), inkWidth(b), inkWidth(c)});
            // bestWidth still holds the two-line result, so three lines win only by being
            // narrower. Four words give three candidates: breaks after words 1 and 2, 1 and 3, or
            // 2 and 3. The winner may still exceed `width`; PaintPictureFront then tries a smaller
            // size.
            if (w < bestWidth) bestWidth = w, best = a + "\n" + b + "\n" + c;
        }
    return best;
}

void CardArt::Paint() {
    const int n = count();
    // The row count rounds up: 100 cards need 10 rows, 101 need 11.
    SpriteSheet sheet(kSheetColumns, (n + kSheetColumns - 1) / kSheetColumns, kPictureWidth, kPictureHeight,
                      gold_ ? "img_cartasOro" : "img_cartas");
    for (int atlas = 0; atlas < 2; ++atlas)
        atlas_[atlas] = std::make_shared<eng::Texture>(
            BallGrid(atlas).width(), BallGrid(atlas).height(),
            std::string(atlas == 0 ? "textu63" : "textu75") + (gold_ ? "Oro" : ""));
    // The extra entry lets the card number serve as the index, with entry 0 left null.
    pictures_.assign(n + 1, nullptr);
    for (int card = 1; card <= n; ++card)
        pictures_[card] = sheet.MakeSprite(card - 1, (gold_ ? "cartaOro" : "carta") + std::to_string(card));
    sheet_ = sheet.texture();
    // The order of this list is the order of `t` in the callback: sheet, first atlas, second
    // atlas.
    PictureCache::Provide({sheet_, atlas_[0], atlas_[1]}, [this](const std::vector<eng::Texture*>& t) {
        PaintCards(*t[0], {t[1], t[2]});
    });
}

void CardArt::PaintCards(eng::Texture& pictures, std::array<eng::Texture*, 2> atlases) const {
    const int n = count();
    const AtlasGrid grids[2] = {BallGrid(0), BallGrid(1)};
    // Cards of one colour share everything but their figure, number and caption: painted once.
    const int cell = grids[0].cellSize;
    // Keyed by palette index, so at most ten pairs are painted, however many cards there are.
    std::map<int, std::pair<std::unique_ptr<eng::Texture>, std::unique_ptr<eng::Texture>>> backs;
    for (int card = 1; card <= n; ++card) {
        int colour = ColourIndex(card, gold_);
        auto it = backs.find(colour);
        if (it == backs.end()) {
            auto picture = std::make_unique<eng::Texture>(kPictureWidth, kPictureHeight);
            auto ball = std::make_unique<eng::Texture>(cell, cell);
            PaintPictureBack(*picture, kPalette[colour]);
            PaintBallBack(*ball, kPalette[colour]);
            it = backs.emplace(colour, std::make_pair(std::move(picture), std::move(ball))).first;
        }
        // Card 23 lands in column 2, row 2, at pixel (256, 320). This must agree with the sprite
        // index card - 1 used in Paint.
        const eng::Vec2 o{static_cast<float>((card - 1) % kSheetColumns * kPictureWidth),
                          static_cast<float>((card - 1) / kSheetColumns * kPictureHeight)};
        // The copy comes first because it would overwrite a figure or caption already painted in
        // the cell.
        eng::CopyPixels(pictures, *it->second.first, static_cast<int>(o.x), static_cast<int>(o.y));
        PaintPictureFront(pictures, o, card);

        const AtlasGrid& g = grids[AtlasOf(card)];
        eng::Vec2 bo = g.Origin(CellOf(card));
        eng::Texture& atlas = *atlases[AtlasOf(card)];
        eng::CopyPixels(atlas, *it->second.second, static_cast<int>(bo.x), static_cast<int>(bo.y));
        PaintBallFront(atlas, g.Centre(CellOf(card)), cell * 0.5f, card);
    }
}

void CardArt::PaintPictureBack(eng::Texture& t, eng::Color colour) const {
    const float w = kPictureWidth, h = kPictureHeight;
    const eng::Vec2 o{0, 0};
    // Frame, paper, picture panel.
    eng::Vec2 fmin = o + eng::Vec2(2, 2), fsize{w - 4, h - 4};
    if (gold_) {
        // The average of the x and y fractions makes the sheen run diagonally, from 0 at the top
        // left to 1 at the bottom right.
        eng::PaintRoundedRectWith(t, fmin, fsize, 12, [&](float x, float y) {
            return GoldAt(((x - o.x) / w + (y - o.y) / h) * 0.5f);
        });
        eng::PaintRoundedRect(t, o + eng::Vec2(6.5f, 6.5f), {w - 13, h - 13}, 8.5f, kGoldDark);
        eng::PaintRoundedRect(t, o + eng::Vec2(8, 8), {w - 16, h - 16}, 7, kGoldPaper);
    } else {
        eng::PaintRoundedRect(t, fmin, fsize, 12, kFrame);
        eng::PaintRoundedRect(t, o + eng::Vec2(7, 7), {w - 14, h - 14}, 7, kPaper);
    }
    eng::Vec2 pmin = o + kPanelMin, pc = pmin + kPanelSize * 0.5f;
    eng::Color back = gold_ ? eng::Mix(colour, eng::Color::Black(), 0.45f) : eng::Mix(colour, kPaper, 0.78f);
    eng::Color ray = gold_ ? eng::WithAlpha(kGoldLight, 0.28f) : eng::WithAlpha(eng::Color::White(), 0.55f);
    // The ray's transparency is mixed in beforehand, so the panel is painted in a single pass with
    // two opaque colours.
    eng::Color litBack = eng::Mix(back, eng::WithAlpha(ray, 1), ray.a);
    // Rays from the middle of the panel.
    eng::PaintRoundedRectWith(t, pmin, kPanelSize, 6, [&](float x, float y) {
        float a = std::atan2(y - pc.y, x - pc.x);
        // The angle becomes a sector from 0 to 15, each 22.5 degrees wide, and even sectors are
        // lit. An angle of exactly pi gives 16, also even, so it matches sector 0, which begins on
        // that same line.
        return static_cast<int>(std::floor((a + eng::kPi) / (2 * eng::kPi) * 16)) % 2 == 0 ? litBack : back;
    });
    // A soft shadow under the figure.
    eng::PaintCircle(t, pc + eng::Vec2(0, 3), 33, {0, 0, 0, 0.10f});
    // The number badge in the corner.
    if (gold_) {
        eng::PaintCircle(t, kBadge, 12.5f, kGoldDark);
        eng::PaintCircle(t, kBadge, 11, kGoldLight);
    } else {
        eng::PaintCircle(t, kBadge, 12.5f, kPaper);
        eng::PaintCircle(t, kBadge, 11, kFrame);
    }
}

void CardArt::PaintPictureFront(eng::Texture& t, eng::Vec2 o, int card) const {
    const float w = kPictureWidth, h = kPictureHeight;
    eng::Color colour = kPalette[ColourIndex(card, gold_)];
    eng::Color main = gold_ ? kGoldLight : colour;
    eng::Color accent = gold_ ? colour : eng::Mix(colour, eng::Color::White(), 0.6f);
    Emblem::Paint(t, KindOf(card, gold_), o + kPanelMin + kPanelSize * 0.5f, 30, main, accent);

    std::string num = std::to_string(card);
    // Fitted once to a sample string, so numbers with the same digit count share one size; single
    // digits use the two-digit size.
    static const int badge2 = eng::FitTextInk("88", {16, 11}, 16, true);
    static const int badge3 = eng::FitTextInk("100", {18, 9}, 16, true);
    eng::PaintTextInk(t, num, num.size() >= 3 ? badge3 : badge2, gold_ ? kGoldInk : eng::Color::White(),
                      o + kBadge, true);

    // Caption under the picture.
    const std::string& caption = CardCaptions::Of(gold_)[card];
    int size = kCaptionMax;
    std::string lines;
    // Tries 18, 16, 14, 12 and 10, wrapping afresh each time because smaller text may break
    // elsewhere. Size 10 is accepted even if the text overflows, so the loop always ends.
    for (;; size -= 2) {
        lines = CaptionLines(caption, size, kCaptionBox.x);
        eng::Vec2 ink;
        if (size <= 10 || !eng::MeasureTextInk(lines, size, true, &ink) ||
            (ink.x <= kCaptionBox.x && ink.y <= kCaptionBox.y))
            break;
    }
    // The panel ends at y = 100 and the caption area at 152, so the text is centred on y = 126.
    float top = kPanelMin.y + kPanelSize.y;
    eng::PaintTextInk(t, lines, size, gold_ ? kGoldInk : kCaptionInk,
                      o + eng::Vec2(w * 0.5f, top + (h - 8 - top) * 0.5f), true);
}

void CardArt::PaintBallBack(eng::Texture& t, eng::Color colour) const {
    const float size = static_cast<float>(t.width()), half = size * 0.5f;
    const eng::Vec2 c{half, half};
    float r = BallMesh::kPrintRadius * half;
    if (gold_) {
        eng::FillRectWith(t, {0, 0}, {size, size}, [&](float, float y) { return GoldAt(y / size); });
        eng::PaintCircle(t, c, r, kGoldPaper);
        eng::PaintRing(t, c, r + 1.5f, r - 1.5f, kGoldDark);
    } else {
        t.Fill(colour);
        eng::PaintCircle(t, c, r, eng::Color::White());
        eng::PaintRing(t, c, r + 1.2f, r - 1.0f, eng::Mix(colour, eng::Color::Black(), 0.25f));
    }
}

void CardArt::PaintBallFront(eng::Texture& t, eng::Vec2 c, float half, int card) const {
    float r = BallMesh::kPrintRadius * half;
    eng::Color colour = kPalette[ColourIndex(card, gold_)];
    Emblem::Paint(t, KindOf(card, gold_), c + eng::Vec2(0, -r * 0.36f), r * 0.42f, colour,
                  gold_ ? kGoldDark : eng::Mix(colour, eng::Color::White(), 0.6f));
    // These statics keep the sizes from the first call, for both sets. They hold because
    // PaintCards passes the same `half`, 64, for every card.
    static const int size2 = eng::FitTextInk("88", {r * 0.95f, r * 0.5f}, 40, true);
    static const int size3 = eng::FitTextInk("100", {r * 1.2f, r * 0.45f}, 40, true);
    std::string num = std::to_string(card);
    eng::PaintTextInk(t, num, num.size() >= 3 ? size3 : size2, gold_ ? kGoldInk : kCaptionInk,
                      c + eng::Vec2(0, r * 0.42f), true);
}

}  // namespace pictures
