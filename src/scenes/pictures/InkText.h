#pragma once
#include <string_view>

#include "platform/render/Texture.h"
#include "platform/scene/Math.h"

namespace pictures {

// Text placed by its ink rather than its line box, so a digit, an "Ñ" or a "?" sits in the middle
// of a ball or a button whatever its ascent; lines break at '\n' and each is centred. Glyphs come
// straight from the font and only those used are kept: the engine's glyph atlases pack a whole
// alphabet per size, megabytes each at the large sizes a ball face needs.
class InkText {
public:
    struct Ink {
        eng::Vec2 size;  // width and height of the ink, pixels
    };
    // False without the font.
    static bool Measure(std::string_view text, int pixelSize, bool bold, Ink* ink);
    // Paints the text with its ink centred on `centre`; false (nothing painted) without the font.
    static bool Paint(eng::Texture& tex, std::string_view text, int pixelSize, eng::Color color,
                      eng::Vec2 centre, bool bold = true);
    // The largest even pixel size up to maxSize whose ink fits the box (at least 6).
    static int Fit(std::string_view text, eng::Vec2 box, int maxSize, bool bold = true);
};

}  // namespace pictures
