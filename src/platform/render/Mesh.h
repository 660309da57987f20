#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Math.h"

namespace eng {

struct TriangleMesh;

// Geometry made by code: positions, normals and texture coordinates, in the object's local frame.
class Mesh {
public:
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<unsigned> indices;
    // GPU buffers, made by the renderer on first use.
    unsigned glVao = 0, glVbo = 0, glIbo = 0;
    unsigned glContext = 0;  // the GpuContext the buffers belong to
    unsigned glVersion = ~0u;
    unsigned glIndexBytes = 4;  // the uploaded indices' width: 2 where every vertex fits in 16 bits
    // Bump after editing the arrays so the GPU copy is refreshed.
    unsigned version = 0;

    Mesh() = default;
    // Copies share no GPU buffers.
    Mesh(const Mesh& o);
    Mesh& operator=(const Mesh&) = delete;
    ~Mesh();
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
    // The farthest position from the local origin, worked out again when `version` changes.
    float BoundingRadius() const;
    // The same triangles for a mesh collider.
    std::shared_ptr<TriangleMesh> ToTriangleMesh() const;

private:
    mutable float radius_ = 0;
    mutable unsigned radiusVersion_ = ~0u;
};

}  // namespace eng
