/*
 * Builds a mesh per table row and runs one set of checks over it: whole triangles, matching array
 * lengths, indices in range, winding that agrees with the normals, and texture coordinates within
 * 0 to 1. The sign of each normal against a reference direction then tells which way the surface
 * faces. ASSERT stops the whole test, so a malformed shape hides the rows after it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/physics/Collider.h"
#include "platform/render/MeshBuilder.h"

using namespace eng;

TEST(MeshBuilder, EveryShapeIsWellFormedAndFacesOutward) {
    enum Facing { Outward, BothFaces, Up };
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Mesh>()> make;
        Facing facing;
    } cases[] = {
        {"sphere", [] { return meshes::Sphere(1, 24); }, Outward},
        {"box",
         [] {
             return meshes::Box({1, 2, 3});
         },
         Outward},
        {"cylinder", [] { return meshes::Cylinder(1, 2); }, Outward},
        {"torus", [] { return meshes::Torus(1, 0.2f); }, Outward},
        {"tube", [] { return meshes::Tube(1, 0.8f, 2); }, BothFaces},
        {"bowl", [] { return meshes::Bowl(1, 0.4f); }, BothFaces},
        {"shell", [] { return meshes::Shell(2, 40); }, BothFaces},
        {"disc", [] { return meshes::Disc(1); }, Up},
        {"quad",
         [] {
             return meshes::Quad({2, 1});
         },
         Up},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = c.make();
        ASSERT_FALSE(m->indices.empty());
        ASSERT_EQ(m->indices.size() % 3, 0u);
        ASSERT_EQ(m->normals.size(), m->positions.size());
        ASSERT_EQ(m->uvs.size(), m->positions.size());
        // Comes before the triangle loop, which uses these indices to read positions and normals
        // unchecked.
        for (unsigned i : m->indices) ASSERT_LT(i, m->positions.size());
        int out = 0, in = 0;
        for (std::size_t t = 0; t < m->indices.size(); t += 3) {
            Vec3 a = m->positions[m->indices[t]], b = m->positions[m->indices[t + 1]],
                 d = m->positions[m->indices[t + 2]];
            Vec3 n = m->normals[m->indices[t]];
            // The centroid doubles as the outward direction, which works because these shapes are
            // built around the origin. The torus has ring radius 1, so subtracting the unit
            // horizontal vector measures from the nearest core point instead.
            Vec3 centre = (a + b + d) / 3;
            // For the torus "outward" is away from the ring's core.
            if (std::string(c.name) == "torus") centre -= Vec3{centre.x, 0, centre.z}.Normalized();
            Vec3 from =
                c.facing == Up ? (std::string(c.name) == "quad" ? Vec3{0, 0, 1} : Vec3{0, 1, 0}) : centre;
            // Winding agrees with the normal, and the normal with the side it is on.
            ASSERT_GT(Dot(Cross(b - a, d - a), n), 0) << "triangle " << t / 3;
            (Dot(n, from) > 0 ? out : in)++;
        }
        for (const Vec2& uv : m->uvs) {
            EXPECT_GE(uv.x, -1e-5f);
            EXPECT_LE(uv.x, 1 + 1e-5f);
            EXPECT_GE(uv.y, -1e-5f);
            EXPECT_LE(uv.y, 1 + 1e-5f);
        }
        // Open shapes need triangles facing both ways. For the others a normal exactly
        // perpendicular to the reference counts as inward and fails.
        if (c.facing == BothFaces) {
            EXPECT_GT(in, 0);
            EXPECT_GT(out, 0);
        } else {
            EXPECT_EQ(in, 0);
        }
        auto tm = m->ToTriangleMesh();
        EXPECT_EQ(tm->indices, m->indices);
        EXPECT_EQ(tm->vertices.size(), m->positions.size());
    }
    EXPECT_EQ(meshes::Sphere(0.5f, 24, 17)->triangleCount(), 768);
}
