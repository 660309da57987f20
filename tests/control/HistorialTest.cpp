// The history of games on the real game scene: each way a game ends leaves one entry with its
// end, a game taken up again is one entry, the panel's replay leaves the stored game as it was;
// and, on the store alone, the list's order and cap and the CSV.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/GameRecord.h"
#include "control/CanvasUI.h"
#include "control/HistorialPartidas.h"
#include "control/Tablero.h"
#include "draw/CamaraMove.h"
#include "game/Sello.h"
#include "platform/scene/Object.h"
#include "platform/ui/Graphic.h"
#include "state/Historial.h"
#include "state/Keys.h"
#include "state/Textos.h"
#include "support/EnJuego.h"

namespace {

// The fixture turns play into steps that wait on the store and the screen, never on a fixed script
// of frames. A fatal assertion inside a step leaves only that step; the test body goes on with its
// next line.
class Historial : public EnJuego {
public:  // the steps a table of cases names
    CanvasUI& ui() { return *CanvasUI::instancia; }
    int Clave(const keys::Key& k) { return keys::GetInt(t.store(), k); }
    // A draw or a new game can be started only when both hold, so the waits below end on this
    // rather than on a counter alone.
    bool Listo() { return ui().btnGoo->activeSelf() && ui().btnAjusteOn; }

