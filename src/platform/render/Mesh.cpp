/*
 * Handles what follows from a mesh's arrays: copies, the release of its GPU buffers, and a
 * bounding radius kept until `version` changes.
 */
#include "platform/render/Mesh.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/render/GpuContext.h"

namespace eng {

Mesh::Mesh(const Mesh& o)
    : name(o.name),
      positions(o.positions),
      normals(o.normals),
      uvs(o.uvs),
      indices(o.indices),
      version(o.version) {}

Mesh::~Mesh() {
    // GL deletes names in the current context, where the same numbers may belong to other objects,
    // so buffers of another context are left alone.
    if (glContext == 0 || glContext != GpuContext::Current()) return;
    if (glVao) glDeleteVertexArrays(1, &glVao);
    if (glVbo) glDeleteBuffers(1, &glVbo);
    if (glIbo) glDeleteBuffers(1, &glIbo);
}

float Mesh::BoundingRadius() const {
    if (radiusVersion_ == version) return radius_;
    float r2 = 0;
    for (const Vec3& p : positions) r2 = std::max(r2, p.LengthSq());
    radius_ = std::sqrt(r2);
    radiusVersion_ = version;
    return radius_;
}

std::shared_ptr<TriangleMesh> Mesh::ToTriangleMesh() const {
    auto t = std::make_shared<TriangleMesh>();
    t->vertices = positions;
    t->indices = indices;
    return t;
}

}  // namespace eng
