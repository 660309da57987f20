// The game's journal: every event once, in order, with its index; a recovery tells the stored game
// again; subscriptions that end, or whose subscriber is gone, are told nothing and go stale safely.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/ConPartida.h"

namespace {

using juego::Evento;
using juego::Partida;
using juego::Suceso;

// What a subscriber heard, one word per event: "Sacada 3 12" is ball 12 drawn third.
std::string Palabra(const Evento& e) {
    static const char* const kNombres[] = {"Vertida", "MezclaEmpieza", "MezclaTermina", "Sacada",
                                           "Limite",  "Terminada",     "Reiniciada",    "Recuperada"};
    std::string s = kNombres[static_cast<int>(e.que)];
    if (e.que == Suceso::Sacada) s += " " + std::to_string(e.k) + " " + std::to_string(e.bola.numero);
    if (e.que == Suceso::Vertida) s += " " + std::to_string(e.bola.numero + e.bolas);
    if (e.repetido) s += " (repetido)";
    return s;
}

class DiarioTest : public game_test::ConPartida {
protected:
    // Subscribes a listener that writes down every event it hears.
    juego::Suscripcion Oir(std::vector<std::string>& oido, std::shared_ptr<const bool> vivo = {}) {
        return partida->Suscribir([&oido](const Evento& e) { oido.push_back(Palabra(e)); }, std::move(vivo));
    }
};

TEST_F(DiarioTest, AGameIsToldOnceInOrderWithItsIndices) {
    std::vector<std::string> oido;
    Oir(oido);
    partida->ActivarLimite();
    partida->PonerLimite(2);
    Jugar(*partida, 3, {2, 3});
    partida->MezclaTermina();
    partida->MezclaTermina();  // told once
    partida->Sacar(1);
    partida->Reiniciar();
    EXPECT_EQ(oido,
              (std::vector<std::string>{"Vertida 3", "MezclaEmpieza", "Sacada 1 2", "Sacada 2 3", "Limite",
                                        "MezclaTermina", "Sacada 3 1", "Terminada", "Reiniciada"}));
    ASSERT_EQ(partida->diario().size(), oido.size());
    for (std::size_t i = 0; i < oido.size(); ++i) {
        EXPECT_EQ(partida->diario()[i].indice, static_cast<int>(i));
        EXPECT_EQ(Palabra(partida->diario()[i]), oido[i]);
    }
}

// A recovery tells the stored game again, marked as told again, before it says it is back.
TEST_F(DiarioTest, ARecoveryTellsTheStoredGameAgain) {
    Jugar(*partida, 5, {4, 1});
    Partida otra(*store);
    std::vector<std::string> oido;
    otra.Suscribir([&oido](const Evento& e) { oido.push_back(Palabra(e)); });
    otra.Recuperar();
    EXPECT_EQ(oido, (std::vector<std::string>{"Vertida 5 (repetido)", "Sacada 1 4 (repetido)",
                                              "Sacada 2 1 (repetido)", "Recuperada"}));
    for (int n : {2, 3, 5}) otra.Sacar(n);
    EXPECT_EQ(oido.back(), "Terminada");
    EXPECT_EQ(oido[oido.size() - 2], "Sacada 5 5");
}

// Ended twice, ended by a default, or outlived by its subscriber: nothing is told to the wrong
// one, and a place given to someone else is never ended by an old subscription.
TEST_F(DiarioTest, SubscriptionsGoStaleSafely) {
    std::vector<std::string> a, b, c;
    const juego::Suscripcion sa = Oir(a);
    auto vivo = std::make_shared<bool>(true);
    Oir(b, vivo);
    partida->Reiniciar();
    partida->Baja(sa);
    partida->Baja(sa);
    partida->Baja({});
    *vivo = false;  // b's subscriber is gone
    partida->Reiniciar();
    EXPECT_EQ(a, std::vector<std::string>{"Reiniciada"});
    EXPECT_EQ(b, std::vector<std::string>{"Reiniciada"});
    EXPECT_FALSE(partida->Suscrita(sa));

    const juego::Suscripcion sc = Oir(c);  // takes a freed place
    EXPECT_EQ(sc.ranura, sa.ranura);
    EXPECT_NE(sc.generacion, sa.generacion);
    partida->Baja(sa);
    partida->Reiniciar();
    EXPECT_TRUE(partida->Suscrita(sc));
    EXPECT_EQ(c, std::vector<std::string>{"Reiniciada"});
}

// A subscriber may end its own subscription as it hears, and what it makes happen then is told
// to everyone after the event it heard.
TEST_F(DiarioTest, ASubscriberThatActsAsItHearsKeepsTheOrder) {
    std::vector<std::string> oido;
    juego::Suscripcion propia;
    propia = partida->Suscribir([&](const Evento& e) {
        if (e.que == Suceso::Sacada) {
            partida->Baja(propia);
            partida->Reiniciar();  // a restart pressed as the ball lands
        }
    });
    Oir(oido);
    Jugar(*partida, 2, {1});
    EXPECT_EQ(oido, (std::vector<std::string>{"Vertida 2", "MezclaEmpieza", "Sacada 1 1", "Reiniciada"}));
    EXPECT_FALSE(partida->Suscrita(propia));
}

}  // namespace
