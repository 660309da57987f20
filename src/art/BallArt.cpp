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
    std::string widest = label == "Ñ" ? "Ñ" : label.size() >= 3 ? "100" : label.size() == 2 ? "88" : "W";
    static std::map<std::pair<std::string, float>, int> sizes;
    auto key = std::make_pair(widest, r);
    auto it = sizes.find(key);
    if (it != sizes.end()) return it->second;
    eng::Vec2 box = widest == "100" ? eng::Vec2(r * 1.7f, r * 0.9f) : eng::Vec2(r * 1.55f, r * 1.05f);
    return sizes[key] = eng::FitTextInk(widest, box, 64, true);
}

// The printed disc (or burnt ring) the label goes on, centred on c.
void PaintPrint(eng::Texture& t, eng::Vec2 c, float r, Look look, eng::Color ball) {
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
    if (look == Look::Wood)
        for (int k = 0; k < 4; ++k) {
            eng::Vec2 o = eng::PointOnCircle({0, 0}, 1.6f, 45.0f + 90.0f * k);
            eng::PaintTextInk(t, label, size, kScorch, c + o, true);
        }
    eng::PaintTextInk(t, label, size, ink, c, true);
    if (underline) {
        eng::Vec2 m;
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

}  // namespace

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
        p.reset(new BallArt(set));
        p->Paint();
    }
    return *p;
}

BallArt::BallArt(BallSet set) : set_(set) {
    grid_ = set == BallSet::Numbers ? AtlasGrid{10, 10, 128} : AtlasGrid{6, 5, 128};
}

std::shared_ptr<eng::Mesh> BallArt::Mesh(int ball, float radius) const {
    assert(ball >= 1 && ball <= count());
    return BallMesh::Get(grid_, CellOf(ball), radius);
}

void BallArt::Paint() {
    const char* setName = set_ == BallSet::Numbers ? "bolas" : "bolasABC";
    std::vector<SpriteSheet> sheets;
    std::vector<eng::Texture*> textures;
    for (int l = 0; l < 3; ++l) {
        std::string lookName = LookName(static_cast<Look>(l));
        atlas_[l] = std::make_shared<eng::Texture>(grid_.width(), grid_.height(),
                                                   std::string(setName) + "_" + lookName);
        sheets.emplace_back(grid_.columns, grid_.rows, kPictureSize, kPictureSize,
                            std::string("img_") + setName + "_" + lookName);
        textures.push_back(atlas_[l].get());
        textures.push_back(sheets.back().texture().get());
    }
    PictureCache::Fill(setName, textures, [&] { PaintFaces(sheets); });
    for (int l = 0; l < 3; ++l) {
        std::string lookName = LookName(static_cast<Look>(l));
        pictures_[l].assign(count() + 1, nullptr);
        for (int ball = 1; ball <= count(); ++ball)
            pictures_[l][ball] =
                sheets[l].MakeSprite(CellOf(ball), std::string(setName) + Label(set_, ball) + "_" + lookName);
        sheets_[l] = sheets[l].texture();
    }
}

