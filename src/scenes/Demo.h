#pragma once
#include <iosfwd>

namespace eng {
class Engine;
class Scene;
}  // namespace eng

namespace scenes {

// A whole automatic game, headless: loads "juego", fills the drum from the tubes as a player would
// (the 75, 90 or 100 preset, whole tubes for a multiple of ten, else the range 0 to n typed on the
// keypad), switches automatic mode on and lets the HUD draw until its end sign shows.
// Prints each drawn number with the game time it reached the bowl, and a summary. Returns 0 when
// the end sign showed, every ball was drawn exactly once and none left the drum other than
// through the nozzle; 1 otherwise (2 for an n out of range).
int RunDemo(eng::Engine& engine, int n, std::ostream& out);

// Chooses a set of balls 1 to n (1 to 100) on the ball-set panel of a started "juego" scene and
// starts its filling, through the advert gate where a player's start would pass it. Returns false
// when the scene has no panel or no keypad.
bool StartFilling(eng::Engine& engine, int n);

}  // namespace scenes
