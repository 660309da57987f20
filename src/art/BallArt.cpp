/*
 * Builds and paints the two ball sets in three looks. Get makes a set on first use; Prepare then
 * creates its textures and sprites and hands PictureCache a callback for each look. When that
 * callback runs, PaintLook lays a blank face for each ball into the atlas and the board sheet,
 * from WoodFaces or PlainFaces, then the label on both, then BallShade on the board picture alone.
 */
#include "art/BallArt.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "art/BallMesh.h"
#include "art/BallShade.h"
#include "art/LookColours.h"
#include "art/PictureCache.h"
#include "art/SpriteSheet.h"
#include "art/WoodGrain.h"
#include "platform/render/Painter.h"

namespace pictures {

namespace {

// Blue, red, white, green and yellow by the card's columns; purple beyond 75.
constexpr eng::Color kBands[6] = {{0.10f, 0.36f, 0.85f, 1}, {0.88f, 0.13f, 0.14f, 1},
                                  {0.95f, 0.95f, 0.93f, 1}, {0.10f, 0.64f, 0.25f, 1},
                                  {1.00f, 0.80f, 0.08f, 1}, {0.52f, 0.22f, 0.72f, 1}};

const char* const kLetterNames[BallArt::kLetters] = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                                     "J", "K", "L", "M", "N", "Ñ", "O", "P", "Q",
                                                     "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};

constexpr eng::Color kCustomRing{0.80f, 0.80f, 0.82f, 1};
constexpr eng::Color kScorch{0.40f, 0.20f, 0.07f, 0.3f};

eng::Color Darker(eng::Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// The ink size of a label on a print of radius r: one size per kind of label so a set looks even.
int LabelSize(const std::string& label, float r) {
    // A label is sized by the widest of its kind: 7 by W, 42 by 88, 100 by itself. Ñ is tested
    // first because in UTF-8 it takes two bytes, so the size test would take it for a two-digit
    // number.
    std::string widest = label == "Ñ" ? "Ñ" : label.size() >= 3 ? "100" : label.size() == 2 ? "88" : "W";
    static std::map<std::pair<std::string, float>, int> sizes;
    auto key = std::make_pair(widest, r);
    auto it = sizes.find(key);
    if (it != sizes.end()) return it->second;
    // Half the box's diagonal is about 0.96 r for three digits and 0.94 r for the rest, so a label
    // that fits its box also stays within the round print.
    eng::Vec2 box = widest == "100" ? eng::Vec2(r * 1.7f, r * 0.9f) : eng::Vec2(r * 1.55f, r * 1.05f);
    return sizes[key] = eng::FitTextInk(widest, box, 64, true);
}

// The printed disc (or burnt ring) the label goes on, centred on c.
void PaintPrint(eng::Texture& t, eng::Vec2 c, float r, Look look, eng::Color ball) {
    // Custom gets a ring alone, since its face is already white from BallColour. The rings
    // straddle the radius r and so cover the edge of any disc beneath.
    switch (look) {
        case Look::Color:
            eng::PaintCircle(t, c, r, eng::Color::White());
            eng::PaintRing(t, c, r + 1.2f, r - 1.0f, Darker(ball, 0.78f));
            break;
        case Look::Wood:
            eng::PaintCircle(t, c, r - 1.0f, eng::WithAlpha(kPlaned, kPlanedAlpha));
            eng::PaintRing(t, c, r + 1.5f, r - 1.5f, eng::WithAlpha(WoodGrain::kBurnt, 0.7f));
            break;
        case Look::Custom:
            eng::PaintRing(t, c, r + 1.0f, r - 1.0f, kCustomRing);
            break;
    }
}

// The number or letter on a print of radius r centred on c; wood is burnt in, with a scorch.
void PaintLabel(eng::Texture& t, eng::Vec2 c, float r, const std::string& label, bool underline, Look look) {
    eng::Color ink = look == Look::Wood     ? WoodGrain::kBurnt
                     : look == Look::Custom ? kCustomInk
                                            : BallArt::kInk;
    int size = LabelSize(label, r);
    // Four faint copies, each 1.6 pixels out on a diagonal, go on before the ink so that the label
    // itself stays on top.
    if (look == Look::Wood)
        for (int k = 0; k < 4; ++k) {
            eng::Vec2 o = eng::PointOnCircle({0, 0}, 1.6f, 45.0f + 90.0f * k);
            eng::PaintTextInk(t, label, size, kScorch, c + o, true);
        }
    eng::PaintTextInk(t, label, size, ink, c, true);
    if (underline) {
        eng::Vec2 m;
        // The line is as wide as the measured ink and sits 0.12 r below its lower edge; if
        // measuring fails, none is drawn.
        if (eng::MeasureTextInk(label, size, true, &m)) {
            float y = c.y + m.y * 0.5f + r * 0.12f;
            eng::PaintLine(t, {c.x - m.x * 0.5f, y}, {c.x + m.x * 0.5f, y}, r * 0.08f, ink, false);
        }
    }
}

eng::Color BallColour(BallSet set, int ball, Look look) {
    if (look == Look::Custom) return eng::Color::White();
    return set == BallSet::Numbers ? BallArt::BandColor(ball) : BallArt::LetterColor(ball);
}

const char* LookName(Look look) {
    return look == Look::Color ? "color" : look == Look::Wood ? "madera" : "custom";
}

// Sizes every face of a set shares. Board pictures use the balls' print size: one glyph size
// for both.
struct Prints {
    // For a 128 pixel cell mid is 64, printR about 39.7 and pictureR about 61.5. One centre serves
    // both the atlas cell and the board picture only because kPictureSize equals the grid's
    // cellSize; change them together.
    explicit Prints(int cell)
        : mid(cell * 0.5f, cell * 0.5f),
          printR(BallMesh::kPrintRadius * cell * 0.5f),
          pictureR(printR / 0.645f) {}
    eng::Vec2 mid;
    float printR, pictureR;
};

// Colour and custom faces look the same but for their labels: each colour painted once, copied
// per ball.
class PlainFaces {
public:
    PlainFaces(Look look, int cell, const Prints& p) : look_(look), cell_(cell), p_(p) {}
    void Paint(eng::Texture& atlas, eng::Vec2 o, eng::Texture& pic, eng::Vec2 po, eng::Color colour) {
        const Faces& f = For(colour);
        eng::CopyPixels(atlas, *f.face, static_cast<int>(o.x), static_cast<int>(o.y));
        eng::CopyPixels(pic, *f.picture, static_cast<int>(po.x), static_cast<int>(po.y));
    }

private:
    struct Faces {
        std::unique_ptr<eng::Texture> face, picture;
    };
    // Exact float keys work because the colours come unchanged from kBands or White: the number
    // set needs six pairs, the custom look one. The reference stays valid as colours are added,
    // since std::map does not move its entries.
    const Faces& For(eng::Color colour) {
        auto key = std::make_tuple(colour.r, colour.g, colour.b);
        auto it = faces_.find(key);
        if (it != faces_.end()) return it->second;
        Faces f{std::make_unique<eng::Texture>(cell_, cell_),
                std::make_unique<eng::Texture>(BallArt::kPictureSize, BallArt::kPictureSize)};
        f.face->Fill(colour);
        PaintPrint(*f.face, p_.mid, p_.printR, look_, colour);
        eng::PaintCircle(*f.picture, p_.mid, p_.pictureR, colour);
        PaintPrint(*f.picture, p_.mid, p_.printR, look_, colour);
        return faces_.emplace(key, std::move(f)).first->second;
    }
    Look look_;
    int cell_;
    Prints p_;
    std::map<std::tuple<float, float, float>, Faces> faces_;
};

// Wood is cut from one plank at a different place for each ball; its board picture is the cut
// inside the ball's disc.
class WoodFaces {
public:
    WoodFaces(int cell, const Prints& p) : cell_(cell), p_(p), plank_(4 * cell, 4 * cell) {
        const float size = static_cast<float>(plank_.width());
        eng::FillRectWith(plank_, {0, 0}, {size, size},
                          [&](float x, float y) { return WoodGrain::At(x / cell, y / cell, 3); });
        constexpr int n = BallArt::kPictureSize;
        disc_.resize(static_cast<std::size_t>(n) * n);
        // Coverage falls from 1 to 0 over the pixel around the disc's edge: a pixel centre right
        // on the edge gives 0.5 * 255 + 0.5, stored as 128.
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                disc_[static_cast<std::size_t>(y) * n + x] = static_cast<std::uint8_t>(
                    std::clamp(0.5f - eng::CircleDistance({x + 0.5f, y + 0.5f}, p.mid, p.pictureR), 0.0f,
                               1.0f) *
                        255.0f +
                    0.5f);
    }
    void Paint(eng::Texture& atlas, eng::Vec2 o, eng::Texture& pic, eng::Vec2 po, int ball,
               eng::Color colour) const {
        constexpr int n = BallArt::kPictureSize;
        // The product wraps as unsigned arithmetic, so a ball gets the same cut each time. Ball 1
        // with 128 pixel cells: h is 2654435761 and span 384, so the cut starts at (49, 247).
        // Starts stay below span, so a whole cell fits on the plank.
        const unsigned h = static_cast<unsigned>(ball) * 2654435761u;
        const int span = plank_.width() - cell_;
        const int sx = static_cast<int>(h % span), sy = static_cast<int>((h >> 12) % span);
        const int px = static_cast<int>(po.x), py = static_cast<int>(po.y);
        eng::CopyPixels(atlas, plank_, static_cast<int>(o.x), static_cast<int>(o.y), sx, sy, cell_, cell_);
        PaintPrint(atlas, o + p_.mid, p_.printR, Look::Wood, colour);
        // The same cut as on the atlas, so the board shows the wood the ball wears. n must not
        // exceed cell_, or the read could pass the plank's edge.
        eng::CopyPixels(pic, plank_, px, py, sx, sy, n, n);
        for (int y = 0; y < n; ++y) {
            // Four bytes a pixel, alpha last. The copied alpha is replaced before the print goes
            // on, so that wood outside the disc is hidden and the print is laid over the finished
            // cut.
            std::uint8_t* row = pic.pixels() + (static_cast<std::size_t>(py + y) * pic.width() + px) * 4;
            for (int x = 0; x < n; ++x) row[x * 4 + 3] = disc_[static_cast<std::size_t>(y) * n + x];
        }
        PaintPrint(pic, po + p_.mid, p_.printR, Look::Wood, colour);
    }

private:
    int cell_;
    Prints p_;
    eng::Texture plank_;
    std::vector<std::uint8_t> disc_;  // the picture's alpha: the ball's disc, its edge smoothed
};

}  // namespace

// Dividing number - 1 keeps multiples of 15 in the lower band: 15 gives 0, 16 gives 1, 75 gives 4.
// Numbers under 1 are held at band 0.
int BallArt::Band(int number) {
    return number <= 75 ? std::max(0, (number - 1) / 15) : 5;
}

eng::Color BallArt::BandColor(int number) {
    return kBands[Band(number)];
}

eng::Color BallArt::LetterColor(int ball) {
    return kBands[(ball - 1) % 6];
}

std::string BallArt::Letter(int ball) {
    assert(ball >= 1 && ball <= kLetters);
    return kLetterNames[ball - 1];
}

std::string BallArt::Label(BallSet set, int ball) {
    return set == BallSet::Numbers ? std::to_string(ball) : Letter(ball);
}

// Turns the number by reading its digits backwards and swapping each for its turned form: 16
// becomes 91, so it is underlined; 8 stays 8 and 10 would read 01, so they are not. The number
// must not be negative, as every character is used as a digit.
bool BallArt::Underlined(int number) {
    // 0, 1, 6, 8 and 9 survive a half turn; the others do not.
    const int turned[10] = {0, 1, -1, -1, -1, -1, 9, -1, 8, 6};
    std::string s = std::to_string(number), r;
    for (auto it = s.rbegin(); it != s.rend(); ++it) {
        int d = turned[*it - '0'];
        if (d < 0) return false;
        r += static_cast<char>('0' + d);
    }
    if (r[0] == '0') return false;
    int other = std::stoi(r);
    return other != number && other >= 1 && other <= kNumbers;
}

const BallArt& BallArt::Get(BallSet set) {
    static std::unique_ptr<BallArt> sets[2];
    auto& p = sets[static_cast<int>(set)];
    if (!p) {
        // The set stays at one heap address until the program ends, which keeps the this pointer
        // captured in Prepare valid.
        p.reset(new BallArt(set));
        p->Prepare();
    }
    return *p;
}

// Numbers fill their 100 cells; letters use 27 of 30. Both grids have the same columns and rows,
// so CellOf finds a ball's place in either.
BallArt::BallArt(BallSet set) : set_(set) {
    grid_ = set == BallSet::Numbers ? AtlasGrid{10, 10, 128} : AtlasGrid{6, 5, 128};
    pictureGrid_ = {grid_.columns, grid_.rows, kPictureSize};
}

std::shared_ptr<eng::Mesh> BallArt::Mesh(int ball, float radius, int detail, eng::Quat turn) const {
    assert(ball >= 1 && ball <= count());
    return BallMesh::Get(grid_, CellOf(ball), radius, detail, turn);
}

void BallArt::Prepare() {
    const char* setName = set_ == BallSet::Numbers ? "bolas" : "bolasABC";
    for (int l = 0; l < 3; ++l) {
        const Look look = static_cast<Look>(l);
        const std::string lookName = LookName(look);
        atlas_[l] = std::make_shared<eng::Texture>(grid_.width(), grid_.height(),
                                                   std::string(setName) + "_" + lookName);
        SpriteSheet sheet(grid_.columns, grid_.rows, kPictureSize, kPictureSize,
                          std::string("img_") + setName + "_" + lookName);
        pictures_[l].assign(count() + 1, nullptr);
        for (int ball = 1; ball <= count(); ++ball)
            pictures_[l][ball] =
                sheet.MakeSprite(CellOf(ball), std::string(setName) + Label(set_, ball) + "_" + lookName);
        sheets_[l] = sheet.texture();
        // The callback relies on the order of this list: t[0] is the atlas, t[1] the sheet.
        PictureCache::Provide({atlas_[l], sheets_[l]}, [this, look](const std::vector<eng::Texture*>& t) {
            PaintLook(look, *t[0], *t[1]);
        });
    }
}

void BallArt::PaintLook(Look look, eng::Texture& atlas, eng::Texture& pic) const {
    const Prints p(grid_.cellSize);
    const BallShade shade(kPictureSize, p.mid, p.pictureR, look == Look::Wood ? 0.8f : 1.0f);
    PlainFaces plain(look, grid_.cellSize, p);
    std::unique_ptr<WoodFaces> wood;
    if (look == Look::Wood) wood = std::make_unique<WoodFaces>(grid_.cellSize, p);
    for (int ball = 1; ball <= count(); ++ball) {
        const std::string label = Label(set_, ball);
        const bool underline = set_ == BallSet::Numbers && Underlined(ball);
        const eng::Color colour = BallColour(set_, ball, look);
        const eng::Vec2 o = grid_.Origin(CellOf(ball)), po = pictureGrid_.Origin(CellOf(ball));
        // The ball's face, to the cell's edges, and the board picture, the ball seen from the front.
        if (wood)
            wood->Paint(atlas, o, pic, po, ball, colour);
        else
            plain.Paint(atlas, o, pic, po, colour);
        // Labels go on after the copy, since balls of one colour share a blank.
        PaintLabel(atlas, o + p.mid, p.printR, label, underline, look);
        PaintLabel(pic, po + p.mid, p.printR, label, underline, look);
        // Shading comes last so that it falls on the label too; the atlas is left flat.
        shade.Apply(pic, static_cast<int>(po.x), static_cast<int>(po.y));
    }
}

}  // namespace pictures
