#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Texture.h"

namespace pictures {

// The pictures of the controls, by name, painted on first use into one sheet of kSize squares.
// Most are white (tinted by their image's colour, as on/off buttons are) with dark details and a
// soft shadow:
//   play, playArrow, auto, settings, restart, speedDial, speedRing, speedNeedle, soundOn, soundOff,
//   voice, x1, x2, letters, lock, help, close, arrowLeft, arrowRight, arrowUp, arrowDown, plus,
//   minus, check, stop, key, keypad, drumGlass, drumGrille, drumCrank, tubeMarker, lightRing,
//   slotFrame, button, buttonRound, buttonRing, panel, bar, eye, edit, repeat, recover, cards, goldCards,
//   star, lookColor, lookWood, lookCustom, lookLetters.
// speedNeedle turns about the picture's centre and points up-left (150°) unturned, so turning it
// by -72° and -120° about z points it at the dial's other two marks.
class IconArt {
public:
    static constexpr int kSize = 128;
    // The icon of that name (shared); an unknown name is a programmer's mistake and asserts.
    static std::shared_ptr<eng::Sprite> Get(std::string_view name);
    static bool Has(std::string_view name);
    static std::vector<std::string> Names();
    static const std::shared_ptr<eng::Texture>& Sheet();

private:
    struct Painted;
    static const Painted& Paint();
};

}  // namespace pictures
