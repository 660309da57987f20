// The check panel in the real game scene: a card against the stored draw after a recovery, bad
// input refused with a message and nothing stored changed, and the set printed from its button.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cards/Card.h"
#include "cards/CompruebaCarton.h"
#include "cards/Patterns.h"
#include "control/CanvasUI.h"
#include "control/Tablero.h"
#include "platform/scene/Object.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Graphic.h"
#include "state/Keys.h"
#include "state/Textos.h"
#include "support/EnJuego.h"

namespace {

// Card 1-4 of set 42 (75 balls) reads, row by row:
//  8 30 36 55 67 / 15 29 34 60 68 / 14 27 -- 54 72 / 4 21 37 52 63 / 10 19 35 47 62
const std::vector<int> kOrden{8, 15, 30, 14, 4, 10, 61, 5};  // column B complete at ball 6, the 10

// Each test fills the store, opens the scene and then works the panel through `c`, as its keys and
// buttons would. The order matters: a game written by Guardar comes before Abrir, which loads the
// scene and sets `c`. Recuperar needs the loaded scene, and Teclear and Tinte need `c`.
class Comprobar : public EnJuego {
protected:
    // The scene is not loaded at the start, so that a test can write the stored game and the
    // language first; Abrir loads it.
    Comprobar() : EnJuego({.seed = 3, .cargarAlEmpezar = false, .frames = 1}) {}

    // A game of balls 1 to 75 closed with `orden` drawn, and set 42 in play.
    void Guardar(const std::vector<int>& orden) {
        eng::Store& s = t.store();
        keys::SetInt(s, keys::GuardarPartida, 1);
        // A ball's state is 0 when it is not in the game, 1 while it waits to be drawn and 2 once
        // drawn. The loop writes up to 100, so no ball above 75 stays in play from an earlier
        // game.
        for (int n = 0; n <= 100; ++n) keys::SetInt(s, keys::NumerosBombo, n, n >= 1 && n <= 75 ? 1 : 0);
        for (std::size_t i = 0; i < orden.size(); ++i) {
            keys::SetInt(s, keys::NumerosBombo, orden[i], 2);
            // Draws are stored counting from 1: the 8, first in kOrden, goes to place 1 and the 10
            // to place 6.
            keys::SetInt(s, keys::OrdenBolas, static_cast<int>(i) + 1, orden[i]);
        }
        keys::SetInt(s, keys::BolasAnSalido, static_cast<int>(orden.size()));
        // With the eight balls of kOrden this stores 67. Both totals must agree with the states
        // written above.
        keys::SetInt(s, keys::BolasParaterminar, 75 - static_cast<int>(orden.size()));
        // `orden` must hold at least one ball, because back() on an empty vector is undefined.
        keys::SetText(s, keys::UltimaPosi, std::to_string(orden.back()));
        keys::SetText(s, keys::CartonesSemilla, "42");
        keys::SetInt(s, keys::CartonesBolas, 75);
    }
    // The panel in a language row chosen by the player: English unless told.
    void Abrir(int idioma = textos::kIngles) {
        // The language goes into the store before the scene loads. `c` is fetched again after each
        // load, since a pointer from before a Reopen belongs to the earlier scene.
        keys::SetInt(t.store(), keys::IdiomaSelec, idioma);
        Cargar();
        c = &Get<CompruebaCarton>();
    }
    // Recovering takes two presses: after the first, the helper waits for Publicidad to become 2,
    // and only then presses again. The count on the HUD then has to match the stored draw. A
    // failed ASSERT leaves only this helper, not the test that called it.
    void Recuperar() {
        Tablero& tablero = Get<Tablero>();
        tablero.BtnRecuperarPartida();
        ASSERT_TRUE(t.RunUntil([&] { return keys::GetInt(t.store(), keys::Publicidad) == 2; }, 1));
        tablero.BtnRecuperarPartida();
        t.RunFor(0.3);
        ASSERT_EQ(Get<CanvasUI>().cuentaBolas, static_cast<int>(kOrden.size()));
    }
    // Sends one key per character and no OK, so the entry is not checked until the test calls
    // Intro.
    void Teclear(const std::string& digits) {
        for (char d : digits) c->Teclado(std::string(1, d));
    }
    // Joins the whole store into one text, so comparing two snapshots shows a change to any key,
    // including one added or removed.
    std::string Guardado() {
        std::string all;
        for (const auto& e : t.store().All()) all += e.key + "=" + e.value + "\n";
        return all;
    }
    // Cells are counted row by row from 0: 1 is the second cell of the top row and 12 the centre.
    // The reference follows the live colour, so a caller that wants to keep a colour must copy it.
    const eng::Color& Tinte(int celda) const { return c->celdas75[celda]->Get<eng::Image>()->color; }

