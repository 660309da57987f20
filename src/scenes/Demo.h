#pragma once
#include <iosfwd>

namespace eng {
class Engine;
class Scene;
}  // namespace eng

namespace scenes {

// A whole automatic game, headless: loads "juego", lays balls 1 to n (1 to 100) into the drum as a
// pour would leave them, switches automatic mode on and lets the HUD draw until its end sign shows.
// Prints each drawn number with the game time it reached the bowl, and a summary. Returns 0 when
// the end sign showed, every ball was drawn exactly once and none left the drum other than
// through the nozzle; 1 otherwise (2 for an n out of range).
int RunDemo(eng::Engine& engine, int n, std::ostream& out);

// Lays balls 1 to n into the drum of a loaded "juego" scene and does what the end of a pour does:
// the ball-set panel goes, the HUD learns the count and the camera returns to its default view.
void LayOutGame(eng::Scene& scene, int n);

}  // namespace scenes
