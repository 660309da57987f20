#pragma once
// Turning a ball so the number printed on it faces whoever looks. `sosten` is how the ball holds
// its print: the print's two faces point along sosten⁻¹·(+z) and sosten⁻¹·(-z), each upright
// along sosten⁻¹·(+y).
#include "platform/scene/Math.h"

namespace cara {

// The rotation that shows the print to an eye at `ojo`, upright along `arriba`: of the two
// faces, the one the ball's rotation `actual` is nearer to.
eng::Quat HaciaOjo(eng::Quat actual, eng::Vec3 bola, eng::Vec3 ojo, eng::Vec3 arriba, eng::Quat sosten);
// From `desde` towards `hasta` by at most `grados`, along the shorter way.
eng::Quat Girar(eng::Quat desde, eng::Quat hasta, float grados);
// Degrees between the print's nearer face normal and the way to the eye.
float AnguloAlOjo(eng::Quat rotacion, eng::Vec3 bola, eng::Vec3 ojo, eng::Quat sosten);

}  // namespace cara