    CompruebaCarton* c = nullptr;
};

TEST_F(Comprobar, ACardAgainstTheDrawOfARecoveredGame) {
    Guardar(kOrden);
    // The engine is reopened so that the game comes from the store, as after closing the program.
    t.Reopen();
    Abrir();
    Recuperar();
    c->BtnComprobar();
    EXPECT_TRUE(c->panelCarton->GetBool("comprobar"));
    // Only digits are typed; the panel puts the dash before the last one, so 14 shows as 1-4.
    Teclear("14");
    EXPECT_EQ(c->texEntrada->text, "1-4");
    c->Intro();
    EXPECT_EQ(c->serie, "1-4");
    EXPECT_TRUE(c->bingo);
    // The draw counts from 1. Column B is 8, 15, 14, 4, 10, drawn at 1, 2, 4, 5 and 6, so the last
    // of them decides: 6.
    EXPECT_EQ(c->ganaEn, 6);
    EXPECT_EQ(c->jugadas, "column B");
    EXPECT_EQ(c->marcadas, 6);  // 8 15 30 14 4 10
    // Eight balls are out and the pattern was complete at the sixth, which leaves 8 - 6 = 2 drawn
    // since.
    EXPECT_EQ(c->texMensaje->text,
              "Bingo! Card 1-4: column B, completed by number 10, the 6th ball drawn\n"
              "Not called then · balls drawn since: 2");
    EXPECT_EQ(c->texJugadas->text, "column B, completed by number 10, the 6th ball drawn");
    // The 8 is known to be drawn, so its colour serves as the sample for the others and no fixed
    // colour is written here. The free centre counts towards patterns but does not take the marked
    // colour.
    const eng::Color marcada = Tinte(0);  // the 8
    EXPECT_EQ(Tinte(1), marcada);         // the 30
    EXPECT_NE(Tinte(2), marcada);         // the 36, not drawn
    EXPECT_NE(Tinte(12), marcada);        // the free centre
    EXPECT_EQ(c->celdas75[12]->Child("texto")->Get<eng::Text>()->text, "FREE");

    // The same card typed by hand, number by number, checks the same.
    c->BtnModo();
    // One press leads from serial entry to number entry.
    EXPECT_EQ(c->modo, CompruebaCarton::kNumeros);
    const cards::Card card = *cards::CardOfSerial(42, *cards::LayoutFor(75), "1-4", nullptr);
    // The cells run row by row, the order in which the panel expects the numbers. The free centre
    // is stored as 0 and skipped, which leaves 24 entries.
    for (int n : card.cells)
        if (n > 0) {
            Teclear(std::to_string(n));
            c->Intro();
        }
    // A card typed by hand has no serial, so the message calls it "The card typed" instead.
    EXPECT_EQ(c->serie, "");
    EXPECT_EQ(c->texMensaje->text,
              "Bingo! The card typed: column B, completed by number 10, the 6th ball drawn\n"
              "Not called then · balls drawn since: 2");

    // A card with nothing complete says how far it is.
    c->ComprobarNumeros("1 16 31 46 61 2 17 32 47 62 3 18 48 63 4 19 33 49 64 5 20 34 50 65");
    // The third row is typed with four numbers because the centre is left out. Column B has only
    // its 4 and 5 drawn, and 61 is alone in column O, so no line is complete.
    EXPECT_FALSE(c->bingo);
    EXPECT_EQ(c->marcadas, 3);  // 4 61 5
    EXPECT_EQ(c->texMensaje->text,
              "The card typed: no pattern complete · 3 of 24 numbers marked · balls drawn: 8");
}

// What the panel says is in the player's language: the pattern, the number that completed it and
// when it was drawn, never to be read as one number; the panel's own words with it.
TEST_F(Comprobar, TheCardIsToldInThePlayersLanguage) {
    // `idioma` is the language row: 0 Spanish, 1 English, 2 French, 3 Portuguese. The texts are
    // written out whole, so word order, ordinals such as 6.ª and 6e, and the spacing before
    // punctuation are checked too.
    const struct {
        int idioma;
        const char* bingo;
        const char* refused;
        const char* modo;
        const char* libre;
        const char* set;
    } cases[] = {
        {0,
         "¡Bingo! Cartón 1-4: columna B al salir el número 10, la 6.ª bola\n"
         "No se cantó a tiempo · bolas sacadas después: 2",
         "fila 1, columna I: el 40 no está en 16-30", "Números", "LIBRE", "Serie 42, 75 bolas"},
        {1,
         "Bingo! Card 1-4: column B, completed by number 10, the 6th ball drawn\n"
         "Not called then · balls drawn since: 2",
         "row 1, column I: 40 is not in 16-30", "Numbers", "FREE", "Set 42, 75 balls"},
        {2,
         "Bingo ! Carton 1-4 : colonne B au tirage du numéro 10, la 6e boule\n"
         "Pas annoncé à temps · boules tirées depuis : 2",
         "ligne 1, colonne I : le 40 n'est pas dans 16-30", "Numéros", "LIBRE", "Série 42, 75 boules"},
        {3,
         "Bingo! Cartela 1-4: coluna B ao sair o número 10, a 6.ª bola\n"
         "Não cantado a tempo · bolas sorteadas depois: 2",
         "linha 1, coluna I: o 40 não está em 16-30", "Números", "LIVRE", "Série 42, 75 bolas"},
    };
    // The game is stored once; each turn reopens on the same store and changes the language.
    Guardar(kOrden);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.idioma);
        t.Reopen();
        Abrir(k.idioma);
        Recuperar();
        c->BtnComprobar();
        EXPECT_EQ(c->texSet->text, k.set);
        c->ComprobarSerie("1-4");
        EXPECT_EQ(c->texMensaje->text, k.bingo);
        EXPECT_TRUE(textos::DelIdioma(c->texMensaje->text, k.idioma)) << c->texMensaje->text;
        EXPECT_EQ(c->celdas75[12]->Child("texto")->Get<eng::Text>()->text, k.libre);
        c->BtnModo();
        EXPECT_EQ(c->texModo->text, k.modo);
        // The 8 fits row 1, column B. The next entry belongs to row 1, column I, which takes 16 to
        // 30, so 40 is refused with its place named.
        Teclear("8");
        c->Intro();
        Teclear("40");
        c->Intro();
        EXPECT_EQ(c->texMensaje->text, k.refused);
    }
}

