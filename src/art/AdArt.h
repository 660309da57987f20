#pragma once
#include <memory>

#include "platform/render/Texture.h"
#include "platform/system/Adverts.h"

namespace pictures {

// The house adverts the desktop build shows: a card and a banner inviting the player to the
// maker's sister game, and the card's close control with the ring that fills while it waits.
// Painted on first use.
class AdArt {
public:
    static constexpr int kCardWidth = 1280;
    static constexpr int kCardHeight = 720;
    static constexpr int kBannerWidth = 1280;
    static constexpr int kBannerHeight = 80;
    static constexpr int kCloseSize = 128;

    // The pictures, the colours round them and the sister game's address (a build setting).
    static eng::HouseArt House();

    // Each fills the texture it is given.
    static void PaintCard(eng::Texture& t);
    static void PaintBanner(eng::Texture& t);
    static void PaintClose(eng::Texture& t);
    static void PaintCloseRing(eng::Texture& t);

private:
    struct Painted;
    static const Painted& Paint();
};

}  // namespace pictures
