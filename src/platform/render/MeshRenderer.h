#pragma once
#include <memory>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace eng {

// Draws a mesh with a material at its object's world pose; disabled, it draws nothing.
class MeshRenderer : public Behaviour<MeshRenderer> {
public:
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
};

}  // namespace eng