// Each row reaches the panel by the keys or by a direct call, and must give its exact message
// while the store stays as it was.
TEST_F(Comprobar, BadInputIsNamedAndChangesNothingStored) {
    Guardar(kOrden);
    t.Reopen();
    Abrir();
    c->ComprobarSerie("1-4");
    // Taken after the panel is open and has checked a good card, so whatever opening writes is
    // already in the snapshot.
    const std::string antes = Guardado();
    // Serial 1-5 is well formed but matches no card, as card 1 of this set is 1-4. The seed of
    // twenty nines is all digits but too large for 64 bits.
    const struct {
        int modo;                    // the mode the keys type in
        std::string keys;            // typed, then OK, one entry a space
        std::string serie, numeros;  // else through the scripts' operations
        std::string says;
    } cases[] = {
        {CompruebaCarton::kSerie, "15", "", "", "no card 1-5 in the set 42 of 75 balls"},
        {CompruebaCarton::kSerie, "", "", "", "a serial is a card number and a check digit, as 12-7: \"\""},
        {0, "", "12-x", "", "a serial is digits and a dash, as 12-7: \"12-x\""},
        {0, "", "99999-9", "", "a serial is a card number and a check digit, as 12-7: \"99999-9\""},
        {CompruebaCarton::kNumeros, "8 8", "", "", "8 is typed twice"},
        {CompruebaCarton::kNumeros, "8 95", "", "", "95 is not a ball of 1-75"},
        {CompruebaCarton::kNumeros, "8 0", "", "", "0 is not a ball of 1-75"},
        {CompruebaCarton::kNumeros, "8 40", "", "", "row 1, column I: 40 is not in 16-30"},
        {CompruebaCarton::kNumeros, "", "", "", "type a number, then OK"},
        {0, "", "", "1 16 x", "not a ball's number: \"x\""},
        {0, "", "", "1 16 31", "a card of 75 balls holds 24 numbers, not 3"},
        {0, "", "", "1 1", "1 is typed twice"},
        {CompruebaCarton::kSemilla, "", "", "", "a set's seed is a whole number, as printed on its cards"},
        {CompruebaCarton::kSemilla, "99999999999999999999", "", "",
         "a set's seed is a whole number, as printed on its cards"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.says);
        // The first filled field picks the route: `serie`, then `numeros`, else the keys. `modo`
        // is used only for the keys.
        if (!k.serie.empty()) {
            c->ComprobarSerie(k.serie);
        } else if (!k.numeros.empty()) {
            c->ComprobarNumeros(k.numeros);
        } else {
            // The mode button is pressed at least once. Where two rows in turn use the same mode,
            // this goes right round the modes and back, which drops the numbers typed for the row
            // before.
            do c->BtnModo();  // afresh: nothing typed before
            while (c->modo != k.modo);
            std::string entry;
            // The added space sends the last entry too: "8 40" becomes 8, OK, 40, OK. An empty
            // `keys` becomes a single OK with nothing typed.
            for (char ch : k.keys + " ")
                if (ch == ' ') {
                    Teclear(entry);
                    c->Intro();
                    entry.clear();
                } else {
                    entry += ch;
                }
        }
        EXPECT_EQ(c->texMensaje->text, k.says);
        // A refusal is also shown in red, so a right text in the usual colour would fail.
        EXPECT_EQ(c->texMensaje->color, (eng::Color{1, 0.35f, 0.3f, 1}));
        EXPECT_EQ(Guardado(), antes);
    }
}

