#pragma once
// For tests and benchmarks: puts a ball set straight into the drum of a loaded "juego" scene, as if
// its tubes had just poured it in.
#include <vector>

namespace eng {
class Scene;
class Object;
}  // namespace eng

namespace scenes {

// Lays balls "1" to "n" (n from 1 to 100) of the set standing in the tubes (the numbered set if
// that one has fewer) inside the drum, apart from each other and clear of the paddles at rest,
// and, as the tube lids would, darkens each one's board slot and stores "NumerosBombo" + number
// = 1. The other balls, the set's root and the balls' "Hijo" marks are gone, as after a pour.
// Nothing else (the HUD, the panels) is told. A scene whose components have not started gets its
// first frame first. Returns the balls.
std::vector<eng::Object*> LayBallsInDrum(eng::Scene& scene, int n);

}  // namespace scenes
