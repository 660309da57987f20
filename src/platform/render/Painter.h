#pragma once
#include <string_view>

#include "platform/render/Texture.h"
#include "platform/scene/Math.h"

// Painting into a CPU texture at start-up (ball faces, cards, icons). Positions are pixels from the
// texture's top-left; edges are antialiased; paint is laid over what is there (alpha "over").
// Each call marks the texture for upload.
namespace eng {

// Centres the text's lines on `centre`; returns false (and paints nothing) without the font.
bool PaintText(Texture& tex, std::string_view utf8, float pixelSize, Color color, Vec2 centre,
               bool bold = false);
void PaintCircle(Texture& tex, Vec2 centre, float radius, Color color);
void PaintRing(Texture& tex, Vec2 centre, float outerRadius, float innerRadius, Color color);
void PaintRect(Texture& tex, Vec2 min, Vec2 size, Color color);
void PaintRoundedRect(Texture& tex, Vec2 min, Vec2 size, float radius, Color color);

}  // namespace eng
