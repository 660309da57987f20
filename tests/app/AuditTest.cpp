// The audit command of the real `bombo`: small runs of short games, as a test of the command (not
// of the drum's fairness, which needs thousands of games).
#include "app/Audit.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TempDir;

// What a run printed, and how it ended.
struct Printed {
    // An exit status lies between 0 and 255, so -1 can't be mistaken for one.
    int code = -1;
    std::string out, err;
};

// Copies the file through its stream buffer, in binary so the bytes stay as written. A file that
// can't be opened gives an empty string, so the fault shows up in the text checks of the caller.
std::string Text(const std::string& file) {
    std::stringstream s;
    s << std::ifstream(file, std::ios::binary).rdbuf();
    return s.str();
}

// Splits at line ends and drops them. A final line end adds no empty entry, so "a\nb\n" gives two
// lines; the row counts below rest on this.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream s(text);
    for (std::string l; std::getline(s, l);) lines.push_back(l);
    return lines;
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class AuditTest : public ::testing::Test {
protected:
    // Runs bombo with `args` (no spaces in them) in the shell, its printouts to files.
    // `program`: the game, or a test program of its own built beside it.
    Printed Bombo(const std::string& args, const std::string& program = "bombo") {
        const std::string out = dir.File("out"), err = dir.File("err");
        // The arguments and paths go to the shell unquoted, hence the ban on spaces. Standard
        // input is /dev/null, so the program can't wait on the terminal of whoever runs the tests,
        // and the redirections empty both files before the next run of the same test.
        const std::string cmd =
            BOMBO_BINARY_DIR "/" + program + " " + args + " >" + out + " 2>" + err + " </dev/null";
        // std::system returns a wait status, not an exit code, so it has to be unpacked. A shell
        // ended by a signal has no exit code and gives -1.
        const int status = std::system(cmd.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Text(out), Text(err)};
    }
    TempDir dir;
};