TEST_F(Comprobar, ThePrintButtonWritesTheSetForThePlayer) {
    testing_support::TempDir docs;
    // The variable decides the folder of the PDF and must be set before the button is pressed. It
    // holds for the whole process, so it is unset again below.
    setenv("XDG_DOCUMENTS_DIR", docs.path().c_str(), 1);
    Guardar(kOrden);
    t.Reopen();
    Abrir();
    c->BtnImprimir();
    const std::string pdf = docs.File("bingo-cards-42-75.pdf");
    EXPECT_EQ(c->rutaPdf, pdf);
    EXPECT_EQ(c->texSet->text, "Set 42, 75 balls\nPDF of 24 cards: " + pdf);
    std::string text;
    // The text of the PDF comes back through the pipe. Error output is joined to it, so if
    // pdftotext cannot run, its complaint appears in the failure message.
    if (FILE* p = popen(("pdftotext " + pdf + " - 2>&1").c_str(), "r")) {
        char buf[4096];
        // Exactly n bytes are added each time, as fread puts no terminator in the buffer; 0 ends
        // the loop.
        for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) text.append(buf, n);
        pclose(p);
    }
    EXPECT_NE(text.find("Card 1-4"), std::string::npos) << text;
    // The first and the twenty-fourth card are looked for, so a PDF cut short fails. The last
    // serial is computed because it depends on the set.
    EXPECT_NE(text.find("Card " + cards::SerialOf(42, *cards::LayoutFor(75), 24)), std::string::npos);

    // The other layout, then a folder that is not there: named in the panel.
    c->BtnBolas();
    EXPECT_EQ(keys::GetInt(t.store(), keys::CartonesBolas), 90);
    // The folder "gone" is never created, so opening the file in it fails.
    setenv("XDG_DOCUMENTS_DIR", docs.File("gone").c_str(), 1);
    c->BtnImprimir();
    unsetenv("XDG_DOCUMENTS_DIR");
    EXPECT_EQ(c->texMensaje->text,
              "cannot write " + docs.File("gone/bingo-cards-42-90.pdf") + ": No such file or directory");
    // The failed print must not fall back to the folder used before.
    EXPECT_FALSE(std::filesystem::exists(docs.File("bingo-cards-42-90.pdf")));
}

