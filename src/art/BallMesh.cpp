#include "art/BallMesh.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

namespace pictures {

namespace {

// Around each pole, and rings over the print and over the band, by level of detail. A sphere of
// n segments strays from its outline by 1 - cos(180° / n) of its radius: at 24 under a fifth of a
// pixel up to 80 pixels across, and the lighter levels as little below their sizes.
struct Detail {
    int segments, printRings, bandRings;
    float belowPixels;
};
constexpr Detail kDetails[BallMesh::kLevels] = {{24, 4, 4, 0}, {16, 3, 3, 48}, {12, 2, 2, 24}};

// Half-cells from the centre for a direction `deg` from the nearer pole: even steps over the
// print, the band squeezed into what is left.
float RadiusAt(float deg) {
    if (deg <= BallMesh::kPrintDeg) return BallMesh::kPrintRadius * deg / BallMesh::kPrintDeg;
    return BallMesh::kPrintRadius + (BallMesh::kRimRadius - BallMesh::kPrintRadius) *
                                        (deg - BallMesh::kPrintDeg) / (90 - BallMesh::kPrintDeg);
}

// `front`: the +z print. A viewer facing the +z side has -x on the right; one facing -z has +x.
eng::Vec2 Face(eng::Vec3 d, bool front) {
    d = d.Normalized();
    float right = front ? -d.x : d.x, up = d.y;
    float deg = std::acos(std::min(1.0f, std::fabs(d.z))) * eng::kRad2Deg;
    float len = std::hypot(right, up);
    if (len < 1e-6f) return {0, 0};
    float r = RadiusAt(deg);
    return {right / len * r, up / len * r};
}

}  // namespace

eng::Vec2 BallMesh::FacePoint(eng::Vec3 d) {
    return Face(d, d.z >= 0);
}

float BallMesh::BelowPixels(int detail) {
    assert(detail >= 0 && detail < kLevels);
    return kDetails[detail].belowPixels;
}

std::shared_ptr<eng::Mesh> BallMesh::Get(const AtlasGrid& grid, int cell, float radius, int detail,
                                         eng::Quat turn) {
    assert(cell >= 0 && cell < grid.cells());
    assert(detail >= 0 && detail < kLevels);
    // Held by the scenes that use them: a mesh nobody draws any more is not kept.
    using Key = std::tuple<int, int, int, int, float, int, float, float, float, float>;
    static std::map<Key, std::weak_ptr<eng::Mesh>> cache;
    const Key key{grid.columns, grid.rows, grid.cellSize, cell,   radius,
                  detail,       turn.x,    turn.y,        turn.z, turn.w};
    if (auto kept = cache[key].lock()) return kept;
    auto mesh = Build(grid, cell, radius, detail, turn);
    cache[key] = mesh;
    return mesh;
}

std::shared_ptr<eng::Mesh> BallMesh::Build(const AtlasGrid& grid, int cell, float radius, int detail,
                                           eng::Quat turn) {
    const int segments = kDetails[detail].segments, printRings = kDetails[detail].printRings,
              bandRings = kDetails[detail].bandRings;
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->name = "Ball" + std::to_string(cell) + (detail == kFull ? "" : "_" + std::to_string(detail));
    eng::Vec2 lo = grid.UvMin(cell), hi = grid.UvMax(cell);
    eng::Vec2 mid{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f};
    eng::Vec2 half{(hi.x - lo.x) * 0.5f, (hi.y - lo.y) * 0.5f};

    auto vertex = [&](eng::Vec3 n, eng::Vec2 face) {
        mesh->positions.push_back(turn * (n * radius));
        mesh->normals.push_back(turn * n);
        mesh->uvs.push_back({mid.x + face.x * half.x, mid.y + face.y * half.y});
        return static_cast<unsigned>(mesh->positions.size() - 1);
    };
    // Front faces outwards whatever order the corners come in.
    auto tri = [&](unsigned a, unsigned b, unsigned c) {
        const auto& p = mesh->positions;
        eng::Vec3 cr = eng::Cross(p[b] - p[a], p[c] - p[a]);
        if (eng::Dot(cr, p[a] + p[b] + p[c]) < 0) std::swap(b, c);
        mesh->indices.insert(mesh->indices.end(), {a, b, c});
    };

    const int rings = printRings + bandRings;
    const std::size_t vertices = 2 * (1 + static_cast<std::size_t>(rings) * segments);
    mesh->positions.reserve(vertices);
    mesh->normals.reserve(vertices);
    mesh->uvs.reserve(vertices);
    mesh->indices.reserve(2 * 3 * static_cast<std::size_t>(segments) * (2 * rings - 1));
    for (float side : {1.0f, -1.0f}) {
        // Each half has its own pole and its own equator ring: the two prints meet there.
        unsigned pole = vertex({0, 0, side}, {0, 0});
        unsigned prev = 0;
        for (int r = 1; r <= rings; ++r) {
            float deg = r <= printRings ? kPrintDeg * r / printRings
                                        : kPrintDeg + (90 - kPrintDeg) * (r - printRings) / bandRings;
            float theta = deg * eng::kDeg2Rad;
            unsigned first = static_cast<unsigned>(mesh->positions.size());
            for (int s = 0; s < segments; ++s) {
                float phi = 2 * eng::kPi * s / segments;
                eng::Vec3 n{std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi),
                            side * std::cos(theta)};
                if (r == rings) n.z = 0;
                vertex(n, Face(n, side > 0));
            }
            for (int s = 0; s < segments; ++s) {
                unsigned a = first + s, b = first + (s + 1) % segments;
                if (r == 1) {
                    tri(pole, a, b);
                } else {
                    unsigned pa = prev + s, pb = prev + (s + 1) % segments;
                    tri(pa, a, b);
                    tri(pa, b, pb);
                }
            }
            prev = first;
        }
    }
    ++mesh->version;
    return mesh;
}

}  // namespace pictures
