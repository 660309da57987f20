#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace eng::meshes {

namespace {

// Texture coordinates run to the viewer's right on every outer face: with x right, y up and z
// forward, "right" of a viewer looking along -n with up u is Cross(u, -n).
struct Builder {
    std::shared_ptr<Mesh> mesh;

    explicit Builder(const char* name) : mesh(std::make_shared<Mesh>()) { mesh->name = name; }

    // The mesh made, holding no more room than its arrays fill.
    std::shared_ptr<Mesh> Done() {
        mesh->positions.shrink_to_fit();
        mesh->normals.shrink_to_fit();
        mesh->uvs.shrink_to_fit();
        mesh->indices.shrink_to_fit();
        return mesh;
    }

    unsigned Vertex(Vec3 p, Vec3 n, Vec2 uv) {
        mesh->positions.push_back(p);
        mesh->normals.push_back(n.Normalized());
        mesh->uvs.push_back(uv);
        return static_cast<unsigned>(mesh->positions.size() - 1);
    }

    // The front of a triangle is the side its vertex normals point to; winding follows from that,
    // so no generator below has to get it right by hand. Degenerate triangles (poles) are dropped.
    void Tri(unsigned a, unsigned b, unsigned c) {
        const auto& p = mesh->positions;
        Vec3 cr = Cross(p[b] - p[a], p[c] - p[a]);
        if (cr.LengthSq() < 1e-14f) return;
        const auto& n = mesh->normals;
        if (Dot(cr, n[a] + n[b] + n[c]) < 0) std::swap(b, c);
        mesh->indices.insert(mesh->indices.end(), {a, b, c});
    }
    void Quad(unsigned a, unsigned b, unsigned c, unsigned d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }

    // A (cols x rows) patch of quads; f(u, v) gives position and normal for u, v in 0..1.
    void Grid(int cols, int rows, const std::function<void(float u, float v, Vec3& p, Vec3& n)>& f,
              Vec2 uvScale = {1, 1}) {
        unsigned base = static_cast<unsigned>(mesh->positions.size());
        for (int j = 0; j <= rows; ++j)
            for (int i = 0; i <= cols; ++i) {
                float u = static_cast<float>(i) / cols, v = static_cast<float>(j) / rows;
                Vec3 p, n;
                f(u, v, p, n);
                Vertex(p, n, {u * uvScale.x, v * uvScale.y});
            }
        auto at = [&](int i, int j) { return base + static_cast<unsigned>(j * (cols + 1) + i); };
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < cols; ++i) Quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
    }

    // A flat ring (inner = 0: a disc) at height y facing `up` (+1 or -1).
    void Annulus(float outer, float inner, float y, float up, int segments) {
        Vec3 n{0, up, 0};
        auto uv = [&](float x, float z) { return Vec2{0.5f + x / (2 * outer), 0.5f + up * z / (2 * outer)}; };
        if (inner <= 0) {
            unsigned c = Vertex({0, y, 0}, n, {0.5f, 0.5f});
            for (int i = 0; i <= segments; ++i) {
                float a = 2 * kPi * i / segments;
                float x = outer * std::cos(a), z = outer * std::sin(a);
                unsigned v = Vertex({x, y, z}, n, uv(x, z));
                if (i > 0) Tri(c, v - 1, v);
            }
            return;
        }
        Grid(segments, 1, [&](float u, float v, Vec3& p, Vec3& nn) {
            float a = 2 * kPi * u;
            float r = inner + (outer - inner) * v;
            p = {r * std::cos(a), y, r * std::sin(a)};
            nn = n;
        });
        // Planar coordinates suit a flat ring better than the grid's.
        std::size_t count = static_cast<std::size_t>(segments + 1) * 2;
        for (std::size_t k = mesh->positions.size() - count; k < mesh->positions.size(); ++k)
            mesh->uvs[k] = uv(mesh->positions[k].x, mesh->positions[k].z);
    }
};

// Around the y axis: u = 0.5 faces +z and u grows to the right of a viewer outside.
Vec3 Around(float u, float radius, float y) {
    float phi = (u - 0.5f) * 2 * kPi;
    return {-std::sin(phi) * radius, y, std::cos(phi) * radius};
}

}  // namespace

std::shared_ptr<Mesh> Sphere(float radius, int segments) {
    return Sphere(radius, segments, std::max(2, segments / 2));
}

std::shared_ptr<Mesh> Sphere(float radius, int longitude, int latitude) {
    Builder b("Sphere");
    longitude = std::max(3, longitude);
    latitude = std::max(2, latitude);
    b.Grid(longitude, latitude, [&](float u, float v, Vec3& p, Vec3& n) {
        float theta = v * kPi;  // from -y
        n = Around(u, std::sin(theta), -std::cos(theta));
        p = n * radius;
    });
    return b.Done();
}

