#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/RenderStats.h"
#include "platform/render/ShaderPrograms.h"
#include "platform/scene/Math.h"

namespace eng {

class GpuTextures;
class Mesh;
class MeshRenderer;
struct Lighting;

// Draws meshes with the lit program: uploads each mesh when it changes and sets its model,
// material and winding. An object small on screen is drawn with the lighter mesh it offers.
class MeshPass {
public:
    bool Init(unsigned gpu, std::string* error);
    void Destroy();

    // Uses the program with the frame's camera and light; `lightDir` points towards the light.
    // `focal`: pixels a unit spans at a distance of one along the view.
    void Begin(const Mat4& view, const Mat4& viewProj, Vec3 eye, Vec3 lightDir, const Lighting& lighting,
               float focal);
    // Uses the program again after other drawing, keeping the frame's settings.
    void Resume();
    void Draw(const MeshRenderer& r, bool transparent, GpuTextures& textures, RenderStats& stats);

private:
    void Upload(Mesh& m);
    float PixelsAcross(const MeshRenderer& r, const Mat4& model) const;

    LitProgram lit_;
    unsigned sampler_ = 0;
    unsigned gpu_ = 0;
    Mat4 view_, viewProj_;
    Vec3 eye_;
    float focal_ = 0;
    std::vector<float> scratch_;
    std::vector<std::uint16_t> shorts_;
};

}  // namespace eng
