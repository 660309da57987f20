/*
 * Checks the ball meshes' geometry and sharing: texture coordinates, the mapping from a direction
 * to a point on the printed face, the closed surface at each detail level, and turned copies.
 * BallMesh::Get shares a mesh while somebody holds it, so the tests that compare pointers keep the
 * first one alive.
 */
#include "art/BallMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using pictures::AtlasGrid;
using pictures::BallMesh;

TEST(BallMesh, EveryTextureCoordinateLiesInsideItsCellAtEveryDetail) {
    const AtlasGrid grids[] = {{10, 10, 128}, {6, 5, 128}, {8, 5, 128}};
    for (int detail = 0; detail < BallMesh::kLevels; ++detail)
        for (const AtlasGrid& g : grids)
            for (int cell : {0, g.columns - 1, g.cells() / 2, g.cells() - 1}) {
                SCOPED_TRACE(testing::Message()
                             << g.columns << "x" << g.rows << " cell " << cell << " detail " << detail);
                auto mesh = BallMesh::Get(g, cell, 0.5f, detail);
                // An empty list would let the loop below pass without checking anything.
                ASSERT_FALSE(mesh->uvs.empty());
                eng::Vec2 lo = g.UvMin(cell), hi = g.UvMax(cell);
                // The centre turns each coordinate into a fraction of half the cell: 0 in the
                // middle, 1 at an edge. A point three quarters of the way across has rx 0.5,
                // whatever the grid.
                eng::Vec2 mid{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
                for (eng::Vec2 uv : mesh->uvs) {
                    EXPECT_GT(uv.x, lo.x);
                    EXPECT_LT(uv.x, hi.x);
                    EXPECT_GT(uv.y, lo.y);
                    EXPECT_LT(uv.y, hi.y);
                    // ...and inside the rim, clear of the neighbours' filtered texels.
                    float rx = (uv.x - mid.x) / (hi.x - mid.x), ry = (uv.y - mid.y) / (hi.y - mid.y);
                    EXPECT_LE(std::hypot(rx, ry), BallMesh::kRimRadius + 1e-3f);
                }
            }
}

TEST(BallMesh, PrintsTheCellOnBothSidesReadingTheRightWayRound) {
    // Seen from +z the viewer's right is -x; seen from -z it is +x. Up is +y on both sides.
    const struct {
        eng::Vec3 direction;
        float x, y;  // expected signs in the face, 0 for "at the centre"
    } cases[] = {{{0, 0, 1}, 0, 0},         {{0, 0, -1}, 0, 0},         {{-0.3f, 0, 0.95f}, 1, 0},
                 {{0.3f, 0, 0.95f}, -1, 0}, {{0.3f, 0, -0.95f}, 1, 0},  {{0, 0.3f, 0.95f}, 0, 1},
                 {{0, 0.3f, -0.95f}, 0, 1}, {{0, -0.3f, -0.95f}, 0, -1}};
    for (const auto& c : cases) {
        eng::Vec2 f = BallMesh::FacePoint(c.direction);
        // Values under 1e-4 count as 0, so rounding at the centre does not read as a side. For
        // example {-0.3, 0, 0.95} is seen from +z, where -x is the viewer's right, so x must be
        // +1.
        auto sign = [](float v) { return std::fabs(v) < 1e-4f ? 0.0f : (v > 0 ? 1.0f : -1.0f); };
        EXPECT_EQ(sign(f.x), c.x) << c.direction.x << " " << c.direction.y << " " << c.direction.z;
        EXPECT_EQ(sign(f.y), c.y) << c.direction.x << " " << c.direction.y << " " << c.direction.z;
    }
    // The edge of the print and the equator.
    float a = BallMesh::kPrintDeg * eng::kDeg2Rad;
    EXPECT_NEAR(std::hypot(BallMesh::FacePoint({std::sin(a), 0, std::cos(a)}).x, 0.0f),
                BallMesh::kPrintRadius, 1e-4f);
    // A direction with z = 0 is on the equator, 90 degrees from the centres of both faces, where
    // the mapping reaches the rim.
    EXPECT_NEAR(std::fabs(BallMesh::FacePoint({0, 1, 0}).y), BallMesh::kRimRadius, 1e-4f);
}

TEST(BallMesh, IsAClosedOutwardSphereSharedPerCellLighterAtEachLevel) {
    AtlasGrid g{10, 10, 128};
    auto mesh = BallMesh::Get(g, 41, 0.25f);
    EXPECT_EQ(BallMesh::Get(g, 41, 0.25f), mesh);
    EXPECT_NE(BallMesh::Get(g, 42, 0.25f), mesh);
    EXPECT_NE(BallMesh::Get(g, 41, 0.5f), mesh);
    // One more than the default mesh has, so level 0 may equal it; each later level must then have
    // strictly fewer.
    int triangles = mesh->triangleCount() + 1;
    for (int detail = 0; detail < BallMesh::kLevels; ++detail) {
        SCOPED_TRACE(detail);
        auto m = BallMesh::Get(g, 41, 0.25f, detail);
        EXPECT_LT(m->triangleCount(), triangles) << "no lighter than the level before";
        triangles = m->triangleCount();
        for (eng::Vec3 p : m->positions) EXPECT_NEAR(p.Length(), 0.25f, 1e-5f);
        // Fatal, as the loop reads i + 1 and i + 2 and would run past the end on a broken triple.
        ASSERT_EQ(m->indices.size() % 3, 0u);
        double area = 0;
        for (std::size_t i = 0; i < m->indices.size(); i += 3) {
            eng::Vec3 a = m->positions[m->indices[i]], b = m->positions[m->indices[i + 1]],
                      c = m->positions[m->indices[i + 2]];
            // The cross product is normal to the triangle, and a + b + c points from the ball's
            // centre towards the triangle's middle, so a positive dot product means the winding
            // faces out. Half the product's length is the triangle's area.
            eng::Vec3 n = eng::Cross(b - a, c - a);
            EXPECT_GT(eng::Dot(n, a + b + c), 0) << "triangle " << i / 3 << " faces inwards";
            area += n.Length() / 2;
        }
        // Nothing missing: close to the sphere's area.
        EXPECT_NEAR(area, 4 * eng::kPi * 0.25 * 0.25, 0.05 * 4 * eng::kPi * 0.25 * 0.25);
    }
    EXPECT_EQ(mesh->triangleCount(), 720) << "the stand's ball keeps its detail";
    EXPECT_LE(BallMesh::Get(g, 41, 0.25f, BallMesh::kLevels - 1)->triangleCount() * 4, 720);
    // Lighter levels are for smaller sizes on screen.
    for (int detail = 2; detail < BallMesh::kLevels; ++detail)
        EXPECT_LT(BallMesh::BelowPixels(detail), BallMesh::BelowPixels(detail - 1));
}

TEST(BallMesh, ATurnedBallIsTheSameBallTurnedAndOneNobodyHoldsIsLetGo) {
    AtlasGrid g{6, 5, 128};
    const eng::Quat turn = eng::Quat::Euler(90, 0, 0);
    auto plain = BallMesh::Get(g, 7, 0.5f, 1);
    auto turned = BallMesh::Get(g, 7, 0.5f, 1, turn);
    EXPECT_NE(turned, plain);
    ASSERT_EQ(turned->positions.size(), plain->positions.size());
    // The turn applies to positions and normals but leaves the uvs alone, so the print moves with
    // the ball.
    for (std::size_t i = 0; i < plain->positions.size(); ++i) {
        EXPECT_LT(eng::Distance(turned->positions[i], turn * plain->positions[i]), 1e-5f);
        EXPECT_LT(eng::Distance(turned->normals[i], turn * plain->normals[i]), 1e-5f);
        EXPECT_EQ(turned->uvs[i], plain->uvs[i]);
    }
    // The returned pointer dies at the end of this statement, so the mesh could outlive it only if
    // the cache itself owned one; the check shows it does not.
    std::weak_ptr<eng::Mesh> gone = BallMesh::Get(g, 8, 0.5f);
    EXPECT_TRUE(gone.expired());
}

}  // namespace
