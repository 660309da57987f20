/*
 * Keeps meshes uploaded to GL buffers and draws them one at a time with a single lit program.
 * Begin sets the frame's uniforms and stores the camera values that Draw later reads, so it must
 * come before Draw; Resume only binds the program and sampler again. Draw picks a level of detail,
 * has Upload refresh its buffers if they are stale, sets the object's uniforms and winding, and
 * then issues one or two draw calls. The GL handles live in the Mesh itself, next to the context
 * and version they were made for.
 */
#include "platform/render/MeshPass.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/GpuTextures.h"
#include "platform/render/Lighting.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Object.h"

namespace eng {

namespace {

// Expands along the first row. The sign tells whether a transform mirrors: a scale of (2, 3, 4)
// gives 24, (-2, 3, 4) gives -24.
float Det3(const Mat4& m) {
    return m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
           m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
           m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
}

// Inverse transpose of the upper 3x3, column-major, for normals.
void NormalMatrix(const Mat4& m, float out[9]) {
    float d = Det3(m);
    // A transform flattened to no volume has no inverse; the factor 0 then gives a zero matrix
    // instead of infinities. A uniform scale of 1e-7 (d = 1e-21) already counts as flat.
    float inv = std::fabs(d) > 1e-20f ? 1.0f / d : 0.0f;
    auto a = [&](int r, int c) { return m.at(r, c); };
    // Cofactors: cof(r, c) lands at row r, column c of the inverse transpose.
    float cof[3][3] = {{a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1), a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2),
                        a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0)},
                       {a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2), a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0),
                        a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1)},
                       {a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1), a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2),
                        a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0)}};
    // Cofactors over the determinant are the inverse transpose. A scale of (2, 1, 1) gives the
    // diagonal 0.5, 1, 1, which keeps normals perpendicular to the stretched surface but not of
    // unit length.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c * 3 + r] = cof[r][c] * inv;
}

}  // namespace

bool MeshPass::Init(unsigned gpu, std::string* error) {
    gpu_ = gpu;
    if (!lit_.Build(error)) return false;
    glGenSamplers(1, &sampler_);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // This filter reads mip levels, so a texture drawn through the sampler needs a complete mip
    // chain.
    glSamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return true;
}

void MeshPass::Destroy() {
    lit_.Destroy();
    glDeleteSamplers(1, &sampler_);
    sampler_ = 0;
}

void MeshPass::Begin(const Mat4& view, const Mat4& viewProj, Vec3 eye, Vec3 lightDir,
                     const Lighting& lighting, float focal) {
    view_ = view;
    viewProj_ = viewProj;
    eye_ = eye;
    focal_ = focal;
    glUseProgram(lit_.id);
    glUniform1i(lit_.tex, 0);
    glUniform3f(lit_.lightDir, lightDir.x, lightDir.y, lightDir.z);
    glUniform3f(lit_.lightColor, lighting.color.r, lighting.color.g, lighting.color.b);
    glUniform3f(lit_.sky, lighting.sky.r, lighting.sky.g, lighting.sky.b);
    glUniform3f(lit_.ground, lighting.ground.r, lighting.ground.g, lighting.ground.b);
    glUniform3f(lit_.eye, eye.x, eye.y, eye.z);
    // A bound sampler overrides the texture's own wrap and filter settings on unit 0, the unit
    // lit_.tex reads.
    glBindSampler(0, sampler_);
}

// Uniform values belong to the program object and survive a switch to another program, so Begin's
// settings need not be sent again.
void MeshPass::Resume() {
    glUseProgram(lit_.id);
    glBindSampler(0, sampler_);
}

void MeshPass::Upload(Mesh& m) {
    if (m.glContext != gpu_) {
        // Handles of another context mean nothing here.
        m.glVao = m.glVbo = m.glIbo = 0;
        m.glContext = gpu_;
        m.glVersion = ~0u;
    }
    // Current buffers are kept; a changed version refills the same handles below.
    if (m.glVao && m.glVersion == m.version) return;
    if (!m.glVao) {
        glGenVertexArrays(1, &m.glVao);
        glGenBuffers(1, &m.glVbo);
        glGenBuffers(1, &m.glIbo);
    }
    std::size_t n = m.positions.size();
    // Eight floats a vertex: position, normal, texture coordinates. The zero fill also clears what
    // the last mesh left, so a vertex without a normal or uv gets zeros.
    scratch_.assign(n * 8, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        float* v = &scratch_[i * 8];
        v[0] = m.positions[i].x;
        v[1] = m.positions[i].y;
        v[2] = m.positions[i].z;
        if (i < m.normals.size()) {
            v[3] = m.normals[i].x;
            v[4] = m.normals[i].y;
            v[5] = m.normals[i].z;
        }
        if (i < m.uvs.size()) {
            v[6] = m.uvs[i].x;
            v[7] = m.uvs[i].y;
        }
    }
    // The vertex array must be bound first: it records the index buffer binding and the attribute
    // layout set below.
    glBindVertexArray(m.glVao);
    glBindBuffer(GL_ARRAY_BUFFER, m.glVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)), scratch_.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.glIbo);
    // Short indices where they reach every vertex: half the buffer.
    m.glIndexBytes = n <= 0x10000 ? 2 : 4;
    // 65536 vertices have 65535 as their highest index, which still fits 16 bits; one vertex more
    // needs 32.
    if (m.glIndexBytes == 2) {
        shorts_.assign(m.indices.begin(), m.indices.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shorts_.size() * sizeof(std::uint16_t)),
                     shorts_.data(), GL_STATIC_DRAW);
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(unsigned)),
                     m.indices.data(), GL_STATIC_DRAW);
    }
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    // Each pointer call captures the buffer now bound to GL_ARRAY_BUFFER. The stride is 32 bytes,
    // with the normal at byte 12 and the texture coordinates at byte 24.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    m.glVersion = m.version;
}

