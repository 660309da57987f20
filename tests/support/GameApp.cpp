/*
 * Sets up and plays the game for tests: GameConfig's settings go to OpenGame, which builds and
 * opens the app, and RunLines then parses script text, such as ScreenInLanguage returns, and
 * drives that open app with it.
 */
#include "support/GameApp.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/Script.h"
#include "app/ScriptDriver.h"
#include "support/GameScreens.h"

namespace testing_support {

app::App::Config GameConfig(const TempDir& dir, std::uint64_t seed) {
    app::App::Config c;
    c.storePath = dir.File("store.db");
    c.scene = "juego";
    c.seed = seed;
    c.headless = true;
    return c;
}

void OpenGame(std::unique_ptr<app::App>& app, const app::App::Config& c) {
    // The new app is built before the one the pointer held is destroyed; Open runs after that.
    app = std::make_unique<app::App>(c);
    std::string error;
    ASSERT_EQ(app->Open(&error), app::App::OpenResult::Ok) << error;
}

void RunLines(app::App& app, const std::string& lines, const std::string& name, bool drawing) {
    std::ostringstream out, err;
    app::ScriptDriver driver(app, out, err);
    driver.SetDrawing(drawing);
    ASSERT_EQ(driver.Run(app::Script::Parse(lines, name)), 0) << err.str();
}

std::string ScreenInLanguage(int idioma, bool inGame, const std::string& script) {
    std::string text = "wait 3\ncall AudioBolas.SelecIdioma " + std::to_string(idioma) +
                       "\ncall AudioBolas.btnIdiomaOff\nwait 1\n";
    if (inGame) text += kGamePrologue;
    // script must end in a newline, or the closing wait joins its last line.
    return text + script + "wait 2\n";
}

}  // namespace testing_support
