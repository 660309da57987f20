#pragma once
#include <memory>

#include "art/AtlasGrid.h"
#include "platform/render/Mesh.h"

namespace pictures {

// A sphere whose texture coordinates all fall inside one cell of an atlas: the cell's centre is
// printed on the ball twice, facing +z and -z, each upright along +y and reading correctly from
// its own side. Directions within kPrintDeg of either pole land inside kPrintRadius of the cell's
// centre (in half-cells), the rest of the ball on the band out to kRimRadius; the margin beyond
// keeps neighbouring cells out of filtered samples.
class BallMesh {
public:
    static constexpr float kPrintDeg = 36.0f;
    static constexpr float kPrintRadius = 0.62f;
    static constexpr float kRimRadius = 0.9f;

    // Levels of detail: kFull for a ball seen close (the stand, the bowl), lighter ones for the
    // many small on screen (the drum, the tubes, the board).
    static constexpr int kFull = 0;
    static constexpr int kLevels = 3;
    // A ball's width on screen, in pixels, under which level `detail` shows no difference.
    static float BelowPixels(int detail);

    // Shared per grid, cell, radius, detail and turn while anyone holds it. `turn` turns the
    // whole ball (its prints then face turn * +z and turn * -z).
    static std::shared_ptr<eng::Mesh> Get(const AtlasGrid& grid, int cell, float radius = 0.5f,
                                          int detail = kFull, eng::Quat turn = eng::Quat::Identity());
    // Where a direction from the ball's centre lands, in half-cells from the cell's centre
    // (x to the right and y up as that side is seen).
    static eng::Vec2 FacePoint(eng::Vec3 direction);

private:
    static std::shared_ptr<eng::Mesh> Build(const AtlasGrid& grid, int cell, float radius, int detail,
                                            eng::Quat turn);
};

}  // namespace pictures
