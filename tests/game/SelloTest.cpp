// The seal of a game on a real store: its seed hidden in the store while it plays, opened by a
// recovery, shown at the end; the commitment over every fact it covers.
#include "game/Sello.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>

#include "cards/CardPdf.h"
#include "control/BoardModel.h"
#include "game/Partida.h"
#include "platform/store/Store.h"
#include "state/Historial.h"
#include "state/Keys.h"
#include "support/TestEngine.h"

namespace {

// Everything the store holds, as a player browsing it would read it.
std::string Contents(const eng::Store& s) {
    std::string all;
    for (const auto& e : s.All()) all += e.key + "=" + e.value + "\n";
    // The log's records are read as well as the keys, so a seed written in plain hex to either is
    // found by one search.
    for (const auto& r : s.Records(historia::kLog, historia::kKeep))
        for (const auto& f : r.fields) all += f.name + "=" + f.value + "\n";
    return all;
}

// Two Partida objects share one store: the first is sealed and abandoned after one draw of three,
// the second recovers and finishes the game. The seal and seed copied from the first are what the
// second, and the record it leaves, are held to.
TEST(Sello, TheSeedIsHiddenInTheStoreDuringPlayARecoveryOpensItAndTheEndShowsIt) {
    testing_support::TempDir dir;
    const std::string path = dir.File("store.db");
    std::string error;
    std::unique_ptr<eng::Store> store = eng::Store::Open(path, &error);
    ASSERT_TRUE(store) << error;
    // Fixes the root of the seeds, so the store's first game must get SemillaDerivada(5, 1).
    juego::semillas::Fijar(5);
    juego::Semilla semilla;
    std::string sello;
    {
        juego::Partida partida(*store);
        partida.Nueva(100);
        partida.PonerBolas(3);
        // Each ball is marked in the store and then counted with Vertida; the three rounds match
        // the 3 given to PonerBolas and Llena.
        for (int n = 1; n <= 3; ++n) {
            keys::SetInt(*store, keys::NumerosBombo, n, 1);
            partida.Vertida();
        }
        partida.Llena(3, 0);
        partida.Empezada();
        ASSERT_TRUE(partida.Sacar(2));
        // Copied out here because the Partida ends with this block, while two balls are still to
        // be drawn.
        semilla = partida.semillaJuego();
        sello = partida.sello();
        EXPECT_EQ(semilla, juego::SemillaDerivada(5, 1));
        EXPECT_EQ(sello.size(), 64u);
        EXPECT_FALSE(partida.abierta());
        const BoardModel tablero = BoardOf(partida, *store, nullptr);
        EXPECT_EQ(tablero.sello, sello) << "the board window and page show the commitment in play";
        EXPECT_EQ(tablero.semilla, "");
    }
    EXPECT_EQ(Contents(*store).find(juego::Hex(semilla)), std::string::npos) << Contents(*store);
    struct stat st {};
    // The key lies beside the store, under the store's path plus ".key". The mask drops the file
    // type bits, leaving the permissions: 0600 is read and write for the owner and nothing for
    // others.
    ASSERT_EQ(::stat((path + ".key").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "the key is its owner's alone";

    juego::Partida recobrada(*store);
    recobrada.Recuperar();
    EXPECT_EQ(recobrada.semillaJuego(), semilla) << "a recovery replays from the same seed";
    EXPECT_EQ(recobrada.sello(), sello);
    // Ball 2 went before the recovery, so 1 and 3 are the last of the three and the second of
    // these draws ends the game.
    ASSERT_TRUE(recobrada.Sacar(1));
    ASSERT_TRUE(recobrada.Sacar(3));
    EXPECT_TRUE(recobrada.abierta());
    const auto juegos = historia::Lista(*store);
    ASSERT_EQ(juegos.size(), 1u);
    EXPECT_EQ(juegos[0].semilla, juego::Hex(semilla)) << "opened with the game's record at its end";
    EXPECT_EQ(juegos[0].sello, sello);
    // Recomputing from the finished record must give the seal made when the drum closed. The
    // recovery was logged in vueltas after that, so vueltas cannot be among the facts covered.
    EXPECT_EQ(juego::Compromiso(juegos[0]), sello);
    // A search backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(juegos[0].vueltas.rfind("recovered 1 20", 0), 0u)
        << "the recovery is logged with the game: " << juegos[0].vueltas;
    // The time of the recovery varies, so only the length is compared: 12 characters before the
    // time and 20 for it, 32 in all. A second entry would make it longer.
    EXPECT_EQ(juegos[0].vueltas.size(), std::string("recovered 1 2026-12-24T17:16:19Z").size());
    EXPECT_EQ(BoardOf(recobrada, *store, nullptr).semilla, juego::Hex(semilla))
        << "and the seed after the end";
}

TEST(Sello, ASealedSeedOpensOnlyWithItsKeyAndUnchanged) {
    testing_support::TempDir dir;
    const juego::Semilla s = juego::SemillaDerivada(9, 2);
    std::string error;
    // The store's path picks the key: the same path opens the seed below, and another path in the
    // same directory does not.
    const std::optional<std::string> sellada = juego::Cerrar(dir.File("a.db"), s, &error);
    ASSERT_TRUE(sellada) << error;
    EXPECT_EQ(sellada->find(juego::Hex(s)), std::string::npos);
    EXPECT_EQ(juego::Abrir(dir.File("a.db"), *sellada, &error), s) << error;
    EXPECT_FALSE(juego::Abrir(dir.File("b.db"), *sellada, &error)) << "another store's key";
    std::string cambiada = *sellada;
    // Swaps the last character for one that surely differs: '0' becomes '1' and anything else
    // becomes '0'.
    cambiada.back() = cambiada.back() == '0' ? '1' : '0';
    EXPECT_FALSE(juego::Abrir(dir.File("a.db"), cambiada, &error));
    EXPECT_FALSE(juego::Abrir(dir.File("a.db"), "sealed:zz", &error));
    EXPECT_NE(error.find("sealed seed"), std::string::npos) << error;
}

TEST(Sello, CardsPrintedForAGameInPlayCarryItsCommitment) {
    cards::PrintDef d{.seed = 12, .layout = *cards::LayoutFor(75), .count = 2};
    std::string error;
    // Made before sello is set, from an otherwise equal definition, so the difference in size
    // comes from the commitment alone.
    const std::string plain = cards::SetPdf(d, &error);
    d.sello = std::string(64, 'a');
    const std::string sealed = cards::SetPdf(d, &error);
    ASSERT_FALSE(plain.empty());
    ASSERT_FALSE(sealed.empty()) << error;
    EXPECT_GT(sealed.size(), plain.size()) << "the page's foot holds the line";
}

TEST(Sello, TheCommitmentCoversEachFactAndSeedsAreTheirGamesOwn) {
    historia::Partida p;
    p.fecha = "2026-12-24T17:16:19Z";
    p.bolas = 75;
    p.eleccion = "preset";
    p.tubos = {0, 1, 2, 3, 4, 5, 6, 7};
    p.fuera = {76, 77, 78, 79, 80};
    p.semilla = juego::Hex(juego::SemillaDerivada(1, 1));
    p.build = "0123456789abcdef";
    const std::string base = juego::Compromiso(p);
    // Pinned: the browser's test checks the same record gives the same commitment
    // (tests/web/seal_known.json).
    EXPECT_EQ(p.semilla, "672ad8fb5252d5478fc3298df3d3cb90");
    EXPECT_EQ(base, "0372052df858bedbe06fc7d937ca5796a891ffb856b6a7b09c9613a7d2c2d695");
    // The fingerprint is the first 16 digits of the commitment in groups of four.
    EXPECT_EQ(juego::Huella(base), "0372 052d f858 bedb");
    // Every entry alters one field and leaves the rest. The seed's sixth digit goes from '8' to
    // '9' by its lowest bit, and the date moves from second 19 to 18, so even the smallest change
    // has to show.
    void (*const cambios[])(historia::Partida&) = {
        [](historia::Partida& q) { q.semilla[5] ^= 1; },  [](historia::Partida& q) { q.build[0] = 'f'; },
        [](historia::Partida& q) { q.bolas = 74; },       [](historia::Partida& q) { q.eleccion = "tubes"; },
        [](historia::Partida& q) { q.tubos.pop_back(); }, [](historia::Partida& q) { q.fuera = {80}; },
        [](historia::Partida& q) { q.desde = 1; },        [](historia::Partida& q) { q.hasta = 1; },
        [](historia::Partida& q) { q.tipo = 1; },         [](historia::Partida& q) { q.fecha[18] = '8'; },
    };
    for (std::size_t i = 0; i < std::size(cambios); ++i) {
        // A fresh copy each round keeps the changes from piling up, so a failure points to one
        // field.
        historia::Partida q = p;
        cambios[i](q);
        EXPECT_NE(juego::Compromiso(q), base) << "change " << i;
    }
    EXPECT_EQ(juego::LeerSemilla(p.semilla).value(), juego::SemillaDerivada(1, 1));
    // Refused in turn: empty, too short, capital letters, and 32 characters ending in a letter
    // that is no hex digit.
    for (const char* bad : {"", "00", "0123456789abcdef0123456789ABCDEF", "0123456789abcdef0123456789abcdeg"})
        EXPECT_FALSE(juego::LeerSemilla(bad)) << bad;
    // Changing either argument alone must change the seed.
    EXPECT_NE(juego::SemillaDerivada(1, 1), juego::SemillaDerivada(1, 2));
    EXPECT_NE(juego::SemillaDerivada(1, 1), juego::SemillaDerivada(2, 1));
}

}  // namespace