// How many pixels across the object's mesh spans on screen, by its bounding sphere.
float MeshPass::PixelsAcross(const MeshRenderer& r, const Mat4& model) const {
    // Column 3 of the model matrix is the object's origin, taken as the centre of the sphere.
    const Vec3 centre{model.at(0, 3), model.at(1, 3), model.at(2, 3)};
    const float depth = (centre - eye_).Length();
    // The longest of the three axis columns, so a stretched object is measured by its largest
    // scale.
    float scale = 0;
    for (int c = 0; c < 3; ++c)
        scale = std::max(scale, Vec3{model.at(0, c), model.at(1, c), model.at(2, c)}.Length());
    // Radius 0.5 at scale 2, focal 1000 and distance 10 gives 2 * 0.5 * 2 * 1000 / 10 = 200
    // pixels. With the eye at the centre, the huge result stands for "fills the screen" and avoids
    // a division by zero.
    return depth > 1e-6f ? 2 * r.mesh->BoundingRadius() * scale * focal_ / depth : 1e9f;
}

// The renderer's mesh and material must be set, as both are dereferenced unchecked;
// Renderer::Collect skips those without. Texture unit 0 must be active.
void MeshPass::Draw(const MeshRenderer& r, bool transparent, GpuTextures& textures, RenderStats& stats) {
    Mat4 model = r.transform().localToWorld();
    // The size is measured on the full mesh whichever level is then chosen, so the choice does not
    // feed back into itself.
    Mesh& mesh = r.lods.empty() ? *r.mesh : *r.MeshAt(PixelsAcross(r, model));
    const Material& mat = *r.material;
    // An empty mesh is neither uploaded nor counted in the statistics.
    if (mesh.indices.empty()) return;
    Upload(mesh);
    Mat4 mvp = viewProj_ * model;
    float nm[9];
    NormalMatrix(model, nm);
    glUniformMatrix4fv(lit_.mvp, 1, GL_FALSE, mvp.m);
    glUniformMatrix4fv(lit_.model, 1, GL_FALSE, model.m);
    glUniformMatrix3fv(lit_.normalMat, 1, GL_FALSE, nm);
    glUniform4f(lit_.color, mat.color.r, mat.color.g, mat.color.b, mat.color.a);
    glUniform1i(lit_.emissive, mat.emissive ? 1 : 0);
    glUniform1i(lit_.transparent, transparent ? 1 : 0);
    glUniform1f(lit_.gloss, mat.glossiness);
    glBindTexture(GL_TEXTURE_2D, textures.Handle(mat.mainTexture.get(), true));
    // Meshes face where their normals point; a mirroring transform (or view) turns the winding.
    glFrontFace(Det3(view_ * model) > 0 ? GL_CCW : GL_CW);
    glBindVertexArray(mesh.glVao);
    GLsizei count = static_cast<GLsizei>(mesh.indices.size());
    // Must match the index width Upload chose for this mesh.
    const GLenum type = mesh.glIndexBytes == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    auto draw = [&] {
        glDrawElements(GL_TRIANGLES, count, type, nullptr);
        ++stats.drawCalls;
        // Counts what is submitted, so a mesh drawn in two passes adds its triangles twice.
        stats.triangles += count / 3;
    };
    ++stats.meshes;
    if (&mesh != r.mesh.get()) ++stats.lighter;
    if (!mat.doubleSided) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        draw();
    } else if (transparent) {
        // Far side first, then near side, so a closed glass blends in order.
        glEnable(GL_CULL_FACE);
        glCullFace(GL_FRONT);
        draw();
        glCullFace(GL_BACK);
        draw();
    } else {
        // Opaque faces need no order of their own, since the depth test sorts them out; one pass
        // shows both sides.
        glDisable(GL_CULL_FACE);
        draw();
    }
}

}  // namespace eng