std::shared_ptr<Mesh> Box(Vec3 size) {
    Builder b("Box");
    Vec3 h = size * 0.5f;
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (Vec3 n : normals) {
        Vec3 up = std::fabs(n.y) > 0.5f ? Vec3{0, 0, n.y > 0 ? 1.0f : -1.0f} : Vec3::Up();
        Vec3 right = Cross(up, -n);
        auto half = [&](Vec3 axis) {
            return std::fabs(axis.x) * h.x + std::fabs(axis.y) * h.y + std::fabs(axis.z) * h.z;
        };
        Vec3 c = n * half(n), r = right * half(right), t = up * half(up);
        unsigned v0 = b.Vertex(c - r - t, n, {0, 0});
        unsigned v1 = b.Vertex(c + r - t, n, {1, 0});
        unsigned v2 = b.Vertex(c + r + t, n, {1, 1});
        unsigned v3 = b.Vertex(c - r + t, n, {0, 1});
        b.Quad(v0, v1, v2, v3);
    }
    return b.Done();
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments) {
    Builder b("Cylinder");
    float h = height * 0.5f;
    b.Grid(segments, 1, [&](float u, float v, Vec3& p, Vec3& n) {
        n = Around(u, 1, 0);
        p = Around(u, radius, -h + height * v);
    });
    b.Annulus(radius, 0, h, 1, segments);
    b.Annulus(radius, 0, -h, -1, segments);
    return b.Done();
}

std::shared_ptr<Mesh> Tube(float outerRadius, float innerRadius, float height, int segments) {
    Builder b("Tube");
    float h = height * 0.5f;
    b.Grid(segments, 1, [&](float u, float v, Vec3& p, Vec3& n) {
        n = Around(u, 1, 0);
        p = Around(u, outerRadius, -h + height * v);
    });
    b.Grid(segments, 1, [&](float u, float v, Vec3& p, Vec3& n) {
        n = -Around(u, 1, 0);
        p = Around(u, innerRadius, -h + height * v);
    });
    b.Annulus(outerRadius, innerRadius, h, 1, segments);
    b.Annulus(outerRadius, innerRadius, -h, -1, segments);
    return b.Done();
}

std::shared_ptr<Mesh> Bowl(float rimRadius, float depth, int segments) {
    Builder b("Bowl");
    depth = std::max(depth, 1e-4f);
    float R = (rimRadius * rimRadius + depth * depth) / (2 * depth);
    float cy = -depth * 0.5f + R;  // sphere centre; the bottom sits at -depth/2, the rim at +depth/2
    float thetaMax = std::acos(std::clamp((R - depth) / R, -1.0f, 1.0f));
    int rows = std::max(2, segments / 4);
    auto at = [&](float u, float v, Vec3& dir) {
        float theta = v * thetaMax;  // from the bottom
        dir = Around(u, std::sin(theta), -std::cos(theta));
        return Vec3{0, cy, 0} + dir * R;
    };
    // Inside first: seen from above.
    b.Grid(segments, rows, [&](float u, float v, Vec3& p, Vec3& n) {
        Vec3 d;
        p = at(u, v, d);
        n = -d;
    });
    b.Grid(segments, rows, [&](float u, float v, Vec3& p, Vec3& n) { p = at(u, v, n); });
    return b.Done();
}

std::shared_ptr<Mesh> Shell(float radius, float openingDeg, int segments) {
    Builder b("Shell");
    float start = std::clamp(openingDeg * 0.5f * kDeg2Rad, 0.0f, kPi * 0.99f);
    int rows = std::max(2, segments / 2);
    auto dir = [&](float u, float v) {
        float theta = start + v * (kPi - start);
        return Around(u, std::sin(theta), -std::cos(theta));
    };
    // Inner face first so a blended shell draws its far side before its near side.
    b.Grid(segments, rows, [&](float u, float v, Vec3& p, Vec3& n) {
        n = -dir(u, v);
        p = dir(u, v) * radius;
    });
    b.Grid(segments, rows, [&](float u, float v, Vec3& p, Vec3& n) {
        n = dir(u, v);
        p = n * radius;
    });
    return b.Done();
}

std::shared_ptr<Mesh> Disc(float radius, int segments) {
    Builder b("Disc");
    b.Annulus(radius, 0, 0, 1, segments);
    return b.Done();
}

std::shared_ptr<Mesh> Torus(float radius, float tubeRadius, int segments, int sides) {
    Builder b("Torus");
    b.Grid(segments, sides, [&](float u, float v, Vec3& p, Vec3& n) {
        float a = 2 * kPi * v;
        Vec3 out = Around(u, 1, 0);
        n = out * std::cos(a) + Vec3{0, std::sin(a), 0};
        p = out * radius + n * tubeRadius;
    });
    return b.Done();
}

std::shared_ptr<Mesh> Quad(Vec2 size) {
    Builder b("Quad");
    float w = size.x * 0.5f, h = size.y * 0.5f;
    Vec3 n{0, 0, 1};
    // Read from its front (a viewer looking along -z has -x on the right).
    unsigned v0 = b.Vertex({w, -h, 0}, n, {0, 0});
    unsigned v1 = b.Vertex({-w, -h, 0}, n, {1, 0});
    unsigned v2 = b.Vertex({-w, h, 0}, n, {1, 1});
    unsigned v3 = b.Vertex({w, h, 0}, n, {0, 1});
    b.Quad(v0, v1, v2, v3);
    return b.Done();
}

}  // namespace eng::meshes
