// The phone page deals, finds and checks cards with a JavaScript port of the game's own code: a
// serial must name the same numbers and a card win at the same ball on the phone and on the host.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <random>

#include "cards/Card.h"
#include "cards/Patterns.h"

namespace {

// Returns all the command prints on standard output. A line longer than the buffer arrives in
// pieces and is joined again by the appending. If the command cannot start the result is empty,
// which never equals the expected text and so fails the test.
std::string Output(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    return out;
}

// The gap goes before each number but the first: {3, 7, 9} with "," gives "3,7,9", and an empty
// list gives "". Spaces serve the compared lines, commas the JSON arrays.
std::string Numbers(const std::vector<int>& v, const char* gap = " ") {
    std::string s;
    for (std::size_t i = 0; i < v.size(); ++i) s += (i ? gap : "") + std::to_string(v[i]);
    return s;
}

// What the game itself says of the same questions, in the script's lines.
std::string Expected(std::uint64_t seed, const cards::Layout& l, int count,
                     const std::vector<std::string>& serials, const std::vector<std::vector<int>>& orders) {
    const std::vector<cards::Card> set = cards::MakeSet(seed, l, count);
    std::string out;
    for (const cards::Card& c : set) out += "card " + c.serial + " " + Numbers(c.cells) + "\n";
    for (const std::string& typed : serials) {
        std::string why;
        const std::optional<cards::Card> c = cards::CardOfSerial(seed, l, typed, &why);
        // Three outcomes: a card, printed with its own serial rather than the typed one; "none"
        // when the reason begins with "no card"; "format" for any other reason. The script has to
        // agree on the kind of refusal, not on its wording.
        out += "serial \"" + typed + "\" " +
               (c                              ? c->serial + " " + Numbers(c->cells)
                : why.rfind("no card", 0) == 0 ? "none"
                                               : "format") +
               "\n";
    }
    for (const std::vector<int>& order : orders)
        for (int k = 0; k < 10; ++k) {
            // Each win is written pattern@draw:ball, in the order Wins gives them. A card without
            // wins still gets its line, ending in the space after the serial, and the script must
            // print that too.
            std::string line = "wins " + set[static_cast<std::size_t>(k)].serial + " ";
            const std::vector<cards::Win> wins = cards::Wins(set[static_cast<std::size_t>(k)], order);
            for (std::size_t i = 0; i < wins.size(); ++i)
                line += (i ? ", " : "") + wins[i].pattern + "@" + std::to_string(wins[i].draw) + ":" +
                        std::to_string(wins[i].ball);
            out += line + "\n";
        }
    return out;
}

TEST(RoomCards, ThePageDealsAndChecksCardsAsTheGameDoes) {
    if (std::system("command -v node >/dev/null 2>&1") != 0) GTEST_SKIP() << "node is not installed";
    // 9007199254740993 is 2^53 + 1, the first whole number a JavaScript number cannot hold, and
    // the last seed is the largest 64-bit value. A port that kept seeds in plain numbers would
    // deal other cards for them.
    const std::uint64_t seeds[] = {1, 123456, 9007199254740993ull, 18446744073709551615ull};
    for (int balls : {75, 90})
        for (std::uint64_t seed : seeds) {
            SCOPED_TRACE(std::to_string(balls) + " balls, set " + std::to_string(seed));
            const cards::Layout l = *cards::LayoutFor(balls);
            std::string five = cards::SerialOf(seed, l, 5), forty = cards::SerialOf(seed, l, 40);
            std::string wrong = five;
            // Changes the last digit to another digit, 5 to 6 or 9 to 0, so the serial keeps its
            // shape but not its value.
            wrong.back() = wrong.back() == '9' ? '0' : static_cast<char>(wrong.back() + 1);
            const std::vector<std::string> serials = {
                five,      forty.substr(0, forty.size() - 2) + forty.back(),
                wrong,     "12-x",
                "1234567", cards::SerialOf(seed, l, 1000),
                "10010"};
            std::vector<int> order(static_cast<std::size_t>(balls));
            std::iota(order.begin(), order.end(), 1);
            // The script is given the shuffled order itself, so it need not reproduce
            // std::shuffle.
            std::shuffle(order.begin(), order.end(), std::mt19937(static_cast<unsigned>(seed)));
            const std::vector<std::vector<int>> orders = {
                order, std::vector<int>(order.begin(), order.begin() + 30)};
            // The seed travels as a JSON string, because JSON.parse would round 2^53 + 1 as a
            // number.
            std::string spec = "{\"seed\":\"" + std::to_string(seed) +
                               "\",\"balls\":" + std::to_string(balls) + ",\"count\":40,\"serials\":[";
            for (std::size_t i = 0; i < serials.size(); ++i) spec += (i ? ",\"" : "\"") + serials[i] + "\"";
            spec += "],\"orders\":[[" + Numbers(orders[0], ",") + "],[" + Numbers(orders[1], ",") + "]]}";
            // The shell gets the spec in single quotes, so nothing put into it may contain an
            // apostrophe.
            EXPECT_EQ(Output("node " BOMBO_SOURCE_DIR "/tests/room/deal.mjs '" + spec + "'"),
                      Expected(seed, l, 40, serials, orders));
        }
}

}  // namespace
