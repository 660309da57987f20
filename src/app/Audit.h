#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace app {

// Identifies the running executable: the version and a hash of the program file, so a record
// made by one build is never taken for another's (a changed drum draws other orders).
std::string BuildId();

// The fairness audit: plays seeded headless games, each in its own process (this program with
// --demo), `jobs` at a time, and tests their draw orders.
class Audit {
public:
    struct Config {
        int games = 0;
        int balls = 75;
        int jobs = 0;  // 0: the machine's cores
        std::uint64_t firstSeed = 1;
        std::string out;                 // CSV of the draw orders; empty for none
        std::vector<std::string> extra;  // more options for every game
    };

    // One played game, as its process reported it.
    struct Game {
        std::uint64_t seed = 0;
        std::vector<int> order;
        std::vector<double> drawSeconds;  // game time from each draw's start to the bowl
        std::vector<std::string> escapes;
        std::string failure;  // empty when the game ended with every ball drawn once
    };

    explicit Audit(Config config);

    // Plays the games with a progress bar on `err`, prints the tests on `out`. Returns 0 when
    // every test passes at 99 %, no ball escaped and every game ended; 1 otherwise; 2 when the
    // CSV cannot be written.
    int Run(std::ostream& out, std::ostream& err);

    // Reads one game from the demo's printout.
    static Game Parse(std::uint64_t seed, int balls, int exitCode, const std::string& printout);

    // The CSV: a header, then a row per game as it ends: the build, seed, balls, escapes and the
    // balls in the order drawn.
    static void CsvHeader(std::ostream& csv, int balls);
    static void CsvRow(std::ostream& csv, const std::string& build, int balls, const Game& game);

    // Finds the row of `seed` and `balls` in an audit CSV; sets *build to the build that wrote
    // it. False, with *error naming the file and line, when it is absent or malformed.
    static bool FindRecord(const std::string& path, std::uint64_t seed, int balls, std::string* build,
                           std::vector<int>* order, std::string* error);

private:
    bool Play(std::vector<Game>* games, std::ostream* csv, std::ostream& err, std::string* error);

    Config config_;
};

}  // namespace app
