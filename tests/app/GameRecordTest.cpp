// A game's record read back, as CSV or JSON: a good one gives the game, a bad one is refused with
// the field named.
#include "app/GameRecord.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// One game of a keypad range, each field as the CSV and as JSON write it.
struct Cell {
    // Serves as the column name in the CSV and as the key in the JSON.
    const char* name;
    // Raw text, quotes included. The builders below add no quotes and escape nothing, so a case
    // can put in a malformed value exactly as it should reach the parser.
    std::string csv, json;
};
// The fields agree with one another: 10 to 14 is five balls, as balls, drawn and the length of
// order say, so a case that changes one of them breaks that agreement alone. The seed is 2^64 - 1,
// the largest unsigned 64-bit number. The order of the cells is the column order, and the cases
// that cut a record short depend on it.
const std::vector<Cell> kGame = {
    {"date", "2026-12-24T17:16:19Z", "\"2026-12-24T17:16:19Z\""},
    {"balls", "5", "5"},
    {"choice", "keypad", "\"keypad\""},
    {"tubes", "\"\"", "[]"},
    {"out", "\"\"", "[]"},
    {"from", "10", "10"},
    {"to", "14", "14"},
    {"type", "0", "0"},
    {"look", "1", "1"},
    {"claims", "\"confirmed 75-0004 2 2026-12-24T17:31:02Z Luis M\"",
     "\"confirmed 75-0004 2 2026-12-24T17:31:02Z Luis M\""},
    {"seed", "18446744073709551615", "\"18446744073709551615\""},
    {"end", "finished", "\"finished\""},
    {"drawn", "5", "5"},
    {"order", "\"14 11 13 10 12\"", "[14, 11, 13, 10, 12]"},
};

// The game with some cells changed; a cell changed to kGone is left out, header and all.
const std::string kGone = "\x01gone";
using Changes = std::map<std::string, std::string>;

// Builds the header and the row side by side, so a cell that is left out goes from both and the
// columns stay in step. A change under a name that kGame doesn't have is ignored without a word,
// so a misspelt name would leave the good game as it is.
std::string Csv(const Changes& changes = {}) {
    std::string header, row;
    for (const Cell& c : kGame) {
        const auto changed = changes.find(c.name);
        if (changed != changes.end() && changed->second == kGone) continue;
        header += (header.empty() ? "" : ",") + std::string(c.name);
        row += (row.empty() ? "" : ",") + (changed != changes.end() ? changed->second : c.csv);
    }
    return header + "\n" + row + "\n";
}

// Makes the same walk as Csv, with the opening brace written by the first cell that is kept. As
// values go in raw, one change can add whole fields: "42", "seed": "43" put in for the seed gives
// that key twice.
std::string Json(const Changes& changes = {}) {
    std::string out;
    for (const Cell& c : kGame) {
        const auto changed = changes.find(c.name);
        if (changed != changes.end() && changed->second == kGone) continue;
        out += (out.empty() ? "{\n  \"" : ",\n  \"") + std::string(c.name) +
               "\": " + (changed != changes.end() ? changed->second : c.json);
    }
    return out + "\n}\n";
}

