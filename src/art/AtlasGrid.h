#pragma once
#include "platform/scene/Math.h"

namespace pictures {

// A texture cut into equal square cells, numbered row by row from the top-left. Every ball of a
// set shares one material, so the set's faces live side by side in one texture.
struct AtlasGrid {
    int columns = 1;
    int rows = 1;
    int cellSize = 128;  // pixels

    int width() const { return columns * cellSize; }
    int height() const { return rows * cellSize; }
    int cells() const { return columns * rows; }
    // Top-left pixel of the cell.
    eng::Vec2 Origin(int cell) const {
        return {static_cast<float>(cell % columns * cellSize), static_cast<float>(cell / columns * cellSize)};
    }
    eng::Vec2 Centre(int cell) const { return Origin(cell) + eng::Vec2(cellSize * 0.5f, cellSize * 0.5f); }
    // Texture coordinates of the cell's corners ((0,0) is the texture's bottom-left).
    eng::Vec2 UvMin(int cell) const {
        eng::Vec2 o = Origin(cell);
        return {o.x / width(), 1.0f - (o.y + cellSize) / height()};
    }
    eng::Vec2 UvMax(int cell) const {
        eng::Vec2 o = Origin(cell);
        return {(o.x + cellSize) / width(), 1.0f - o.y / height()};
    }
    bool operator==(const AtlasGrid&) const = default;
};

}  // namespace pictures
