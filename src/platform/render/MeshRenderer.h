#pragma once
#include <memory>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace eng {

// Draws a mesh with a material at its object's world pose; disabled, it draws nothing.
class MeshRenderer : public Behaviour<MeshRenderer> {
public:
    // A lighter mesh of the same shape, drawn while the object spans fewer than `belowPixels`
    // pixels across on screen.
    struct Lod {
        std::shared_ptr<Mesh> mesh;
        float belowPixels = 0;
    };

    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    // Lighter meshes, each for smaller sizes than the one before.
    std::vector<Lod> lods;

    // The mesh to draw at `pixels` across: the lightest whose size it is under, else `mesh`.
    const std::shared_ptr<Mesh>& MeshAt(float pixels) const {
        const std::shared_ptr<Mesh>* chosen = &mesh;
        for (const Lod& l : lods)
            if (l.mesh && pixels < l.belowPixels) chosen = &l.mesh;
        return *chosen;
    }
};

}  // namespace eng
