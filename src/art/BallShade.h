#pragma once
#include <vector>

#include "platform/render/Texture.h"
#include "platform/scene/Math.h"

namespace pictures {

// Light from the upper left on a painted disc, so a flat face reads as a ball: darker towards the
// edge, a soft highlight and a faint outline. Worked out once per layout and laid on many pictures.
class BallShade {
public:
    // A box of `size` pixels whose disc of `radius` is centred at `centre` (box pixels).
    BallShade(int size, eng::Vec2 centre, float radius, float strength = 1, bool outline = true);
    // Shades the box whose top-left is (x, y) in tex.
    void Apply(eng::Texture& tex, int x, int y) const;

private:
    int size_;
    // Each colour channel becomes v * scale + add (add in 0..255); rows are shaded from
    // spanStart to spanEnd only, the disc's extent.
    std::vector<float> scale_, add_;
    std::vector<int> spanStart_, spanEnd_;
};

}  // namespace pictures
