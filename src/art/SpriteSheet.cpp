/*
 * Lays equal cells over one shared texture, numbered row by row from the top left, and turns a
 * cell number into pixels or into a sprite's uv.
 */
#include "art/SpriteSheet.h"

#include <cassert>

namespace pictures {

SpriteSheet::SpriteSheet(int columns, int rows, int cellWidth, int cellHeight, std::string name)
    : columns_(columns),
      rows_(rows),
      cellW_(cellWidth),
      cellH_(cellHeight),
      texture_(std::make_shared<eng::Texture>(columns * cellWidth, rows * cellHeight, std::move(name))) {}

eng::Vec2 SpriteSheet::Origin(int cell) const {
    assert(cell >= 0 && cell < cells());
    return {static_cast<float>(cell % columns_ * cellW_), static_cast<float>(cell / columns_ * cellH_)};
}

std::shared_ptr<eng::Sprite> SpriteSheet::MakeSprite(int cell, std::string name) const {
    eng::Vec2 o = Origin(cell);
    float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    auto s = std::make_shared<eng::Sprite>();
    s->texture = texture_;
    // Pixels count down from the top while v counts up from the bottom, hence the flip: with two
    // rows, a top cell spans v 0.5 to 1.
    s->uvMin = {o.x / w, 1.0f - (o.y + cellH_) / h};
    s->uvMax = {(o.x + cellW_) / w, 1.0f - o.y / h};
    s->name = std::move(name);
    return s;
}

}  // namespace pictures