    // One tube, ten balls, poured into the drum; the start button shows.
    void Empezar() {
        // Tube index 0 is the choice the history entry must show later as its tubes, {0}, with ten
        // balls.
        panel->BtnSelecTubo(0);
        // Starting takes two presses: after the first, the step waits until the stored key reaches
        // 2, and only then does the second press begin the filling.
        panel->Comenzar();
        ASSERT_TRUE(t.RunUntil([&] { return Clave(keys::Publicidad) == 2; }, 1));
        panel->Comenzar();
        ASSERT_TRUE(t.RunUntil([&] { return ui().cuentaBolasFin == 10 && Listo(); }, 120));
    }
    void Sacar(int n) {
        for (int i = 0; i < n; ++i) {
            // The count is read before the press, so the wait is for one ball more than whatever
            // was drawn so far, and the step works in the middle of a game too.
            const int antes = Clave(keys::BolasAnSalido);
            ui().BtnComienza();
            ASSERT_TRUE(t.RunUntil([&] { return Clave(keys::BolasAnSalido) == antes + 1 && Listo(); }, 60));
        }
    }
    // Draws whatever is left by automatic play. After two balls of ten that is eight more, which
    // is why the finished cases expect 10.
    void Terminar() {
        ui().BtnAutoOnOff();
        // Nothing here switches automatic play off again, so the wait also demands that it stops
        // by itself once no ball is left.
        ASSERT_TRUE(t.RunUntil([&] { return Clave(keys::BolasParaterminar) == 0 && !ui().btnAutoOn; }, 400))
            << Clave(keys::BolasParaterminar) << " left, auto " << ui().btnAutoOn << " count "
            << ui().cuentaBolasFin;
    }
    void Reiniciar() {
        ui().ReinicioJuego1();
        ASSERT_TRUE(t.RunUntil([&] { return t.scene().FindComponent<CamaraMove>()->mueveCamara == 0; }, 30));
        t.RunFor(1);
    }
    // The scene is loaded again with no restart before it, so the store still holds a game without
    // an end. That is how a closed app is played out here.
    void Cerrar() { Cargar(); }
    void Recuperar() {
        Tablero::instancia->BtnRecuperarPartida();
        ASSERT_TRUE(t.RunUntil([&] { return Clave(keys::Publicidad) == 2; }, 1));
        Tablero::instancia->BtnRecuperarPartida();
        t.RunFor(0.3);  // the recovery's steps
        ASSERT_TRUE(t.RunUntil([&] { return Listo(); }, 20));
        // The counter on screen has to be rebuilt from the stored count, since the scene was
        // loaded or reset after those balls were drawn.
        ASSERT_EQ(ui().cuentaBolas, Clave(keys::BolasAnSalido));
    }
};

using Paso = void (Historial::*)();
struct Final {
    const char* name;
    std::vector<Paso> pasos;  // after two balls; then a new game starts, which writes an unfinished one
    std::string fin;
    // Balls drawn by the time the game ends: the first two, or all ten when the steps include
    // Terminar.
    int sacadas;
};
// In the cases with a recovery only the last end counts: a game restarted, recovered and then
// closed is expected as "closed", with no trace of the restart.
const Final kFinales[] = {
    {"finished", {&Historial::Terminar}, "finished", 10},
    {"restarted", {&Historial::Reiniciar}, "restarted", 2},
    {"closed", {&Historial::Cerrar}, "closed", 2},
    {"closedRecoveredFinished",
     {&Historial::Cerrar, &Historial::Recuperar, &Historial::Terminar},
     "finished",
     10},
    {"restartedRecoveredClosed",
     {&Historial::Reiniciar, &Historial::Recuperar, &Historial::Cerrar},
     "closed",
     2},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Final;
// failures then show the case's name instead of its bytes.
void PrintTo(const Final& f, std::ostream* os) {
    *os << f.name;
}

class Finales : public Historial, public ::testing::WithParamInterface<Final> {};

TEST_P(Finales, OneEntryWithItsEnd) {
    const Final& c = GetParam();
    Empezar();
    Sacar(2);
    for (Paso p : c.pasos) (this->*p)();
    // Only a finished game is in the list at this point. The other ends are written when the next
    // game starts, so their list is still empty.
    const size_t escritas = c.fin == "finished" ? 1 : 0;
    EXPECT_EQ(historia::Lista(t.store()).size(), escritas) << "written as its last ball is drawn, not before";
    // Kept while the store still holds the game that ended; the entry is compared with it after
    // another game has begun.
    const std::vector<int> orden = keys::DrawOrder(t.store());
    if (ui().cuentaBolasFin != 1) Reiniciar();
    Empezar();
    const std::vector<historia::Partida> lista = historia::Lista(t.store());
    // Exactly one entry, also for a game that was left and taken up again.
    ASSERT_EQ(lista.size(), 1u);
    const historia::Partida& p = lista.front();
    EXPECT_EQ(p.fin, c.fin);
    EXPECT_EQ(p.sacadas, c.sacadas);
    EXPECT_EQ(p.orden, orden);
    EXPECT_EQ(p.orden.size(), static_cast<size_t>(c.sacadas));
    EXPECT_EQ(p.bolas, 10);
    EXPECT_EQ(p.eleccion, "tubes");
    EXPECT_EQ(p.tubos, std::vector<int>{0});
    EXPECT_TRUE(p.fuera.empty());
    // The game's own seed, shown once the game is over.
    EXPECT_EQ(p.semilla.size(), 32u) << p.semilla;
    // Twenty characters is the length of a UTC time such as 2026-12-24T17:16:19Z.
    EXPECT_EQ(p.fecha.size(), 20u) << p.fecha;
}

// The case name becomes part of the test name, so each name in the table must be unique and free
// of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Historial, Finales, ::testing::ValuesIn(kFinales),
                         [](const ::testing::TestParamInfo<Final>& i) { return std::string(i.param.name); });

TEST_F(Historial, TheReplayShowsTheDrawAndLeavesTheStoredGameAsItWas) {
    Empezar();
    Sacar(3);
    Reiniciar();
    Empezar();
    Sacar(4);
    // The only entry is the restarted game of three balls; the game in progress, with four drawn,
    // is not listed yet.
    const std::vector<int> orden = historia::Lista(t.store()).front().orden;
    ASSERT_EQ(orden.size(), 3u);
    // A copy of the whole store, so that a write to any key during the replay shows up, not just
    // to the keys of the draw.
    const std::vector<eng::Store::Entry> antes = t.store().All();
    Tablero& tablero = *Tablero::instancia;
    auto luces = [&] {
        std::vector<bool> v;
        for (int n = 1; n <= 100; ++n)
            v.push_back(tablero.object().Find("T" + std::to_string(n) + "/luces")->activeSelf());
        return v;
    };
    const std::vector<bool> tableroAntes = luces();

    auto& h = *t.scene().FindComponent<HistorialPartidas>();
    h.BtnHistorial();
    ASSERT_EQ(h.partidas.size(), 1u);
    h.BtnElegir(0);
    h.BtnPasoSiguiente();
    // The panel's squares count from 0 and the pictures from 1: ball 14 is square 13 and picture
    // 14.
    EXPECT_EQ(h.casillas[orden[0] - 1]->sprite, tablero.imgBolasColor[orden[0]]);
    EXPECT_EQ(h.casillas[orden[1] - 1]->sprite, nullptr);
    h.BtnAutoRepeticion();
    // One ball is already shown, so two automatic steps remain; time for three and a second more
    // is ample. The replay must switch itself off at the end.
    ASSERT_TRUE(t.RunUntil([&] { return !h.autoOn; }, 3 * HistorialPartidas::kPasoAuto + 1));
    EXPECT_EQ(h.paso, 3);
    for (int n : orden) EXPECT_EQ(h.casillas[n - 1]->sprite, tablero.imgBolasColor[n]) << n;
    h.BtnPasoAnterior();
    EXPECT_EQ(h.casillas[orden[2] - 1]->sprite, nullptr);
    // Pressed before the store is read again, so anything this press wrote would also appear in
    // the comparison.
    h.BtnHistorial();

    const std::vector<eng::Store::Entry> despues = t.store().All();
    // Fatal, because the loop below indexes both lists by the same position.
    ASSERT_EQ(despues.size(), antes.size());
    for (size_t i = 0; i < antes.size(); ++i) {
        EXPECT_EQ(despues[i].key, antes[i].key);
        EXPECT_EQ(despues[i].value, antes[i].value) << antes[i].key;
    }
    EXPECT_EQ(luces(), tableroAntes) << "the game's board is untouched";
    // Still the four balls of the game in progress, not the three replayed.
    EXPECT_EQ(ui().cuentaBolas, 4);
}

// Beside the replay, the game's seal: its commitment's fingerprint, its seed and its restart; its
// record goes to a file beside the store that the verifier reads, with the commitment it sealed.
TEST_F(Historial, TheReplayShowsTheSealAndExportsTheRecord) {
    Empezar();
    Sacar(3);
    Reiniciar();
    Empezar();
    const historia::Partida p = historia::Lista(t.store()).front();
    auto& h = *t.scene().FindComponent<HistorialPartidas>();
    h.BtnHistorial();
    h.BtnElegir(0);
    const std::string& sello = h.texSello->text;
    EXPECT_NE(sello.find(juego::Huella(p.sello)), std::string::npos) << sello;
    // The seed has 32 characters; the fingerprint shown is that of its second half, from character
    // 16 on.
    EXPECT_NE(sello.find(juego::Huella(p.semilla.substr(16))), std::string::npos) << sello;
    // The word for the restart is looked up in the language stored as selected, so the check
    // doesn't depend on which one that is.
    EXPECT_NE(
        sello.find(textos::Texto(textos::Clave::Reiniciada, keys::GetInt(t.store(), keys::IdiomaSelec)) +
                   std::string("  ·  3  ·  ")),
        std::string::npos)
        << sello;
    h.BtnExportar();
    ASSERT_FALSE(h.exportado.empty());
    EXPECT_EQ(std::filesystem::path(h.exportado).parent_path(),
              std::filesystem::path(t.store().path()).parent_path());
    EXPECT_EQ(h.texExportado->text, h.exportado);
    std::ifstream f(h.exportado);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string json((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::string error;
    const std::optional<app::GameRecord> r = app::GameRecord::Parse(json, &error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->partida.orden, p.orden);
    EXPECT_EQ(r->partida.vueltas, p.vueltas);
    // The commitment is computed afresh from the parsed file, so the record must carry everything
    // the commitment covers, unchanged.
    EXPECT_EQ(juego::Compromiso(r->partida), p.sello);
}

// The list on the store alone: newest first, the 501st game drops the oldest.
TEST(HistorialLista, NewestFirstAndTheOldestDroppedPastFiveHundred) {
    testing_support::TempDir dir;
    std::string error;
    auto store = eng::Store::Open(dir.File("store.db"), &error);
    ASSERT_TRUE(store) << error;
    // The ball count marks each game: game 1 has 2 balls, game 2 has 3, game 501 has 2 again.
    // After the drop the oldest left must therefore show 3; a 2 there would mean game 1 was kept.
    for (int i = 1; i <= historia::kKeep + 1; ++i) {
        keys::SetInt(*store, keys::GuardarPartida, 1);
        historia::Comienza(*store, i % 100 + 1, 7);
        keys::SetInt(*store, keys::BolasParaterminar, 0);
        historia::Termina(*store);
        historia::Termina(*store);  // a second end of the same game writes nothing
    }
    const std::vector<historia::Partida> lista = historia::Lista(*store);
    ASSERT_EQ(lista.size(), static_cast<size_t>(historia::kKeep));
    EXPECT_EQ(lista.front().bolas, (historia::kKeep + 1) % 100 + 1);
    EXPECT_EQ(lista.back().bolas, 2 % 100 + 1) << "the first game was dropped";
}

TEST(HistorialCsv, AHeaderThenAGameALineWithItsListsQuoted) {
    historia::Partida teclado;
    teclado.fecha = "2026-12-24T17:16:19Z";
    teclado.bolas = 5;
    teclado.eleccion = "keypad";
    teclado.desde = 10;
    teclado.hasta = 14;
    teclado.semilla = "42";
    teclado.fin = "finished";
    teclado.sacadas = 5;
    teclado.orden = {14, 11, 13, 10, 12};
    historia::Partida tubos;
    tubos.fecha = "2026-12-24T18:00:00Z";
    tubos.bolas = 18;
    tubos.eleccion = "tubes";
    tubos.tubos = {2, 5};
    tubos.fuera = {23, 57};
    tubos.tipo = 3;
    tubos.textura = 2;
    // The largest unsigned 64-bit value, which must come out digit for digit.
    tubos.semilla = "18446744073709551615";
    tubos.fin = "closed";
    tubos.sacadas = 1;
    tubos.orden = {44};
    // Rows keep the order given. List columns are quoted even when empty, and the four last
    // columns stay blank because neither game sets them.
    EXPECT_EQ(
        historia::Csv({tubos, teclado}),
        "date,balls,choice,tubes,out,from,to,type,look,seed,end,drawn,order,build,sealed,recalls,claims\n"
        "2026-12-24T18:00:00Z,18,tubes,\"2 5\",\"23 57\",0,0,3,2,18446744073709551615,closed,1,\"44\",,,,\n"
        "2026-12-24T17:16:19Z,5,keypad,\"\",\"\",10,14,0,0,42,finished,5,\"14 11 13 10 12\",,,,\n");
    EXPECT_EQ(
        historia::Csv({}),
        "date,balls,choice,tubes,out,from,to,type,look,seed,end,drawn,order,build,sealed,recalls,claims\n");
}

// Cells from a store that a spreadsheet would run as formulas, or that hold a NUL, are quoted and
// escaped; a note with a field named twice still ends in one record.
TEST(HistorialCsv, CellsThatWouldRunAsFormulasAreQuotedAndANoteNamedTwiceIsWrittenOnce) {
    // Only a cell's first character makes it a formula, so the date with inner hyphens stays bare.
    // The NUL case needs an explicit length, or the string would end at "a"; its expected text is
    // split in two so that the "b" isn't read as part of the hex escape.
    const struct {
        std::string fecha;
        std::string celda;
    } cases[] = {{"=1+1", "\"'=1+1\""},
                 {"+A1", "\"'+A1\""},
                 {"-2", "\"'-2\""},
                 {"@SUM(A1)", "\"'@SUM(A1)\""},
                 {std::string("a\0b", 3),
                  "\"a\xEF\xBF\xBD"
                  "b\""},
                 {"2026-12-24", "2026-12-24"}};
    for (const auto& c : cases) {
        historia::Partida p;
        p.fecha = c.fecha;
        const std::string csv = historia::Csv({p});
        const std::string linea = csv.substr(csv.find('\n') + 1);
        // The date is the first column and the default ball count of 0 follows it, so cutting at
        // ",0," leaves the date cell alone.
        EXPECT_EQ(linea.substr(0, linea.find(",0,")), c.celda) << c.celda;
    }

    testing_support::TempDir dir;
    std::string error;
    auto store = eng::Store::Open(dir.File("store.db"), &error);
    ASSERT_TRUE(store) << error;
    keys::SetInt(*store, keys::GuardarPartida, 1);
    historia::Comienza(*store, 75, 7);
    // The stored note now names balls twice and carries an end before the game has ended. The
    // first count, 75, must win over 9, and the end "x" must give way to "finished".
    keys::SetText(*store, keys::JuegoPartida, keys::GetText(*store, keys::JuegoPartida) + ";balls=9;end=x");
    historia::Termina(*store);
    EXPECT_FALSE(store->failed()) << store->failure();
    const std::vector<historia::Partida> lista = historia::Lista(*store);
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].bolas, 75);
    EXPECT_EQ(lista[0].fin, "finished");
}

}  // namespace
