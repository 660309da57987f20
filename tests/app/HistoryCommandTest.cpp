// `bombo --history --csv` on a real store: what it prints is safe to open in a spreadsheet, and
// each row reads back, under its header, as the game's record.
#include "app/HistoryCommand.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/GameRecord.h"
#include "platform/store/Store.h"
#include "state/Historial.h"
#include "state/Keys.h"
#include "support/TestEngine.h"

namespace {

struct Printed {
    int code = -1;
    std::string out, err;
};

// Calls the command's function in this process with string streams, so both outputs and the status
// can be checked without starting the program.
Printed History(const std::string& path) {
    std::ostringstream out, err;
    const int code = app::PrintHistory(path, out, err);
    return {code, out.str(), err.str()};
}

// Splits at each line end and knows nothing of quotes. A cell that holds a line end would be cut
// in two, so this suits the first test but not the second.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream s(text);
    for (std::string l; std::getline(s, l);) lines.push_back(l);
    return lines;
}

class HistoryCommandTest : public ::testing::Test {
protected:
    // ASSERT macros work in functions that return void, so this one records the failure and hands
    // back the null pointer; callers assert on it before use. The file stays open for as long as
    // the caller keeps the pointer.
    std::unique_ptr<eng::Store> Open() {
        std::string error;
        std::unique_ptr<eng::Store> store = eng::Store::Open(path, &error);
        EXPECT_TRUE(store) << error;
        return store;
    }
    testing_support::TempDir dir;
    // Must stay below dir, because members are initialised in the order of their declaration and
    // this one calls dir.File.
    const std::string path = dir.File("store.db");
};

TEST_F(HistoryCommandTest, EachRowReadsBackAsItsGame) {
    {
        auto store = Open();
        ASSERT_TRUE(store);
        keys::SetInt(*store, keys::GuardarPartida, 1);
        for (int tubes = 1; tubes <= 2; ++tubes) {
            for (int t = 0; t < tubes; ++t) keys::SetInt(*store, keys::GuardarTapas, t, 1);
            historia::Comienza(*store, 10 * tubes, 40 + tubes);
            // The last ball is the highest of its game, 10 or 20, so the two games have different
            // orders and a mix-up of rows would show.
            const std::vector<int> drawn = {7, 3, 10 * tubes};
            // Draws are stored from index 1, so drawn[0] goes to index 1.
            for (std::size_t i = 0; i < drawn.size(); ++i)
                keys::SetInt(*store, keys::OrdenBolas, static_cast<int>(i + 1), drawn[i]);
            keys::SetInt(*store, keys::BolasAnSalido, static_cast<int>(drawn.size()));
            // Ball 5 gets 0 and the rest 1, and it must come back as the one ball in fuera.
            for (int n = 1; n <= 10 * tubes; ++n) keys::SetInt(*store, keys::NumerosBombo, n, n == 5 ? 0 : 1);
            historia::Termina(*store);
        }
        ASSERT_FALSE(store->failed()) << store->failure();
    }
    const Printed p = History(path);
    ASSERT_EQ(p.code, 0) << p.err;
    const std::vector<std::string> lines = Lines(p.out);
    ASSERT_EQ(lines.size(), 3u) << p.out;

    auto store = Open();
    ASSERT_TRUE(store);
    std::string error;
    // The list and the printout share one order, so games[i] belongs to lines[i + 1], past the
    // header.
    const std::vector<historia::Partida> games = historia::Lista(*store);
    ASSERT_EQ(games.size(), 2u);
    for (std::size_t i = 0; i < games.size(); ++i) {
        const std::optional<app::GameRecord> r =
            app::GameRecord::Parse(lines[0] + "\n" + lines[i + 1], &error);
        ASSERT_TRUE(r) << error << " in " << lines[i + 1];
        const historia::Partida& want = games[i];
        const historia::Partida& got = r->partida;
        EXPECT_EQ(got.fecha, want.fecha);
        EXPECT_EQ(got.bolas, want.bolas);
        EXPECT_EQ(got.eleccion, want.eleccion);
        EXPECT_EQ(got.tubos, want.tubos);
        // Compared with the literal as well as with the store's own value, so a ball missing from
        // both would not pass.
        EXPECT_EQ(got.fuera, (std::vector<int>{5}));
        EXPECT_EQ(got.fuera, want.fuera);
        EXPECT_EQ(got.semilla, want.semilla);
        EXPECT_EQ(got.fin, "finished");
        EXPECT_EQ(got.sacadas, 3);
        EXPECT_EQ(got.orden, want.orden);
    }
}

// Texts a store was made to hold: every cell a spreadsheet would run is quoted with an apostrophe
// before it; commas, quotes and line ends stay inside their quoted cell; the reader refuses them.
TEST_F(HistoryCommandTest, CellsASpreadsheetWouldRunArePrintedAsText) {
    {
        auto store = Open();
        ASSERT_TRUE(store);
        // Appended straight to the log, which lets the fields hold text that a played game would
        // not give.
        store->Append(historia::kLog,
                      {{"date", "=HYPERLINK(\"http://x\")"},
                       {"choice", "+cmd|' /C calc'!A0"},
                       {"seed", "\r=1"},
                       {"end", "\t@SUM(A1)"}},
                      historia::kKeep);
        store->Append(historia::kLog, {{"date", "-2+3"}, {"choice", "a,\"b\"\nc"}, {"end", "@x"}},
                      historia::kKeep);
        ASSERT_FALSE(store->failed()) << store->failure();
    }
    const Printed p = History(path);
    ASSERT_EQ(p.code, 0) << p.err;
    // The entry appended last comes first. Its choice has no risky first character, so it gets
    // quotes and doubled inner quotes but no apostrophe. A leading carriage return or tab gets the
    // apostrophe just as =, +, - and @ do.
    EXPECT_EQ(
        p.out,
        "date,balls,choice,tubes,out,from,to,type,look,seed,end,drawn,order,build,sealed,recalls,claims\n"
        "\"'-2+3\",0,\"a,\"\"b\"\"\nc\",\"\",\"\",0,0,0,0,,\"'@x\",0,\"\",,,,\n"
        "\"'=HYPERLINK(\"\"http://x\"\")\",0,\"'+cmd|' /C calc'!A0\",\"\",\"\",0,0,0,0,\"'\r=1\","
        "\"'\t@SUM(A1)\",0,\"\",,,,\n");
    const std::string header = p.out.substr(0, p.out.find('\n') + 1);
    // This row holds a line end inside a cell, so it is cut out by where the older row begins, not
    // by lines.
    const std::string newest = p.out.substr(header.size(), p.out.find("\"'=HYP") - header.size());
    struct Case {
        std::string row, says;
    } cases[] = {
        {newest, "field \"date\": begins with \"'-\""},
        {p.out.substr(header.size() + newest.size()), "field \"date\": begins with \"'=\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(app::GameRecord::Parse(header + c.row, &error)) << c.row;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

}  // namespace
