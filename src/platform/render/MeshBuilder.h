#pragma once
#include <memory>

#include "platform/render/Mesh.h"

// Meshes made by code, centred on the origin, y up, with normals and texture coordinates.
namespace eng::meshes {

// uv: longitude x latitude (u = 0.5 faces +z, v = 0 at -y); `segments` around, half as many rings.
std::shared_ptr<Mesh> Sphere(float radius, int segments = 24);
// 2 * longitude * (latitude - 1) triangles.
std::shared_ptr<Mesh> Sphere(float radius, int longitude, int latitude);
std::shared_ptr<Mesh> Box(Vec3 size);
std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 32);  // closed
// An open tube: inner and outer wall and the rims between them.
std::shared_ptr<Mesh> Tube(float outerRadius, float innerRadius, float height, int segments = 32);
// A shallow open bowl: a spherical cap of the given rim radius and depth, both faces.
std::shared_ptr<Mesh> Bowl(float rimRadius, float depth, int segments = 32);
// A sphere shell with a round opening of `openingDeg` around -y, both faces.
// The opening's edge is openingDeg / 2 from -y; 0 closes it.
std::shared_ptr<Mesh> Shell(float radius, float openingDeg, int segments = 32);
std::shared_ptr<Mesh> Disc(float radius, int segments = 32);  // facing +y
std::shared_ptr<Mesh> Torus(float radius, float tubeRadius, int segments = 32, int sides = 12);
std::shared_ptr<Mesh> Quad(Vec2 size);  // facing +z (towards a camera looking along -z... set by the object)

}  // namespace eng::meshes
