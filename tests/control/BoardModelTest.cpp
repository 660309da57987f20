// The board window's model of the game, and the text another page would be sent.
#include "control/BoardModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "caller/NumberWords.h"
#include "game/Partida.h"
#include "state/Keys.h"
#include "support/TestEngine.h"

namespace {

TEST(BoardModel, ShowsTheGameAsItStands) {
    // `tipo` is 0 for numbers, 1 for letters and 2 for picture cards; `letras` turns on the
    // B-I-N-G-O letter beside a number. The last four fields are what the model must show.
    struct Case {
        const char* what;
        int tipo, letras;
        std::vector<int> orden;  // drawn, in order
        bool reiniciada;         // a restart left the game
        int ultima;
        std::string etiqueta, letra, leyenda;
    };
    // The ball's number is the index, so ball 2 reads "La dama"; entry 0 only fills the place that
    // no ball uses.
    const std::vector<std::string> leyendas = {"Nulo", "El gallo", "La dama"};
    const Case cases[] = {
        {"numbers with the caller's letters", 0, 1, {3, 17}, false, 17, "17", "I", ""},
        {"numbers above 75 have no letter", 0, 1, {80}, false, 80, "80", "", ""},
        {"letters off", 0, 0, {61}, false, 61, "61", "", ""},
        {"the letter set reads letters", 1, 0, {15}, false, 15, "Ñ", "", ""},
        {"picture cards carry their caption", 2, 0, {2}, false, 2, "2", "", "La dama"},
        {"a restart leaves no last ball", 0, 0, {44}, true, 0, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new engine for each case, so no setting or drawn ball carries over.
        testing_support::TestEngine t;
        eng::Store& s = t.store();
        keys::SetInt(s, keys::IdiomaLetras, c.letras);
        juego::Partida p(s);
        // The kind is set before the new game, since the number of slots depends on it: 27 for
        // letters, 100 otherwise.
        p.PonerTipo(static_cast<keys::Tipo>(c.tipo));
        p.Nueva(100);
        for (int n = 1; n <= 20; ++n) p.EnBombo(n);
        p.Llena(20, 1);
        for (int n : c.orden) p.Sacar(n);
        if (c.reiniciada) p.Reiniciar();
        const BoardModel m = BoardOf(p, s, &leyendas);
        // The 27 slots are the Spanish alphabet, where Ñ follows N, the 14th letter; that is why
        // ball 15 reads Ñ.
        EXPECT_EQ(m.slots(), c.tipo == 1 ? 27 : 100);
        EXPECT_EQ(m.ultima, c.ultima);
        EXPECT_EQ(m.etiqueta, c.etiqueta);
        EXPECT_EQ(m.letra, c.letra);
        EXPECT_EQ(m.leyenda, c.leyenda);
        // The balls come in the order drawn, 3 then 17 in the first case. A restart empties the
        // list.
        EXPECT_EQ(m.diez, c.reiniciada ? std::vector<int>{} : c.orden);
        // Ball 20 was put in the drum and no case draws it, so it stays at 1 until a restart
        // clears it to 0.
        EXPECT_EQ(m.estados[20], c.reiniciada ? 0 : 1);
        EXPECT_EQ(m.sacadas, c.reiniciada ? 0 : static_cast<int>(c.orden.size()));
    }
}

TEST(BoardModel, TextIsOneJsonValuePerLine) {
    BoardModel m;
    m.tipo = 2;
    // Entry 0 belongs to no ball and is left out of the text, which therefore lists [2,1,0].
    m.estados = {0, 2, 1, 0};
    m.ultima = 1;
    m.etiqueta = "1";
    // The quotes and the line break must be escaped; a raw break would split the value over two
    // lines and spoil the one-per-line form.
    m.leyenda = "El \"gallo\"\n";
    m.sacadas = 1;
    m.quedan = 1;
    m.diez = {1};
    // Fields not set above appear with their defaults, such as white for `propio`. There is no
    // `bombo` line, because it is written only when true.
    EXPECT_EQ(BoardModelText(m),
              "tipo: 2\n"
              "textura: 0\n"
              "oro: false\n"
              "propio: [255,255,255]\n"
              "estados: [2,1,0]\n"
              "ultima: 1\n"
              "etiqueta: \"1\"\n"
              "letra: \"\"\n"
              "leyenda: \"El \\\"gallo\\\"\\u000a\"\n"
              "sacadas: 1\n"
              "quedan: 1\n"
              "diez: [1]\n");
}

// Before the first ball the whole set is lit with its count, for anyone to check it; during play
// the drum's view lights the balls still in it and counts what is left.
TEST(BoardModel, TheSetIsOpenToInspectionAndTheDrumsViewShowsWhatIsLeft) {
    // Five slots: 1 out of play, 2 to 5 in the game.
    const std::vector<int> puesto = {0, 0, 1, 1, 1, 1}, jugado = {0, 0, 2, 1, 2, 1};
    // `estados` has an unused entry 0, so six entries make five slots. While pouring, `quedan` is
    // still 0, so the 2 in "0 / 2" has to come from the balls in state 1. In the last row the
    // total is 2 drawn + 2 left = 4.
    const struct {
        const char* what;
        std::vector<int> estados;
        int sacadas, quedan;
        bool bombo;
        std::vector<int> lit;
        const char* count;
    } cases[] = {
        {"nothing poured", {0, 0, 0, 0, 0, 0}, 0, 0, false, {}, ""},
        {"pouring", {0, 0, 1, 1, 0, 0}, 0, 0, false, {2, 3}, "0 / 2"},
        {"the set before its first ball", puesto, 0, 4, false, {2, 3, 4, 5}, "0 / 4"},
        {"the drum's view asked before it", puesto, 0, 4, true, {2, 3, 4, 5}, "0 / 4"},
        {"the drawn", jugado, 2, 2, false, {2, 4}, "Nº 2"},
        {"the drum's view", jugado, 2, 2, true, {3, 5}, "2 / 4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoardModel m;
        m.estados = c.estados;
        m.sacadas = c.sacadas;
        m.quedan = c.quedan;
        m.bombo = c.bombo;
        std::vector<int> lit;
        // Runs one past each end, 0 and 6 for five slots, to show that numbers outside the board
        // are simply not lit.
        for (int n = 0; n <= m.slots() + 1; ++n)
            if (Lit(m, n)) lit.push_back(n);
        EXPECT_EQ(lit, c.lit);
        EXPECT_EQ(BoardCount(m), c.count);
        // The text carries the `bombo` line exactly when the drum's view is on.
        EXPECT_EQ(BoardModelText(m).find("bombo: true") != std::string::npos, c.bombo);
    }
}

TEST(NumberWords, SaysTheNumberAsTheCallerDoes) {
    struct Case {
        int n;
        const char* es;
        const char* en;
        const char* fr;
        const char* pt;
    };
    // The rows sit where the rules change: French joins 21 and 71 with "et" but not 81 or 91, and
    // "quatre-vingts" loses its s before another number. Numbers outside 1 to 100 give an empty
    // text.
    const Case cases[] = {
        {1, "uno", "one", "un", "um"},
        {12, "doce", "twelve", "douze", "doze"},
        {16, "dieciséis", "sixteen", "seize", "dezesseis"},
        {21, "veintiuno", "twenty-one", "vingt et un", "vinte e um"},
        {22, "veintidós", "twenty-two", "vingt-deux", "vinte e dois"},
        {30, "treinta", "thirty", "trente", "trinta"},
        {45, "cuarenta y cinco", "forty-five", "quarante-cinq", "quarenta e cinco"},
        {70, "setenta", "seventy", "soixante-dix", "setenta"},
        {71, "setenta y uno", "seventy-one", "soixante et onze", "setenta e um"},
        {77, "setenta y siete", "seventy-seven", "soixante-dix-sept", "setenta e sete"},
        {80, "ochenta", "eighty", "quatre-vingts", "oitenta"},
        {81, "ochenta y uno", "eighty-one", "quatre-vingt-un", "oitenta e um"},
        {91, "noventa y uno", "ninety-one", "quatre-vingt-onze", "noventa e um"},
        {99, "noventa y nueve", "ninety-nine", "quatre-vingt-dix-neuf", "noventa e nove"},
        {100, "cien", "one hundred", "cent", "cem"},
        {0, "", "", "", ""},
        {101, "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(NumberWords(c.n, 0), c.es);
        EXPECT_EQ(NumberWords(c.n, 1), c.en);
        EXPECT_EQ(NumberWords(c.n, 2), c.fr);
        EXPECT_EQ(NumberWords(c.n, 3), c.pt);
    }
    // The languages are 0 to 3; any other row, as 4 here, gives an empty text even for a valid
    // number.
    EXPECT_EQ(NumberWords(5, 4), "");
}

}  // namespace
