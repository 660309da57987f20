/*
 * Gathers the painted textures into one large picture, each under its title, and can write that
 * picture to a PNG file. Build lists the items first, then gives each one a spot in rows, and only
 * then makes the sheet, because its height comes from the layout. Items and spots share one index,
 * which the last loop uses to paint each title and copy each picture. Write builds a new sheet on
 * each call.
 */
#include "art/ContactSheet.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "art/BallArt.h"
#include "art/CardArt.h"
#include "art/FlagArt.h"
#include "art/IconArt.h"
#include "platform/render/Painter.h"
#include "platform/render/PngFile.h"

namespace pictures {

namespace {

struct Item {
    // Borrowed: an item does not keep its texture alive.
    eng::Texture* texture;
    int shrink;  // 1 full size, 2 half
    std::string title;
};

constexpr int kWidth = 2700;
constexpr int kGap = 16;
constexpr int kTitle = 26;

// Box-filtered copy at 1/shrink, laid over the sheet.
void Place(eng::Texture& sheet, const eng::Texture& t, int shrink, int atX, int atY) {
    // Clips at the sheet's right and bottom edges. A remainder is dropped: 5 pixels at shrink 2
    // give 2.
    int w = std::min(t.width() / shrink, sheet.width() - atX),
        h = std::min(t.height() / shrink, sheet.height() - atY);
    const float n = static_cast<float>(shrink * shrink);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < shrink; ++j) {
                const std::uint8_t* p =
                    t.pixels() + (static_cast<std::size_t>(y * shrink + j) * t.width() + x * shrink) * 4;
                for (int i = 0; i < shrink; ++i, p += 4) {
                    float pa = p[3] / 255.0f;
                    r += p[0] * pa;
                    g += p[1] * pa;
                    b += p[2] * pa;
                    a += pa;
                }
            }
            // Colours were summed by alpha, so clear pixels do not darken an edge. At shrink 2,
            // one opaque red pixel among three clear ones gives a = 1: pure red, laid on with
            // coverage 1/4.
            if (a > 0)
                eng::BlendPixel(sheet, atX + x, atY + y, {r / a / 255, g / a / 255, b / a / 255, 1}, a / n);
        }
}

}  // namespace

eng::Texture ContactSheet::Build() {
    std::vector<Item> items;
    const char* looks[3] = {"colour", "wood", "custom"};
    for (BallSet set : {BallSet::Numbers, BallSet::Letters}) {
        const BallArt& art = BallArt::Get(set);
        std::string name = set == BallSet::Numbers ? "numbers" : "letters";
        for (int l = 0; l < 3; ++l)
            items.push_back({art.Atlas(static_cast<Look>(l)).get(), 2, name + " atlas, " + looks[l]});
        for (int l = 0; l < 3; ++l)
            items.push_back(
                {art.PictureSheet(static_cast<Look>(l)).get(), 2, name + " pictures, " + looks[l]});
    }
    for (bool gold : {false, true}) {
        const CardArt& cards = CardArt::Get(gold);
        std::string name = gold ? "gold cards" : "cards";
        items.push_back({cards.PictureSheet().get(), 2, name + ", pictures"});
        for (int atlas = 0; atlas < 2; ++atlas)
            items.push_back(
                {cards.BallAtlas(atlas).get(), 2, name + ", ball atlas " + std::to_string(atlas)});
    }
    items.push_back({FlagArt::Sheet().get(), 1, "flags"});
    items.push_back({IconArt::Sheet().get(), 1, "icons"});

    // Rows of items, left to right.
    struct Spot {
        int x, y;
    };
    std::vector<Spot> spots;
    int x = kGap, y = kGap, rowH = 0;
    for (const Item& it : items) {
        int w = it.texture->width() / it.shrink, h = it.texture->height() / it.shrink + kTitle;
        // Items 1024 wide start at 16 and 1056; a third at 2096 would need 3136, over 2700, so it
        // opens a new row. The second test keeps an item wider than the sheet from leaving an
        // empty row above it.
        if (x + w + kGap > kWidth && x > kGap) {
            x = kGap;
            y += rowH + kGap;
            rowH = 0;
        }
        spots.push_back({x, y});
        x += w + kGap;
        rowH = std::max(rowH, h);
    }
    eng::Texture sheet(kWidth, y + rowH + kGap, "contact sheet");
    // A checker shows what is transparent.
    eng::FillRectWith(sheet, {0, 0}, {static_cast<float>(sheet.width()), static_cast<float>(sheet.height())},
                      [](float px, float py) {
                          bool odd = (static_cast<int>(px) / 16 + static_cast<int>(py) / 16) % 2;
                          float v = odd ? 0.36f : 0.30f;
                          return eng::Color{v, v, v + 0.02f, 1};
                      });
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        eng::PaintTextInk(sheet, it.title, 18, eng::Color::White(),
                          {spots[i].x + it.texture->width() / it.shrink * 0.5f, spots[i].y + kTitle * 0.5f},
                          false);
        // A picture made for the sheet alone is let go again.
        const bool held = it.texture->resident();
        // The residence test has to come before this call, since reading the pixels can itself
        // bring the picture in.
        Place(sheet, *it.texture, it.shrink, spots[i].x, spots[i].y + kTitle);
        if (!held) it.texture->Release();
    }
    return sheet;
}

bool ContactSheet::Write(const std::string& path, std::string* error) {
    eng::Texture t = Build();
    return eng::PngFile::Write(path, t.width(), t.height(), t.pixels(), error);
}

}  // namespace pictures
