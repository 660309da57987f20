#pragma once
// The game app itself for the tests that play it through its screens: headless on "juego", on a
// store in the test's folder, and script lines run on it as a player's presses.
#include <cstdint>
#include <memory>
#include <string>

#include "app/App.h"
#include "support/TestEngine.h"

namespace testing_support {

// The game headless on a store in `dir`, at the headless frame's size; a test sets what it differs
// in (its size, pictures, pointer events, windows).
app::App::Config GameConfig(const TempDir& dir, std::uint64_t seed = 7);

// Opens `app` on `c`; a failure names why. Call it under ASSERT_NO_FATAL_FAILURE.
void OpenGame(std::unique_ptr<app::App>& app, const app::App::Config& c);

// Runs script lines on the app as the script `name`, drawing each frame unless `drawing` is off;
// a failing line fails the test with what the driver said.
void RunLines(app::App& app, const std::string& lines, const std::string& name, bool drawing = true);

// The lines that bring up a screen in `idioma`: the language chosen on the menu as a player would,
// so every label has its words before the screen opens, then the game's prologue when `inGame`,
// the screen's own presses and two seconds for it to settle.
std::string ScreenInLanguage(int idioma, bool inGame, const std::string& script);

}  // namespace testing_support
