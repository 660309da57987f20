// The verifier on records the game itself wrote: each game of a run checks against its own
// commitment and replays from its own seed; a record changed anywhere the seal covers fails.
#include "app/Verify.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/HistoryCommand.h"
#include "app/Program.h"
#include "game/Sello.h"
#include "scenes/Demo.h"
#include "scenes/Scenes.h"
#include "state/Historial.h"
#include "support/TestEngine.h"

namespace {

// One run of the program; -1 is a code that no case here expects.
struct Outcome {
    int code = -1;
    std::string out, err;
};

// PlayTwo produces records by playing real games, and Verify writes one record to a file and runs
// the program's --verify on it, so a test can alter the record in between.
class VerifyTest : public ::testing::Test {
protected:
    // Two automatic games of `balls` in one run of the game, on one store, seeds from `seed`.
    std::vector<historia::Partida> PlayTwo(int balls, std::uint64_t seed) {
        juego::semillas::Fijar(seed);
        scenes::RegisterComponents();
        app::App::Config config;
        config.storePath = dir.File("store.db");
        config.scene = "juego";
        config.seed = seed;
        app::App game(config);
        std::string error;
        // The fatal ASSERT_ macros cannot be used in a function that returns a value, so the
        // failure is recorded by hand and an empty list returned; the caller's check for two games
        // then stops the test.
        if (game.Open(&error) != app::App::OpenResult::Ok) {
            ADD_FAILURE() << error;
            return {};
        }
        scenes::DemoSetup demo;
        demo.balls = balls;
        for (int g = 0; g < 2; ++g) {
            std::ostringstream log;
            EXPECT_EQ(scenes::RunDemo(game.engine(), demo, log), 0) << log.str();
        }
        return historia::Lista(game.engine().store());
    }
    Outcome Verify(const historia::Partida& record, bool json = false) {
        const std::string file = dir.File(json ? "record.json" : "record.csv");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before RunProgram reads it. A later call overwrites the same name.
        std::ofstream(file, std::ios::binary) << (json ? historia::Json(record) : historia::Csv({record}));
        std::istringstream in;
        std::ostringstream out, err;
        const int code = app::RunProgram({"--verify", file}, in, out, err);
        return {code, out.str(), err.str()};
    }

    testing_support::TempDir dir;
};

TEST_F(VerifyTest, EachGameOfARunIsSealedWithItsOwnSeedAndAChangedRecordFailsSayingWhy) {
    const std::vector<historia::Partida> games = PlayTwo(20, 31);
    ASSERT_EQ(games.size(), 2u);
    EXPECT_NE(games[0].semilla, games[1].semilla) << "each game has a seed of its own";
    for (const historia::Partida& g : games) {
        EXPECT_EQ(g.build, juego::Build());
        EXPECT_EQ(juego::Compromiso(g), g.sello) << "the commitment holds the seed, the set and the time";
    }
    // Each game of the run, the second as the first, replays ball by ball from its record alone.
    for (const historia::Partida& game : games)
        for (bool json : {false, true}) {
            const Outcome r = Verify(game, json);
            EXPECT_EQ(r.code, 0) << game.fecha << ": " << r.out << r.err;
            EXPECT_EQ(r.out, "verified\n");
        }
    const historia::Partida& g = games[0];

    // Exit code 1 means the record was judged and found wrong, 2 that it could not be judged:
    // unsealed, malformed or from another build. Swapping orden[2] and orden[3] leaves the
    // commitment intact, so it is the replay that notices, and counting from 1 it reports ball 3.
    struct Case {
        const char* what;
        void (*change)(historia::Partida&);
        int code;
        const char* says;
    } cases[] = {
        {"two balls swapped", [](historia::Partida& p) { std::swap(p.orden[2], p.orden[3]); }, 1,
         "ball 3 differs"},
        {"another seed", [](historia::Partida& p) { p.semilla[0] = p.semilla[0] == '0' ? '1' : '0'; }, 1,
         "the commitment does not match"},
        {"another set", [](historia::Partida& p) { p.fuera = {7}; }, 1, "the commitment does not match"},
        {"another time", [](historia::Partida& p) { p.fecha[3] = p.fecha[3] == '0' ? '1' : '0'; }, 1,
         "the commitment does not match"},
        {"a build changed", [](historia::Partida& p) { p.build = "0123456789abcdef"; }, 1,
         "the commitment does not match"},
        {"another build's game",
         [](historia::Partida& p) {
             // The build is changed first and the seal then made over it, so the commitment
             // matches and only the difference in build remains: code 2. The case above changes
             // the build alone and gets 1.
             p.build = "0123456789abcdef";
             p.sello = juego::Compromiso(p);
         },
         2, "not comparable: the commitment holds"},
        {"no seal", [](historia::Partida& p) { p.sello.clear(); }, 2, "was not sealed"},
        {"a malformed recall", [](historia::Partida& p) { p.vueltas = "taken 3 now"; }, 2,
         "field \"recalls\""},
        {"a malformed commitment", [](historia::Partida& p) { p.sello = "=cmd"; }, 2, "field \"sealed\""},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so the changes do not add up.
        historia::Partida changed = g;
        c.change(changed);
        const Outcome r = Verify(changed);
        EXPECT_EQ(r.code, c.code) << c.what << ": " << r.out << r.err;
        EXPECT_NE((r.out + r.err).find(c.says), std::string::npos) << c.what << ": " << r.out << r.err;
    }
}

// The recorded order comes first, the replayed one second, and balls are counted from 1. A replay
// that runs longer is no difference; one that stops short is.
TEST(VerifyParts, FirstDifferenceAndTheSetsAReplayChooses) {
    EXPECT_EQ(app::FirstDifference({3, 1}, {3, 1, 2}), "") << "a game left early is a prefix";
    EXPECT_EQ(app::FirstDifference({3, 1, 2}, {3, 2, 1}), "ball 2 differs: recorded 1, replayed 2");
    EXPECT_EQ(app::FirstDifference({3, 1}, {3}), "ball 2 differs: recorded 1, the replay drew no more");
    // p is altered step by step, so each check builds on the one before. A result of 0 means no
    // replay: tubes 0, 1, 2 give 30 but 0, 1, 3 give 0, though bolas is 30 both times.
    historia::Partida p;
    p.bolas = 30;
    p.eleccion = "tubes";
    p.tubos = {0, 1, 2};
    EXPECT_EQ(app::ReplayableBalls(p), 30);
    p.tubos = {0, 1, 3};
    EXPECT_EQ(app::ReplayableBalls(p), 0) << "tubes the demo does not choose";
    p.eleccion = "preset";
    p.bolas = 75;
    EXPECT_EQ(app::ReplayableBalls(p), 75);
    p.tipo = 1;
    EXPECT_EQ(app::ReplayableBalls(p), 0) << "letters";
}

}  // namespace
