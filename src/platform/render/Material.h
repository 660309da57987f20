#pragma once
#include <memory>
#include <string>

#include "platform/render/Texture.h"
#include "platform/scene/Math.h"

namespace eng {

// Colour, main texture and a few flags. Shared through shared_ptr: changing a material changes
// every renderer that uses it in the next frame.
struct Material {
    std::string name;
    Color color = Color::White();
    std::shared_ptr<Texture> mainTexture;
    bool emissive = false;     // unlit: drawn at its own colour
    bool transparent = false;  // blended, drawn after opaque objects (glass)
    float glossiness = 0.5f;   // 0 matte wood, 1 polished
    bool doubleSided = false;
};

}  // namespace eng
