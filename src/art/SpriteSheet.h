#pragma once
#include <memory>
#include <string>

#include "platform/render/Texture.h"
#include "platform/scene/Math.h"

namespace pictures {

// Many interface pictures painted into one texture, each handed out as a sprite of its own cell.
class SpriteSheet {
public:
    SpriteSheet(int columns, int rows, int cellWidth, int cellHeight, std::string name);
    const std::shared_ptr<eng::Texture>& texture() const { return texture_; }
    eng::Texture& canvas() { return *texture_; }
    int cellWidth() const { return cellW_; }
    int cellHeight() const { return cellH_; }
    int cells() const { return columns_ * rows_; }
    // Top-left pixel of the cell.
    eng::Vec2 Origin(int cell) const;
    std::shared_ptr<eng::Sprite> MakeSprite(int cell, std::string name) const;

private:
    int columns_, rows_, cellW_, cellH_;
    std::shared_ptr<eng::Texture> texture_;
};

}  // namespace pictures