void BallArt::PaintFaces(const std::vector<SpriteSheet>& sheets) {
    const int cell = grid_.cellSize;
    const float half = cell * 0.5f;
    const float printR = BallMesh::kPrintRadius * half;
    // Board pictures use the same print size as the balls: one glyph size for both.
    const float pictureR = printR / 0.645f;
    const eng::Vec2 mid{half, half};
    const int n = count();

    // Every face of a colour looks the same but for its label: painted once, copied per ball.
    // Wood is cut from one plank at a different place for each ball.
    const int plankSize = 4 * cell;
    eng::Texture plank(plankSize, plankSize);
    eng::FillRectWith(plank, {0, 0}, {static_cast<float>(plankSize), static_cast<float>(plankSize)},
                      [&](float x, float y) { return WoodGrain::At(x / cell, y / cell, 3); });
    auto plankSpot = [&](int ball) {
        unsigned h = static_cast<unsigned>(ball) * 2654435761u;
        return eng::Vec2(static_cast<float>(h % (plankSize - cell)),
                         static_cast<float>((h >> 12) % (plankSize - cell)));
    };
    std::vector<float> pictureDisc(static_cast<std::size_t>(kPictureSize) * kPictureSize);
    for (int y = 0; y < kPictureSize; ++y)
        for (int x = 0; x < kPictureSize; ++x)
            pictureDisc[static_cast<std::size_t>(y) * kPictureSize + x] =
                std::clamp(0.5f - eng::CircleDistance({x + 0.5f, y + 0.5f}, mid, pictureR), 0.0f, 1.0f);
    const BallShade shade(kPictureSize, mid, pictureR, 1.0f);
    const BallShade woodShade(kPictureSize, mid, pictureR, 0.8f);

    struct Faces {
        std::unique_ptr<eng::Texture> face, picture;
    };
    std::map<std::tuple<float, float, float>, Faces> plain;
    auto facesFor = [&](eng::Color colour, Look look) -> const Faces& {
        auto key = std::make_tuple(colour.r, colour.g, colour.b);
        auto it = plain.find(key);
        if (it != plain.end()) return it->second;
        Faces f{std::make_unique<eng::Texture>(cell, cell),
                std::make_unique<eng::Texture>(kPictureSize, kPictureSize)};
        f.face->Fill(colour);
        PaintPrint(*f.face, mid, printR, look, colour);
        eng::PaintCircle(*f.picture, mid, pictureR, colour);
        PaintPrint(*f.picture, mid, printR, look, colour);
        return plain.emplace(key, std::move(f)).first->second;
    };

    for (int l = 0; l < 3; ++l) {
        Look look = static_cast<Look>(l);
        eng::Texture& atlas = *atlas_[l];
        const SpriteSheet& sheet = sheets[l];
        eng::Texture& pic = *sheet.texture();
        plain.clear();
        for (int ball = 1; ball <= n; ++ball) {
            std::string label = Label(set_, ball);
            bool underline = set_ == BallSet::Numbers && Underlined(ball);
            eng::Color colour = BallColour(set_, ball, look);
            eng::Vec2 o = grid_.Origin(CellOf(ball));
            eng::Vec2 po = sheet.Origin(CellOf(ball));
            int ox = static_cast<int>(o.x), oy = static_cast<int>(o.y);
            int px = static_cast<int>(po.x), py = static_cast<int>(po.y);

            // The ball's face, to the cell's edges, and the board picture, the ball seen from the front.
            if (look == Look::Wood) {
                eng::Vec2 s = plankSpot(ball);
                eng::CopyPixels(atlas, plank, ox, oy, static_cast<int>(s.x), static_cast<int>(s.y), cell,
                                cell);
                PaintPrint(atlas, o + mid, printR, look, colour);
                eng::CopyPixels(pic, plank, px, py, static_cast<int>(s.x), static_cast<int>(s.y),
                                kPictureSize, kPictureSize);
                for (int y = 0; y < kPictureSize; ++y)
                    for (int x = 0; x < kPictureSize; ++x) {
                        std::uint8_t* p =
                            pic.pixels() + (static_cast<std::size_t>(py + y) * pic.width() + px + x) * 4;
                        p[3] = static_cast<std::uint8_t>(
                            pictureDisc[static_cast<std::size_t>(y) * kPictureSize + x] * 255.0f + 0.5f);
                    }
                PaintPrint(pic, po + mid, printR, look, colour);
            } else {
                const Faces& f = facesFor(colour, look);
                eng::CopyPixels(atlas, *f.face, ox, oy);
                eng::CopyPixels(pic, *f.picture, px, py);
            }
            PaintLabel(atlas, o + mid, printR, label, underline, look);
            PaintLabel(pic, po + mid, printR, label, underline, look);
            (look == Look::Wood ? woodShade : shade).Apply(pic, px, py);
        }
    }
}

}  // namespace pictures