// Each game opens the panel afresh on its own set; within a game the panel keeps what it showed.
TEST_F(Comprobar, EachGameOpensThePanelAfreshOnItsSet) {
    testing_support::TempDir docs;
    setenv("XDG_DOCUMENTS_DIR", docs.path().c_str(), 1);
    Guardar(kOrden);
    // The note tells one game from another; the panel is expected to start afresh when it changes.
    keys::SetText(t.store(), keys::JuegoPartida, "id=1");
    t.Reopen();
    Abrir();
    // Puts another game into the store while the scene stays loaded: balls 1 to `hasta` in play,
    // the rest out, and a new note.
    auto juego = [&](int hasta, const char* nota) {
        for (int n = 1; n <= 100; ++n) keys::SetInt(t.store(), keys::NumerosBombo, n, n <= hasta ? 1 : 0);
        keys::SetText(t.store(), keys::JuegoPartida, nota);
    };
    // The panel is open when this is called, so the first press closes it and the second opens it.
    // The ASSERT confirms that it did not end up closed.
    auto reabrir = [&] {
        c->BtnComprobar();
        c->BtnComprobar();
        ASSERT_TRUE(c->panelCarton->GetBool("comprobar"));
    };
    c->BtnComprobar();
    c->ComprobarSerie("1-4");
    c->BtnImprimir();
    // Unset before the ASSERT below, which could leave the test with the variable still set.
    unsetenv("XDG_DOCUMENTS_DIR");
    ASSERT_TRUE(c->bingo);
    reabrir();  // the same game: as it was left
    EXPECT_EQ(c->serie, "1-4");
    EXPECT_TRUE(c->bingo);
    EXPECT_NE(c->texSet->text.find("PDF"), std::string::npos);
    // Leaves serial entry on purpose, so that finding kSerie after the next opening proves a
    // reset. The end of the loop does the same for the following turn.
    c->BtnModo();

    struct Case {
        int hasta;
        const char* nota;
        int bolas;
    };
    // The balls in play choose the layout: up to 15 or 75 gives the 75-ball cards, up to 90 or 100
    // the 90-ball ones. The rows alternate, so each turn has to switch.
    for (const Case& k :
         {Case{90, "id=2", 90}, Case{75, "id=3", 75}, Case{100, "id=4", 90}, Case{15, "id=5", 75}}) {
        SCOPED_TRACE(k.nota);
        juego(k.hasta, k.nota);
        reabrir();
        EXPECT_EQ(keys::GetInt(t.store(), keys::CartonesBolas), k.bolas);
        EXPECT_EQ(c->rejilla90->activeSelf(), k.bolas == 90);
        // The seed stays 42 through every game; only the layout changes, and the path of the
        // printed PDF is gone from the text.
        EXPECT_EQ(c->texSet->text, "Set 42, " + std::to_string(k.bolas) + " balls");
        EXPECT_EQ(c->modo, CompruebaCarton::kSerie);
        EXPECT_EQ(c->texMensaje->text, "Type a card's serial, then OK");
        EXPECT_EQ(c->serie, "");
        EXPECT_FALSE(c->bingo);
        EXPECT_EQ(c->rutaPdf, "");
        EXPECT_EQ(c->texJugadas->text, "");
        c->BtnModo();
    }
}

// A first start makes a set of its own; a seed typed in takes its place.
TEST_F(Comprobar, TheSetInPlay) {
    Abrir();
    // Nothing was stored but the language, so this seed was made by the opening. Its value is not
    // known here, only that it parses.
    const std::string primera = keys::GetText(t.store(), keys::CartonesSemilla);
    ASSERT_TRUE(cards::ParseSeed(primera));
    EXPECT_EQ(keys::GetInt(t.store(), keys::CartonesBolas), 75);
    EXPECT_EQ(c->texSet->text, "Set " + primera + ", 75 balls");
    while (c->modo != CompruebaCarton::kSemilla) c->BtnModo();
    // A seed accepted with OK is stored at once, and the panel goes back to serial entry, ready
    // for a card of the new set.
    Teclear("777");
    c->Intro();
    EXPECT_EQ(keys::GetText(t.store(), keys::CartonesSemilla), "777");
    EXPECT_EQ(c->modo, CompruebaCarton::kSerie);
    EXPECT_EQ(c->texSet->text, "Set 777, 75 balls");
    t.Reopen();
    Abrir();
    EXPECT_EQ(c->texSet->text, "Set 777, 75 balls");
    // A damaged stored seed is named, and no card is taken for one of it.
    keys::SetText(t.store(), keys::CartonesSemilla, "x1");
    // The panel reads the seed on opening, so the damaged value needs a new launch to be noticed.
    t.Reopen();
    Abrir();
    EXPECT_EQ(c->texSet->text, "The stored CartonesSemilla is not a seed: \"x1\"");
    c->ComprobarSerie("1-4");
    EXPECT_EQ(c->texMensaje->text, "no set in play: type the seed printed on the cards in Set");
    // Unlike an absent seed, a damaged one is not replaced by a new set: the stored text stays
    // until a seed is typed.
    EXPECT_EQ(keys::GetText(t.store(), keys::CartonesSemilla), "x1");
}

}  // namespace