// The CI audit: eight games of two tubes, their table, the CSV of their orders, and the same rows
// again when two of the seeds play once more.
TEST_F(AuditTest, EightGamesGiveTheTableAndTheirOrdersAndReplayTheSame) {
    const std::string csv = dir.File("a.csv"), again = dir.File("b.csv");
    Printed r = Bombo("--audit 8 --balls 20 --jobs 4 --first-seed 3 --out " + csv);
    // Either verdict will do for so few games; what matters is that the audit ran to its end and
    // that the status agrees with the printed result. A status of 2 or a crash stops the test
    // here.
    ASSERT_TRUE(r.code == 0 || r.code == 1) << r.out << r.err;
    EXPECT_EQ(r.code == 0, Has(r.out, "result: pass\n")) << r.out;
    for (const char* line :
         {"first ball drawn", "tube of draw 1 ", "tube of draw 10", "every ball at every position",
          "ball number against position", "lag-1 serial correlation", "runs above and below the median",
          "gap test, balls 1 to 10", "coupon collector on the columns", "first five: columns",
          "first five: sum", "time per draw: median"})
        EXPECT_TRUE(Has(r.out, line)) << line << " in\n" << r.out;
    EXPECT_TRUE(Has(r.err, "8/8 games")) << r.err;

    const std::vector<std::string> rows = Lines(Text(csv));
    // One header and eight games make 9 lines. This is an ASSERT because the code below indexes
    // rows[0] and steps past it.
    ASSERT_EQ(rows.size(), 9u);
    // rfind from position 0 can match at the very start alone, which makes it a prefix test. The
    // four columns ahead of d1 are those the loop takes off a row before it reads the draws.
    EXPECT_EQ(rows[0].rfind("build,seed,balls,escapes,d1,", 0), 0u) << rows[0];
    std::set<std::string> seeds, builds;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        std::stringstream s(rows[i]);
        std::string build, seed, balls, escapes, ball;
        std::getline(s, build, ',');
        std::getline(s, seed, ',');
        std::getline(s, balls, ',');
        std::getline(s, escapes, ',');
        EXPECT_EQ(build.rfind("0.", 0), 0u) << build;  // the version, then the program's hash
        builds.insert(build);
        EXPECT_EQ(balls, "20");
        seeds.insert(seed);
        std::set<int> drawn;
        while (std::getline(s, ball, ',')) drawn.insert(std::stoi(ball));
        // The set drops repeats, so 20 distinct whole numbers with 1 as the smallest and 20 as the
        // largest leave no gap: the row holds the balls 1 to 20, once each.
        EXPECT_EQ(drawn.size(), 20u) << rows[i];
        EXPECT_EQ(*drawn.begin(), 1);
        EXPECT_EQ(*drawn.rbegin(), 20);
    }
    // Seeds count up from --first-seed, so eight games from 3 end at 10. Comparing sets of text
    // leaves the order of the rows open.
    EXPECT_EQ(seeds, (std::set<std::string>{"3", "4", "5", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(builds.size(), 1u);

    // Seeds 9 and 10 fall within the 3 to 10 of the first run, so both rows must already be in its
    // CSV, down to the build and the order of the balls.
    r = Bombo("--audit 2 --balls 20 --jobs 2 --first-seed 9 --out " + again);
    ASSERT_TRUE(r.code == 0 || r.code == 1) << r.out << r.err;
    // The first set leaves the header out while the second keeps it, which is why the loop skips
    // the row that starts with "build".
    std::set<std::string> first(rows.begin() + 1, rows.end()), second;
    for (const std::string& row : Lines(Text(again))) second.insert(row);
    for (const std::string& row : second)
        if (row.rfind("build", 0) != 0) {
            EXPECT_TRUE(first.count(row)) << "not as before: " << row;
        }
    // The header and two games. Without this count an empty second file would pass the loop above.
    EXPECT_EQ(second.size(), 3u);

    // A demo of a recorded seed checks its order against the record.
    r = Bombo("--headless --demo 20 --seed 4 --replay " + csv);
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_TRUE(Has(r.out, "replay: the same draw as recorded in " + csv)) << r.out;
}

TEST_F(AuditTest, AnEscapedBallFailsTheAuditWithItsSeedAndTime) {
    // The test's own program puts one ball of each game through the floor.
    Printed r = Bombo("--audit 2 --balls 20 --jobs 2 --first-seed 5", "bombo_leaky");
    EXPECT_EQ(r.code, 1) << r.out << r.err;
    // One escape in each of two games makes 2, and the seeds follow on from --first-seed 5. The
    // "draw 0" looked for below means that a ball got out before the first draw.
    EXPECT_TRUE(Has(r.out, "escapes: 2\n")) << r.out;
    EXPECT_TRUE(Has(r.out, "  seed 5: ball 1 at ")) << r.out;
    EXPECT_TRUE(Has(r.out, "  seed 6: ball 1 at ")) << r.out;
    EXPECT_TRUE(Has(r.out, " s after draw 0 at (")) << r.out;
    EXPECT_TRUE(Has(r.out, "result: FAIL\n")) << r.out;
}

// A sound record of a different build ends with status 1, as a comparison that can't be made; a
// record that can't be read or doesn't hold the game ends with 2.
TEST_F(AuditTest, ReplayOfAnotherBuildOrABadRecordIsFlagged) {
    const std::string other = dir.File("other.csv"), bad = dir.File("bad.csv");
    // The temporary stream closes at the end of its statement, so the file is complete before
    // bombo starts.
    std::ofstream(other) << "build,seed,balls,escapes,d1,d2,d3\n0.0.1+0000000000000000,2,3,0,3,1,2\n";
    std::ofstream(bad) << "build,seed,balls,escapes,d1,d2,d3\nx,2,3,0,3,one,2\n";
    Printed r = Bombo("--headless --demo 3 --seed 2 --replay " + other);
    EXPECT_EQ(r.code, 1) << r.out << r.err;
    EXPECT_TRUE(
        Has(r.out, "replay: not comparable: " + other + " was recorded by build 0.0.1+0000000000000000"))
        << r.out;

    struct Case {
        std::string args, says;
    } cases[] = {
        {"--headless --demo 3 --seed 2 --replay " + bad, bad + " line 2, column 6: not a ball number: one"},
        {"--headless --demo 3 --seed 9 --replay " + other, other + ": no game of seed 9 with 3 balls"},
        {"--headless --demo 3 --seed 2 --replay " + dir.File("none.csv"),
         "cannot read " + dir.File("none.csv")},
        {"--audit 1 --out " + dir.File("no/such/dir.csv"), "cannot write " + dir.File("no/such/dir.csv")},
    };
    for (const Case& c : cases) {
        r = Bombo(c.args);
        EXPECT_EQ(r.code, 2) << c.args;
        EXPECT_TRUE(Has(r.err, c.says)) << r.err;
    }
}

// Hands written printouts to the parser with a seed, a ball count and an exit status, so no game
// runs. An empty failure means the game ended, even if a ball escaped on the way.
TEST(AuditGameTest, AGameEndsOnlyWithEveryBallDrawnOnce) {
    const std::string draws =
        "filled with 3 balls in 9.00 s\n"
        "draw   1: ball   2 at 14.77 s (4.25 s)\n"
        "draw   2: ball   3 at 20.84 s (6.07 s)\n";
    struct Case {
        std::string printout;
        // Status 1 goes with an ended game where the printout also names an escape. 139 is 128 +
        // 11, the way a shell reports a segmentation fault on Linux, and a full set of draws
        // doesn't make up for it.
        int code;
        bool ended;
    } cases[] = {
        {draws + "draw   3: ball   1 at 26.94 s (6.10 s)\n", 0, true},
        {draws + "escaped: ball 1 at 22.00 s after draw 2 at (0, -1.4, 0)\ndraw   3: ball   1 at 26.94 s "
                 "(6.10 s)\n",
         1, true},
        {draws + "draw   3: ball   1 at 26.94 s (6.10 s)\n", 1, false},  // failed, but not saying why
        {draws + "draw 3: no ball reached the bowl in 120 s\n", 1, false},
        {draws + "draw   3: ball   3 at 26.94 s (6.10 s)\n", 0, false},  // 3 twice
        {draws + "draw   3: ball   1 at 26.94 s (6.10 s)\n", 139, false},
    };
    for (const Case& c : cases) {
        const app::Audit::Game g = app::Audit::Parse(4, 3, c.code, c.printout);
        EXPECT_EQ(g.failure.empty(), c.ended) << c.printout << g.failure;
        EXPECT_EQ(g.seed, 4u);
    }
    // The escape line stands between two draws and must not disturb the order. The draw times are
    // the ones in brackets, such as 4.25, not the running clock of 14.77 before them.
    const app::Audit::Game g = app::Audit::Parse(4, 3, 1, cases[1].printout);
    EXPECT_EQ(g.order, (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(g.drawSeconds, (std::vector<double>{4.25, 6.07, 6.10}));
    ASSERT_EQ(g.escapes.size(), 1u);
    EXPECT_EQ(g.escapes[0], "ball 1 at 22.00 s after draw 2 at (0, -1.4, 0)");
}

TEST(AuditOptionsTest, BadCombinationsAreNamed) {
    std::string error;
    auto o = app::ParseOptions(
        {"--audit", "200", "--balls", "90", "--jobs", "2", "--first-seed", "7", "--out", "a.csv"}, &error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->audit, 200);
    EXPECT_EQ(o->balls, 90);
    EXPECT_EQ(o->jobs, 2);
    EXPECT_EQ(o->firstSeed, 7u);
    EXPECT_EQ(o->out, "a.csv");
    struct Bad {
        std::vector<std::string> args;
        // A piece of the expected message. The ball counts sit next to valid ones: 74 is one short
        // of 75, and 110 is a whole ten but past 100.
        const char* says;
    } bad[] = {
        {{"--audit", "0"}, "--audit: not a number from 1"},
        {{"--audit", "5", "--balls", "74"}, "--balls: not 75 or 20 to 100 in tens"},
        {{"--audit", "5", "--balls", "110"}, "--balls: not 75 or 20 to 100 in tens"},
        {{"--audit", "5", "--jobs", "0"}, "--jobs: not a number from 1"},
        {{"--balls", "90"}, "need --audit"},
        {{"--audit", "5", "--demo", "75"}, "--audit plays its own headless games"},
        {{"--audit", "5", "--seed", "3"}, "--audit plays its own headless games"},
        {{"--demo", "75", "--replay", "a.csv"}, "--replay needs --demo and --seed"},
    };
    for (const Bad& b : bad) {
        // Emptied so that a message left by the case before can't satisfy this one.
        error.clear();
        EXPECT_FALSE(app::ParseOptions(b.args, &error)) << b.args[0];
        EXPECT_NE(error.find(b.says), std::string::npos) << error;
    }
}

}  // namespace
