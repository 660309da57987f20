#pragma once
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
// material and winding.
class MeshPass {
public:
    bool Init(unsigned gpu, std::string* error);
    void Destroy();

    // Uses the program with the frame's camera and light; `lightDir` points towards the light.
    void Begin(const Mat4& view, const Mat4& viewProj, Vec3 eye, Vec3 lightDir, const Lighting& lighting);
    // Uses the program again after other drawing, keeping the frame's settings.
    void Resume();
    void Draw(const MeshRenderer& r, bool transparent, GpuTextures& textures, RenderStats& stats);

private:
    void Upload(Mesh& m);

    LitProgram lit_;
    unsigned sampler_ = 0;
    unsigned gpu_ = 0;
    Mat4 view_, viewProj_;
    std::vector<float> scratch_;
};

}  // namespace eng