TEST(GameRecordTest, TheHistorysCsvRowAndTheJsonRecordGiveTheGame) {
    // Quotes around cells that don't need them must make no difference to what is read.
    const std::string csvQuoted = Csv({{"choice", "\"keypad\""}, {"date", "\"2026-12-24T17:16:19Z\""}});
    // Five spellings of one game. The fourth starts with a UTF-8 byte order mark and ends with a
    // blank line; the fifth states schema 1 outright, while the others leave it out and must come
    // back as schema 1 too.
    for (const std::string& text : {Csv(), Json(), csvQuoted, "\xEF\xBB\xBF" + Csv() + "\r\n",
                                    Json({{"seed", "\"18446744073709551615\", \"schema\": 1"}})}) {
        std::string error;
        const std::optional<app::GameRecord> r = app::GameRecord::Parse(text, &error);
        ASSERT_TRUE(r) << error << " in\n" << text;
        // Not every field keeps its column's name: look comes back in textura and claims in
        // cantos.
        const historia::Partida& p = r->partida;
        EXPECT_EQ(r->schema, 1);
        EXPECT_EQ(p.fecha, "2026-12-24T17:16:19Z");
        EXPECT_EQ(p.bolas, 5);
        EXPECT_EQ(p.eleccion, "keypad");
        // An empty list has to come back with no entries, not with one blank entry.
        EXPECT_TRUE(p.tubos.empty());
        EXPECT_TRUE(p.fuera.empty());
        EXPECT_EQ(p.desde, 10);
        EXPECT_EQ(p.hasta, 14);
        EXPECT_EQ(p.tipo, 0);
        EXPECT_EQ(p.textura, 1);
        EXPECT_EQ(p.semilla, "18446744073709551615");
        EXPECT_EQ(p.fin, "finished");
        EXPECT_EQ(p.sacadas, 5);
        EXPECT_EQ(p.orden, (std::vector<int>{14, 11, 13, 10, 12}));
        EXPECT_EQ(p.cantos, "confirmed 75-0004 2 2026-12-24T17:31:02Z Luis M");
    }
    std::string error;
    // Two tubes of ten less the two balls left out make the 18. One list has a space after its
    // comma and the other has none, and both must be read.
    const auto tubes = app::GameRecord::Parse(
        Json({{"choice", "\"tubes\""}, {"tubes", "[2, 5]"}, {"out", "[23,57]"}, {"balls", "18"}}), &error);
    ASSERT_TRUE(tubes) << error;
    EXPECT_EQ(tubes->partida.tubos, (std::vector<int>{2, 5}));
    EXPECT_EQ(tubes->partida.fuera, (std::vector<int>{23, 57}));
}

// Messages quote parts of the record, so this checks that odd bytes were escaped, as ESC is into
// \x1B. It lets through ASCII from space to tilde and refuses line ends too. The loop takes
// unsigned char so that bytes from 0x80 up compare as large numbers, not negative ones.
bool Printable(const std::string& s) {
    for (unsigned char c : s)
        if (c < 0x20 || c > 0x7e) return false;
    return true;
}

