#pragma once
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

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

struct DemoSetup {
    int balls = 75;
    // One frame of 1/60 s of game time; false ends the demo (the window closed). Empty: a bare
    // engine frame. The game is the same whichever runs the frames.
    std::function<bool()> frame;
    // For tests of the escape report: one ball is put through the drum's floor after the settle.
    bool leakBall = false;
    // When given, filled with the names of the balls in the order drawn.
    std::vector<std::string>* drawn = nullptr;
};
int RunDemo(eng::Engine& engine, const DemoSetup& setup, std::ostream& out);

// Chooses a set of balls 1 to n (1 to 100) on the ball-set panel of a started "juego" scene and
// starts its filling, through the advert gate where a player's start would pass it, running
// `frame` (default: a bare engine frame) while it waits. Returns false when the scene has no panel
// or no keypad.
bool StartFilling(eng::Engine& engine, int n, const std::function<bool()>& frame = {});

}  // namespace scenes
