/*
 * Encodes a text with libqrencode and paints its modules as whole-pixel squares, centred on a
 * light background. Each failure returns nothing and writes the reason to `why`, which must not be
 * null.
 */
#include "platform/render/QrCode.h"

#include <qrencode.h>

#include <memory>

namespace eng {

std::optional<Texture> QrCode::Paint(const Def& def, std::string* why) {
    if (def.text.empty()) {
        *why = "QR code: nothing to say";
        return std::nullopt;
    }
    // Medium error correction: a code on a screen is read whole, but a glare may hide a corner.
    const std::unique_ptr<QRcode, void (*)(QRcode*)> code(
        QRcode_encodeString8bit(def.text.c_str(), 0, QR_ECLEVEL_M), QRcode_free);
    if (!code) {
        *why = "QR code: " + std::to_string(def.text.size()) + " bytes are more than a code holds";
        return std::nullopt;
    }
    const int modules = code->width;
    // For 29 modules, a quiet zone of 4 and 256 pixels, 256 / 37 gives 6 pixels a module; the code
    // takes 174, so it starts at pixel 41.
    const int scale = def.size / (modules + 2 * def.quietZone);
    if (scale < 1) {
        *why = "QR code: " + std::to_string(def.size) + " pixels are too few for " + std::to_string(modules) +
               " modules and the quiet zone";
        return std::nullopt;
    }
    Texture t(def.size, def.size, "qr");
    t.Fill(def.light);
    const int origin = (def.size - modules * scale) / 2;
    for (int my = 0; my < modules; ++my)
        for (int mx = 0; mx < modules; ++mx) {
            // Only the lowest bit of a module's byte says dark; the others are libqrencode's own
            // flags.
            if (!(code->data[my * modules + mx] & 1)) continue;
            for (int y = 0; y < scale; ++y)
                for (int x = 0; x < scale; ++x)
                    t.SetPixel(origin + mx * scale + x, origin + my * scale + y, def.dark);
        }
    t.Touch();
    return t;
}

}  // namespace eng
