/*
 * Checks the script parser and the command-line option parser by their results alone: the commands
 * and settings they return, or the error texts. The script cases share a fixture that registers
 * the rig first, because component, operation and field names are looked up while parsing; no
 * script is run. Accepted input is compared field by field, refused input by a fragment its
 * message must contain.
 */
#include "app/Script.h"

#include <gtest/gtest.h>

#include "ScriptRig.h"
#include "app/Options.h"

namespace {

using app::Command;
using app::Script;

class ScriptTest : public ::testing::Test {
protected:
    // Runs before each test body, so RegisterRig has to stand several calls in one process.
    // Without it PruebaContador would be refused as an unknown component, as Nadie is below.
    void SetUp() override { script_rig::RegisterRig(); }
};

TEST_F(ScriptTest, ReadsEveryCommandSkippingCommentsAndBlankLines) {
    Script s = Script::Parse(
        "# a play script\n"
        "\n"
        "call PruebaContador.Ajustar 0.25 true   # trailing comment\n"
        "call PruebaContador.Nombrar \"T17 # not a comment \\\"q\\\"\"\n"
        "   wait 1.5\r\n"
        "until store.GuardarPartida==1 within 30\n"
        "until PruebaContador.nombre != \"\"\n"
        "expect store.NumerosBombo17 >= 2\n"
        "print PruebaContador.pulsos\n"
        "dump store\n"
        "restart\n"
        "press T17/imgF\n"
        "hold \"Panel/Boton largo\" 0.5\n"
        "tap 17\n"
        "screenshot out.png\n",
        "s.txt");
    ASSERT_TRUE(s.ok()) << s.errors().front();
    const auto& c = s.commands();
    // Fatal, because the checks below index up to c[12]. Fifteen lines go in; the comment and the
    // blank one yield nothing, which leaves thirteen.
    ASSERT_EQ(c.size(), 13u);
    using K = Command::Kind;
    EXPECT_EQ(c[0].kind, K::Call);
    EXPECT_EQ(c[0].line, 3);
    ASSERT_EQ(c[0].args.size(), 2u);
    // std::get throws if the variant holds another type, so the type is checked too; 0.25 is exact
    // in binary, so equality is fine.
    EXPECT_EQ(std::get<float>(c[0].args[0]), 0.25f);
    EXPECT_EQ(std::get<bool>(c[0].args[1]), true);
    // Inside quotes a # is plain text and \" stands for a quote mark, so neither ends the
    // argument.
    EXPECT_EQ(std::get<std::string>(c[1].args[0]), "T17 # not a comment \"q\"");
    EXPECT_EQ(c[2].kind, K::Wait);
    // This line ends in \r\n: a carriage return left on the number would make it as malformed as
    // "1s" is in the next test.
    EXPECT_EQ(c[2].seconds, 1.5);
    EXPECT_EQ(c[3].kind, K::Until);
    EXPECT_EQ(c[3].seconds, 30);
    EXPECT_EQ(c[3].cond.lhs.key, "GuardarPartida");
    EXPECT_EQ(c[3].cond.op, app::CompareOp::Eq);
    // This line has no "within", so the time limit falls back to the default; c[3] carried its own
    // 30.
    EXPECT_EQ(c[4].seconds, Script::kDefaultWithin);
    EXPECT_TRUE(c[4].cond.rhs.isText);
    EXPECT_EQ(c[5].cond.lhs.key, "NumerosBombo17");
    EXPECT_EQ(c[5].cond.op, app::CompareOp::Ge);
    EXPECT_EQ(c[6].operand.field->name, "pulsos");
    EXPECT_EQ(c[8].kind, K::Restart);
    EXPECT_EQ(c[9].path, "T17/imgF");
    EXPECT_EQ(c[10].path, "Panel/Boton largo");
    EXPECT_EQ(c[10].seconds, 0.5);
    EXPECT_EQ(c[11].kind, K::Tap);
    EXPECT_EQ(c[12].path, "out.png");
}

// Every malformed line is reported, each with its line number and text, before anything runs.
TEST_F(ScriptTest, MalformedLinesAreNamedByNumber) {
    // One refused line and a fragment its message must hold. Near neighbours mark the rules: "1s"
    // is no number at all, while 1e308 is one but passes the limit of 1000000 s, so the two get
    // different messages. NumerosBombo101 is one past the last index.
    struct Case {
        const char* line;
        const char* says;
    } cases[] = {
        {"jump 3", "unknown command \"jump\""},
        {"call Nadie.Sumar 1", "unknown component \"Nadie\""},
        {"call PruebaContador.Restar 1", "has no operation \"Restar\""},
        {"call PruebaContador.Sumar", "takes 1 argument (integer), got 0"},
        {"call PruebaContador.Sumar 1 2", "got 2"},
        {"call PruebaContador.Sumar uno", "not an integer: uno"},
        {"call PruebaContador.Sumar 1.5", "not an integer"},
        {"call PruebaContador.Sumar 99999999999", "not an integer"},
        {"call PruebaContador.Nombrar T17", "a text goes in double quotes"},
        {"call PruebaContador.Nombrar \"T17", "unterminated text"},
        {"call PruebaContador.Ajustar 0.5 si", "not a boolean"},
        {"call PruebaContador", "not Component.Operation"},
        {"wait", "missing seconds"},
        {"wait -1", "not a number of seconds"},
        {"wait 1s", "not a number of seconds"},
        {"wait 1 2", "unexpected \"2\""},
        {"expect store.NoHay == 0", "unknown key \"NoHay\""},
        {"expect store.NumerosBombo == 0", "unknown key \"NumerosBombo\""},
        {"expect store.NumerosBombo07 == 0", "unknown key"},
        {"expect PruebaContador.nada == 0", "has no field \"nada\""},
        {"expect store.GuardarPartida = 1", "unknown comparison \"=\""},
        {"expect store.GuardarPartida 1", "unknown comparison"},
        {"expect store.GuardarPartida ==", "missing value"},
        {"expect store.GuardarPartida == uno", "not a number: uno"},
        {"expect store.UltimaPosi == 17", "is a text"},
        {"expect store.GuardarPartida == \"1\"", "is a number"},
        {"until store.GuardarPartida == 1 within", "missing seconds"},
        {"until store.GuardarPartida == 1 in 3", "unexpected \"in 3\""},
        {"print GuardarPartida", "not store.KEY or Component.field"},
        {"dump", "dump takes \"store\""},
        {"dump everything", "dump takes \"store\""},
        {"restart now", "unexpected \"now\""},
        {"press", "missing path"},
        {"hold Panel/Boton", "missing seconds"},
        {"screenshot out.jpg", "must end in .png"},
        {"wait 1e308", "more than 1000000 s of game time: 1e308"},
        {"wait 99999999999999999999999999", "more than 1000000 s of game time"},
        {"until store.GuardarPartida == 1 within 1e308", "more than 1000000 s of game time"},
        {"hold Panel/Boton 1000001", "more than 1000000 s of game time"},
        {"print store.NumerosBombo101",
         "unknown key \"NumerosBombo101\" (NumerosBombo takes the indices 0 to 100)"},
        {"print store.NumerosBombo999999999999", "NumerosBombo takes the indices 0 to 100"},
        {"print store.GuardarTapas10", "GuardarTapas takes the indices 0 to 9"},
        {"print store.EliminaLetra27", "EliminaLetra takes the indices 0 to 26"},
        {"expect store.NumerosBombo1..101 == 2", "NumerosBombo takes the indices 0 to 100"},
        {"expect store.NumerosBombo75..1 == 2", "from a lower index to a higher one"},
        {"expect store.NumerosBombo1.. == 2", "not a range of an indexed key"},
        {"expect store.GuardarPartida..3 == 0", "not a range of an indexed key"},
    };
    std::string text = "# every line below is wrong\n";
    for (const Case& c : cases) text += std::string(c.line) + "\n";
    Script s = Script::Parse(text, "mal.txt");
    EXPECT_TRUE(s.commands().empty());
    // One error for each bad line. Fatal, since the loop pairs errors with cases by index and
    // could read past a shorter list.
    ASSERT_EQ(s.errors().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string& e = s.errors()[i];
        std::string where = "mal.txt:" + std::to_string(i + 2) + ": ";
        // rfind with position 0 can match only at the start, so the place must open the message,
        // not merely occur in it.
        EXPECT_EQ(e.rfind(where, 0), 0u) << e;
        EXPECT_NE(e.find(cases[i].says), std::string::npos) << e;
        EXPECT_NE(e.find(cases[i].line), std::string::npos) << "the line itself is shown: " << e;
    }
}

// A huge or binary word is quoted as a short, escaped slice, never echoed whole.
TEST_F(ScriptTest, MessagesQuoteAShortSliceOfLongOrBinaryInput) {
    std::string huge(10 << 20, 'K');
    // The second word mixes three kinds of bytes: \x01 is a control character and \xfe never
    // occurs in UTF-8, so both come out escaped, while \xc3\x91 is a valid Ñ and stays readable.
    Script s = Script::Parse("print store." + huge + "\nprint store.\x01\xfe\xc3\x91\n", "big.txt");
    ASSERT_EQ(s.errors().size(), 2u);
    EXPECT_LT(s.errors()[0].size(), 400u);
    EXPECT_NE(s.errors()[0].find("(10485760 bytes)"), std::string::npos) << s.errors()[0];
    EXPECT_NE(s.errors()[1].find("\"\\x01\\xfeÑ\""), std::string::npos) << s.errors()[1];
}

// A range is one operand: its schema is that of the bare key, and first and last hold the two
// written ends, so 1..75 gives 1 and 75.
TEST_F(ScriptTest, RangesOfIndexedKeys) {
    Script s = Script::Parse("expect store.NumerosBombo1..75 == 2\nprint store.GuardarTapas0..9\n", "r.txt");
    ASSERT_TRUE(s.ok()) << s.errors().front();
    const app::Operand& o = s.commands()[0].cond.lhs;
    EXPECT_TRUE(o.ranged());
    EXPECT_EQ(o.schema->name, keys::NumerosBombo.name);
    EXPECT_EQ(o.first, 1);
    EXPECT_EQ(o.last, 75);
    EXPECT_EQ(s.commands()[1].operand.last, 9);
}

TEST(OptionsTest, CommandLine) {
    std::string error;
    // "-" counts as the value of --script although it starts with a dash. The seed is 2^64 - 1,
    // the largest unsigned 64-bit number, so reading it through a signed or floating type would
    // lose it.
    auto o = app::ParseOptions({"--headless", "--scene", "juego", "--script", "-", "--seed",
                                "18446744073709551615", "--store", "/tmp/x.db"},
                               &error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->scene, "juego");
    EXPECT_EQ(o->script, "-");
    EXPECT_EQ(*o->seed, 18446744073709551615ull);
    EXPECT_EQ(o->store, "/tmp/x.db");

    o = app::ParseOptions({"--screenshot", "a.png", "--after", "2.5", "--fullscreen"}, &error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(*o->after, 2.5);
    EXPECT_TRUE(o->fullscreen);

    // Refusals of several sorts: a value malformed or out of range (--demo takes 1 to 100, so 0
    // and 101 are tried), an option without the one it depends on, and options that exclude each
    // other.
    struct Bad {
        std::vector<std::string> args;
        const char* says;
    } bad[] = {
        {{"--frobnicate"}, "unknown option: --frobnicate"},
        {{"--scene"}, "--scene needs a value"},
        {{"--seed", "-3"}, "--seed: not a whole number"},
        {{"--seed", "1e3"}, "--seed: not a whole number"},
        {{"--demo", "0"}, "--demo: the number of balls must be 1 to 100: 0"},
        {{"--demo", "101"}, "--demo: the number of balls must be 1 to 100: 101"},
        {{"--demo", "1000000"}, "--demo: the number of balls must be 1 to 100: 1000000"},
        {{"--screenshot", "a.png", "--after", "1e308"}, "--after: not a number of seconds from 0 to 1000000"},
        {{"--seed", std::string(100000, '7')}, "7777777... (100000 bytes)"},
        {{std::string("--\x01\xff")}, "unknown option: --\\x01\\xff"},
        {{"--demo", "5", "--script", "x"}, "--demo plays the game scene by itself"},
        {{"--after", "2"}, "--after needs --screenshot"},
        {{"--screenshot", "a.jpg"}, "must end in .png"},
        {{"--screenshot", "a.png", "--after", "soon"}, "--after: not a number"},
        {{"--script", "s.txt", "--screenshot", "a.png"}, "cannot be used together"},
        // Numbers as a script reads them: plain decimals only.
        {{"--screenshot", "a.png", "--after", "0x5"}, "--after: not a number"},
        {{"--screenshot", "a.png", "--after", "+5"}, "--after: not a number"},
        {{"--screenshot", "a.png", "--after", " 5"}, "--after: not a number"},
        {{"--screenshot", "a.png", "--after", "inf"}, "--after: not a number"},
        {{"--screenshot", "a.png", "--after", std::string(100000, 'x')}, "xxxxxx... (100000 bytes)"},
        {{"--size", std::string(100000, '9')}, "999999... (100000 bytes)"},
        {{"--audit", "2", "--first-seed", "18446744073709551615"}, "would pass the largest seed"},
    };
    for (const Bad& b : bad) {
        // Emptied each time so that a message left by the previous case cannot satisfy the search
        // below.
        error.clear();
        EXPECT_FALSE(app::ParseOptions(b.args, &error)) << b.args[0];
        EXPECT_NE(error.find(b.says), std::string::npos) << error;
        EXPECT_LT(error.size(), 300u) << "a long value is quoted as a short slice";
    }
    error.clear();
    // An audit of n from seed s ends at s + n - 1. With n = 1 that is 2^64 - 1 itself, which is
    // allowed; the table's audit of 2 would need 2^64, which does not fit.
    EXPECT_TRUE(app::ParseOptions({"--audit", "1", "--first-seed", "18446744073709551615"}, &error)) << error;
}

}  // namespace
