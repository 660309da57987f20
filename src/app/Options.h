#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The command line of `bombo`.
struct Options {
    bool headless = false;
    std::string scene;   // empty: the intro
    std::string script;  // a file, or "-" for standard input
    std::optional<std::uint64_t> seed;
    std::string store;  // empty: the user's data folder
    int demo = 0;       // balls of an automatic game, 0 for none
    std::string screenshot;
    std::optional<double> after;  // game seconds before the screenshot
    bool fullscreen = false;
    bool boardWindow = false;  // a second window with the board, for a television
    // The window's size, or the headless frame's; 0: the display's usable size (headless 1920x1080).
    int width = 0, height = 0;
    // How a script's press, hold and tap reach the game: straight to the interface, or as the
    // window's mouse or touch events.
    enum class Input { Direct, Mouse, Touch };
    Input input = Input::Direct;
    bool help = false;
    bool version = false;

    // The fairness audit: `audit` seeded demos of `balls` balls, `jobs` at a time.
    int audit = 0;                // games, 0 for none
    int balls = 75;               // 75, or whole tubes: 20 to 100 in tens
    int jobs = 0;                 // 0: the machine's cores
    std::uint64_t firstSeed = 1;  // the games play seeds firstSeed, firstSeed + 1, ...
    std::string out;              // the audit's CSV of draw orders; empty for none
    std::string replay;           // a demo checks its order against this audit CSV
    std::string icon;             // paints the game's icon into this PNG (square, --size's width)

    // `--history --csv`: print the store's past games and exit.
    bool history = false;
    bool csv = false;
    // A printable set: `cards` cards of `balls` (75 or 90) balls written as a PDF to `out`.
    int cards = 0;  // 0 for none

    // The players' room: opened at start on this address ("" for every address and a free port),
    // or through a broker; `roomPage` writes the phone page into a folder and exits.
    std::optional<std::string> room;
    std::string roomBroker;
    std::string roomPage;
};

// Parses argv (without the program name); on a bad argument returns nothing and sets *error to a
// message naming it.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error);
std::string Usage();

}  // namespace app