TEST(GameRecordTest, BadRecordsAreRefusedNamingTheField) {
    // 5000 bytes go over the limit of one field but not that of the whole record, which the 70000
    // digits of a later case exceed. The two messages tell the limits apart.
    const std::string huge(5000, '1');
    const struct Case {
        const char* what;
        // The texts with a NUL byte are built with an explicit length, since a plain literal would
        // end at the NUL. Their literals are split after \0 because a digit straight behind it
        // would be read as part of the octal escape.
        std::string text;
        // Positions count from 1: in {"date" "x"} the brace is byte 1, the key with its quotes 2
        // to 7 and the space 8, so the quote found where the colon belongs is byte 9. The row cut
        // before "finished" keeps date to seed, 11 of 14 fields. Dropping the last 5 characters
        // takes a space, 12, the closing quote and the line end, which leaves the quote of order
        // open.
        std::string says;
    } cases[] = {
        // Malformed.
        {"a count that is no number", Csv({{"balls", "five"}}),
         "field \"balls\": \"five\" is not a whole number"},
        {"a count out of range", Json({{"balls", "250"}}), "field \"balls\": 250 is not from 1 to 100"},
        {"a negative number", Json({{"drawn", "-1"}}), "field \"drawn\": \"-1\" is not a whole number"},
        {"a fraction", Json({{"look", "1.5"}}), "field \"look\": byte"},
        {"no such end", Csv({{"end", "won"}}),
         "field \"end\": \"won\" is none of finished, restarted, closed"},
        {"no date", Csv({{"date", "24/12/2026"}}), "field \"date\": \"24/12/2026\" is not a date"},
        {"a ball twice", Csv({{"order", "\"14 11 14 10 12\""}}),
         "field \"order\": in the list, 14 is there twice"},
        {"two spaces in a list", Csv({{"order", "\"14  11 13 10 12\""}}),
         "field \"order\": in the list, \"\""},
        {"a tube past the ninth", Json({{"tubes", "[10]"}}),
         "field \"tubes\": in the list, 10 is not from 0 to 9"},
        {"a text for a number", Json({{"balls", "\"5\""}}), "field \"balls\": a text where a number belongs"},
        {"a number for a text", Json({{"seed", "42"}}), "field \"seed\": a number where a text belongs"},
        {"a nested object", Json({{"order", "{\"a\": 1}"}}), "field \"order\": byte"},
        {"a seed past 64 bits", Csv({{"seed", "18446744073709551616"}}),
         "field \"seed\": \"18446744073709551616\""},
        {"a quote inside a bare cell", Csv({{"choice", "key\"pad"}}),
         "field \"choice\": a quote inside a cell"},
        {"text after a closing quote", Csv({{"choice", "\"keypad\"x"}}),
         "field \"choice\": text after its closing"},
        {"a field twice", Json({{"seed", "\"42\", \"seed\": \"43\""}}), "field \"seed\": given twice"},
        {"a claim without its verdict", Csv({{"claims", "\"won 75-1 3 2026-12-24T17:31:02Z Ana\""}}),
         "field \"claims\": \"won 75-1 3 2026-12-24T17:31:02Z Ana\" is not a verdict"},
        {"the schema twice", Json({{"drawn", "5, \"schema\": 1, \"schema\": 2"}}),
         "field \"schema\": given twice"},
        {"more drawn than balls", Csv({{"drawn", "6"}}), "field \"drawn\": 6 balls of a set of 5"},
        {"an order shorter than drawn", Csv({{"order", "\"14 11\""}}),
         "field \"order\": holds 2 balls where"},
        {"no colon", "{\"date\" \"x\"}", "field \"date\": byte 9: a colon expected"},
        {"text after the record", Json() + "{}", "text after the record's closing }"},
        {"two games", Csv() + Csv().substr(Csv().find('\n') + 1), "line 3: a record is one game"},
        {"nothing", " \n", "the record is empty"},
        {"only the header", Csv().substr(0, Csv().find('\n') + 1), "its header has no game under it"},
        // Cut short.
        {"a row cut short", Csv().substr(0, Csv().find(",finished")),
         "field \"end\": missing: the row ends after 11 of the header's 14 fields"},
        {"a list cut inside its quotes", Csv().substr(0, Csv().size() - 5),
         "field \"order\": its quote is not closed"},
        {"JSON cut in a text", Json().substr(0, Json().find("finished") + 3),
         "field \"end\": the record is cut short"},
        {"JSON without its closing }", Json().substr(0, Json().rfind('}')),
         "the record is cut short: a comma or"},
        {"a field left out", Json({{"look", kGone}}), "field \"look\": missing"},
        // Newer.
        {"a newer JSON schema", Json({{"date", "\"x\", \"schema\": 2, \"commitment\": \"ab\""}}),
         "field \"schema\": 2 is newer than this build reads (1)"},
        {"a newer CSV schema", "schema,commitment\n2,ab\n",
         "field \"schema\": 2 is newer than this build reads"},
        {"a field of a newer build", Json({{"seed", "\"42\", \"builder\": \"0.2\""}}),
         "field \"builder\": not a field of a record of schema 1"},
        // Hostile.
        {"a formula", Csv({{"date", "\"=HYPERLINK(\"\"http://x\"\")\""}}),
         "field \"date\": begins with \"=\", a spreadsheet formula"},
        {"a formula as the history escapes it", Csv({{"choice", "\"'=1+1\""}}),
         "field \"choice\": begins with \"'=\""},
        {"a formula in JSON", Json({{"end", "\"@SUM(A1)\""}}), "field \"end\": begins with \"@\""},
        {"a formula in a list", Csv({{"order", "\"+1 2\""}}), "field \"order\": begins with \"+\""},
        {"a tab first", Json({{"choice", "\"\\tkeypad\""}}), "field \"choice\": begins with \"\\x09\""},
        {"a NUL in a cell",
         Csv({{"seed", std::string("4\0"
                                   "2",
                                   3)}}),
         "field \"seed\": holds a NUL byte"},
        {"a NUL escaped in JSON", Json({{"seed", "\"4\\u00002\""}}), "field \"seed\": holds a NUL byte"},
        {"a raw NUL in JSON",
         Json({{"seed", std::string("\"4\0"
                                    "2\"",
                                    5)}}),
         "field \"seed\": holds a NUL byte"},
        {"a huge field", Csv({{"seed", huge}}),
         "field \"seed\": 5000 bytes long, more than a record's field holds"},
        {"a huge record", Json({{"seed", "\"" + std::string(70000, '1') + "\""}}),
         "more than a game's record holds"},
        {"a terminal escape", Json({{"end", "\"\\u001b[2J\""}}), "field \"end\": \"\\x1B[2J\" is none of"},
        {"a raw control character", Json({{"end", "\"fin\x07\""}}), "field \"end\": a control character"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(app::GameRecord::Parse(c.text, &error)) << c.what;
        // Looks for a piece of the message, so the wording around it may change without breaking
        // the case.
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
        EXPECT_TRUE(Printable(error)) << c.what << ": " << error;
    }
}

}  // namespace
