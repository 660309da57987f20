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
    // Runs once the filled drum has settled, before the first draw; empty: `DemoSetup::settled`.
    std::function<void(eng::Scene&)> afterSettle;
    // What every demo of the process runs there when its own setup gives nothing: nothing in the
    // game; a test program of its own sets it (the escape report's test puts a ball through the
    // floor, and the audit's games are copies of that program).
    static inline std::function<void(eng::Scene&)> settled;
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
