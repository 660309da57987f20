/*
 * Paints the icon from back to front, with its measures as fractions of the side, so the design
 * scales to any size.
 */
#include "art/AppIcon.h"

#include "art/BallArt.h"
#include "platform/render/Painter.h"

namespace pictures {

eng::Texture AppIcon::Paint(int size) {
    eng::Texture icon(size, size, "icon");
    icon.Fill({0.06f, 0.18f, 0.42f, 1});
    const float s = static_cast<float>(size);
    const eng::Vec2 c{s * 0.5f, s * 0.5f};
    const eng::Color ball = BallArt::BandColor(75);
    eng::PaintCircle(icon, c + eng::Vec2{s * 0.015f, s * 0.025f}, s * 0.38f, {0, 0, 0, 0.35f});
    eng::PaintCircle(icon, c, s * 0.38f, ball);
    eng::PaintCircle(icon, c + eng::Vec2{-s * 0.12f, -s * 0.13f}, s * 0.09f, {1, 1, 1, 0.25f});
    eng::PaintCircle(icon, c, s * 0.22f, eng::Color::White());
    // The 0.30 by 0.20 box has a half diagonal of about 0.18, so the number stays inside the white
    // disc of radius 0.22.
    const int text = eng::FitTextInk("75", {s * 0.30f, s * 0.20f}, size, true);
    eng::PaintTextInk(icon, "75", text, BallArt::kInk, c, true);
    return icon;
}

}  // namespace pictures
