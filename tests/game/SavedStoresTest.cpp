// Stores written by an earlier build of the game, at several moments of a game, open in this one:
// the saved game comes back with its count, its drawn balls and its last ten, and play goes on.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/store/Store.h"
#include "state/Keys.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TempDir;

// What a stored game holds, read before the game opens it.
struct Guardado {
    bool partida = false;  // the recover button is lit
    int sacadas = 0;
    int quedan = 0;
    std::vector<int> orden;
};

Guardado Leer(const std::string& path) {
    std::string error;
    auto s = eng::Store::Open(path, &error);
    EXPECT_TRUE(s) << error;
    if (!s) return {};
    return {keys::GetInt(*s, keys::GuardarPartida) == 1, keys::GetInt(*s, keys::BolasAnSalido),
            keys::GetInt(*s, keys::BolasParaterminar), keys::DrawOrder(*s)};
}

constexpr const char* kDosPulsos = R"(until store.Publicidad == 2 within 0.5
)";

// Recover (twice around the advert), check what came back, then draw a few balls more.
std::string Recuperar(const Guardado& g) {
    std::ostringstream s;
    s << "press canvasBolasUI/btnRecupera\n" << kDosPulsos << "press canvasBolasUI/btnRecupera\nwait 0.5\n";
    s << "expect CanvasUI.cuentaBolas == " << g.sacadas << "\n";
    s << "expect CanvasUI.cuentaBolasFin == " << g.quedan << "\n";
    s << "expect UltimasDiezBolas.mostradas == " << std::min(g.sacadas, 10) << "\n";
    for (int n : g.orden) s << "expect store.NumerosBombo" << n << " == 2\n";
    const int mas = std::min(g.quedan, 3);
    if (mas == 0) return s.str();
    s << "until CanvasUI.btnAjusteOn == 1 within 10\nwait 1\npress canvasUI/btnAuto\n";
    s << "until CanvasUI.cuentaBolas == " << g.sacadas + mas << " within 300\n";
    s << "expect store.BolasAnSalido == " << g.sacadas + mas << "\n";
    s << "expect store.BolasParaterminar == " << g.quedan - mas << "\n";
    return s.str();
}

// No game to take up: a new one starts and draws its first ball.
std::string Nueva() {
    std::ostringstream s;
    s << "expect store.GuardarPartida == 0\ntap tubos/frente0\npress canvasBolas/btnComenZar\n"
      << kDosPulsos << "press canvasBolas/btnComenZar\n"
      << "until PanelBolas.numeroBolasSalen == 10 within 90\nwait 6\npress canvasUI/btnGoo\n"
      << "until CanvasUI.cuentaBolas == 1 within 120\n";
    return s.str();
}

class SavedStores : public ::testing::TestWithParam<const char*> {};

TEST_P(SavedStores, OpenAndGoOn) {
    TempDir dir;
    const std::string store = dir.File("store.db"), script = dir.File("play.txt");
    std::filesystem::copy_file(BOMBO_SOURCE_DIR "/tests/fixtures/stores/" + std::string(GetParam()) + ".db",
                               store);
    const Guardado g = Leer(store);
    ASSERT_EQ(static_cast<int>(g.orden.size()), g.sacadas);
    std::ofstream(script) << "wait 1\n" << (g.partida ? Recuperar(g) : Nueva());
    const std::string out = dir.File("out");
    const std::string cmd = BOMBO_BINARY_DIR "/bombo --headless --scene juego --store " + store +
                            " --script " + script + " >" + out + " 2>&1 </dev/null";
    const int status = std::system(cmd.c_str());
    std::stringstream printed;
    printed << std::ifstream(out).rdbuf();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << printed.str();
}

// Each name is a store saved at that moment: on the menu before any game; with the drum just
// filled; in a game of one tube; as a ball reached the bowl; as one flew to the board; at the end;
// paused at a limit; after a restart; in games of letters, gold cards, a keypad range, edited wood
// tubes and custom-colour letters.
INSTANTIATE_TEST_SUITE_P(Moments, SavedStores,
                         ::testing::Values("menu", "poured", "tube_mid", "at_bowl", "at_nozzle", "finished",
                                           "limit", "restarted", "letters", "cards_gold", "keypad",
                                           "edited_wood", "custom_letters"));

}  // namespace
