// The game's model on a real store: what it counts, when it ends, what it keeps in the store and
// what it takes back from it.
#include "game/Partida.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/ConPartida.h"
#include "state/Historial.h"
#include "state/Keys.h"

namespace {

using juego::Partida;

class PartidaTest : public game_test::ConPartida {
protected:
    void Llena(int bolas) { Jugar(*partida, bolas); }
    int Clave(const keys::Key& k) { return keys::GetInt(*store, k); }
};

TEST_F(PartidaTest, CountsEachDrawnBallAndEndsWithTheLastStoringEveryStep) {
    partida->Nueva(100);
    partida->PonerBolas(3);
    EXPECT_EQ(partida->quedan(), 1) << "not ended before the drum is filled";
    EXPECT_FALSE(partida->Vertida());
    EXPECT_FALSE(partida->Vertida());
    EXPECT_TRUE(partida->Vertida()) << "the third ball completes the set";
    EXPECT_EQ(Clave(keys::GuaradarNumBolas), 3);
    partida->Llena(3, 7);
    partida->Empezada();
    EXPECT_EQ(Clave(keys::GuardarPartida), 1);
    for (int n : {12, 5, 30}) {
        EXPECT_FALSE(partida->terminada());
        ASSERT_TRUE(partida->Sacar(n));
        EXPECT_EQ(keys::GetText(*store, keys::UltimaPosi), std::to_string(n));
        EXPECT_EQ(keys::GetInt(*store, keys::NumerosBombo, n), 2);
    }
    EXPECT_TRUE(partida->terminada());
    EXPECT_EQ(partida->fin(), juego::Fin::Terminada);
    EXPECT_EQ(partida->sacadas(), 3);
    EXPECT_EQ(partida->orden(), (std::vector<int>{12, 5, 30}));
    EXPECT_EQ(keys::DrawOrder(*store), partida->orden());
    EXPECT_EQ(Clave(keys::BolasAnSalido), 3);
    EXPECT_EQ(Clave(keys::BolasParaterminar), 0);
    const auto juegos = historia::Lista(*store);
    ASSERT_EQ(juegos.size(), 1u) << "the finished game is in the history once";
    EXPECT_EQ(juegos[0].orden, partida->orden());
    EXPECT_EQ(juegos[0].semilla, juego::Hex(partida->semillaJuego()))
        << "the game's own seed, opened at its end";
}

// A ball the store could not keep is neither counted nor drawn: the game stops before anyone
// hears of it.
TEST_F(PartidaTest, ABallTheStoreCannotKeepIsNotCounted) {
    Llena(5);
    ASSERT_TRUE(partida->Sacar(4));
    store->Fold();
    std::filesystem::remove(dir.File("store.db") + "-wal");
    EXPECT_FALSE(partida->Sacar(2));
    EXPECT_EQ(partida->sacadas(), 1);
    EXPECT_EQ(partida->quedan(), 4);
    EXPECT_EQ(partida->orden(), std::vector<int>{4});
}

// The limit counts down the balls to the pause; at the pause a new stretch of the same length
// begins, unless the last ball is drawn; off, nothing counts down.
TEST_F(PartidaTest, TheLimitPausesEveryStretchUntilTheEnd) {
    Llena(5);
    partida->ActivarLimite();
    EXPECT_EQ(Clave(keys::BtnLimite), 1);
    EXPECT_EQ(partida->restantes(), Partida::kSinLimite) << "armed without a value";
    partida->PonerLimite(2);
    EXPECT_EQ(Clave(keys::SaveLimiteBolas), 2);
    for (int bola = 1; bola <= 5; ++bola) {
        SCOPED_TRACE(bola);
        partida->Sacar(bola);
        const bool pausa = bola % 2 == 0;
        EXPECT_EQ(partida->EnLimite(), pausa);
        if (pausa) {
            EXPECT_TRUE(partida->NuevoTramo());
        }
    }
    EXPECT_TRUE(partida->terminada());
    EXPECT_FALSE(partida->NuevoTramo()) << "the end is no pause";

    partida->DesactivarLimite();
    EXPECT_EQ(Clave(keys::BtnLimite), 0);
    EXPECT_EQ(Clave(keys::SaveLimiteBolas), Partida::kSinLimite);
    Llena(3);
    const int antes = partida->restantes();
    partida->Sacar(1);
    EXPECT_EQ(partida->restantes(), antes);
    EXPECT_FALSE(partida->EnLimite());
}

// A restart forgets the count but leaves the stored game to the recover button; taken up again,
// the counters follow the balls' states, as a close between two writes can leave them behind.
TEST_F(PartidaTest, ARecoveryTakesTheCountFromTheBallsStates) {
    Llena(6);
    for (int n : {3, 1, 6}) partida->Sacar(n);
    partida->Reiniciar();
    EXPECT_EQ(partida->sacadas(), 0);
    EXPECT_EQ(partida->quedan(), 1);
    EXPECT_EQ(partida->fin(), juego::Fin::Reiniciada);
    EXPECT_EQ(Clave(keys::BolasAnSalido), 3) << "kept for the recover button";

    // Ball 2 was stored as drawn, then the game was closed before its count.
    keys::SetInt(*store, keys::OrdenBolas, 4, 2);
    keys::SetInt(*store, keys::NumerosBombo, 2, 2);
    Partida tomada(*store);
    tomada.Recuperar();
    EXPECT_EQ(tomada.sacadas(), 4);
    EXPECT_EQ(tomada.quedan(), 2);
    EXPECT_EQ(tomada.orden(), (std::vector<int>{3, 1, 6, 2}));
    EXPECT_EQ(Clave(keys::BolasAnSalido), 4);
    EXPECT_EQ(Clave(keys::BolasParaterminar), 2);
    EXPECT_FALSE(tomada.terminada());
}

// A drawn ball as a value: the column letter only when the caller says letters for a numbered
// ball up to 75, the caption only for a picture card.
TEST_F(PartidaTest, ADrawnBallCarriesItsLetterOrItsCaption) {
    partida->Leyendas([](int n) { return "carta " + std::to_string(n); });
    const struct {
        juego::TipoBolas tipo;
        int letras;  // "IdiomaLetras"
        int numero;
        juego::Bola bola;
    } casos[] = {
        {juego::TipoBolas::Numeros, 1, 17, {.numero = 17, .letra = "I"}},
        {juego::TipoBolas::Numeros, 1, 75, {.numero = 75, .letra = "O"}},
        {juego::TipoBolas::Numeros, 1, 76, {.numero = 76}},
        {juego::TipoBolas::Numeros, 0, 17, {.numero = 17}},
        {juego::TipoBolas::NumerosPropio, 1, 17, {.numero = 17}},
        {juego::TipoBolas::Letras, 1, 3, {.numero = 3}},
        {juego::TipoBolas::Cartas, 0, 40, {.numero = 40, .carta = true, .leyenda = "carta 40"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        keys::SetInt(*store, keys::IdiomaLetras, c.letras);
        partida->PonerTipo(c.tipo);
        Llena(100);
        ASSERT_TRUE(partida->Sacar(c.numero));
        EXPECT_EQ(partida->ultima(), c.bola);
        EXPECT_EQ(partida->BolaDe(c.numero), c.bola);
    }
}

// Each judged claim is kept with the game in play, its name flattened to one line of the record.
TEST_F(PartidaTest, AJudgedClaimIsKeptWithTheGame) {
    Jugar(*partida, 10, {3, 7, 1});
    partida->Cantar({.nombre = "Ana", .serie = "75-0012", .valido = false});
    partida->Cantar({.nombre = "Luis", .serie = "75-0004", .valido = true, .aTiempo = true, .completa = 2});
    partida->Cantar(
        {.nombre = "a; b,\n<i>" + std::string(60, 'x'), .serie = "75 1", .valido = true, .completa = 3});
    const std::string cantos = historia::EnJuego(*store).cantos;
    const std::vector<std::string> partes = {"refused 75-0012 0 ", ", confirmed 75-0004 2 ",
                                             ", late 75_1 3 "};
    std::size_t at = 0;
    for (const std::string& parte : partes) {
        at = cantos.find(parte, at);
        ASSERT_NE(at, std::string::npos) << parte << " in " << cantos;
    }
    EXPECT_NE(cantos.find("Z Ana, "), std::string::npos) << cantos;
    EXPECT_EQ(cantos.substr(cantos.rfind("Z ") + 2), "a  b  <i>" + std::string(31, 'x')) << cantos;
}

}  // namespace
