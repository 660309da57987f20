#pragma once
#include <iosfwd>

namespace eng {
class Engine;
}

namespace scenes {

// A whole automatic game, headless: loads "juego", lays balls 1 to n (1 to 100) into the drum and
// draws them one after another, each as the start button would, once the previous one is on its
// stand. Prints each drawn number with the game time of its draw, and a summary. Returns 0 when
// every ball was drawn exactly once and none left the drum other than through the nozzle;
// 1 otherwise (2 for an n out of range).
int RunDemo(eng::Engine& engine, int n, std::ostream& out);

}  // namespace scenes
