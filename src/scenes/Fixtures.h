#pragma once
// Test fixture, not a game feature: puts a ball set straight into the drum of a loaded "juego"
// scene, as if its tubes had just poured it in.
#include <vector>

namespace eng {
class Scene;
class Object;
}  // namespace eng

namespace scenes {

// Lays balls "1" to "n" (n from 1 to 100) of the numbered set inside the drum, apart from each
// other and clear of the paddles at rest, and stores "NumerosBombo" + number = 1 for each, as the
// tube lids would. The set's root and the balls' "Hijo" marks are gone, as after a pour. Nothing
// else (the HUD, the panels) is told. Returns the balls.
std::vector<eng::Object*> LayBallsInDrum(eng::Scene& scene, int n);

}  // namespace scenes
