#pragma once
// A QR code painted as a picture, for a screen to show an address a phone's camera opens.
#include <optional>
#include <string>

#include "platform/render/Texture.h"

namespace eng {

class QrCode {
public:
    struct Def {
        std::string text;  // what the code says, as bytes (an address)
        int size = 256;    // the square picture's side in pixels
        // Light modules around the code at the least, as readers need; a picture larger than whole
        // modules fill widens the margin.
        int quietZone = 4;
        Color dark = Color::Black();
        Color light = Color::White();
    };

    // The code as a size x size picture, whole pixels a module; nothing, with the reason in *why,
    // for a text no QR code holds or a picture too small for one pixel a module.
    static std::optional<Texture> Paint(const Def& def, std::string* why);
};

}  // namespace eng
