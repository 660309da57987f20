#pragma once
// A game's model on a real store of its own, and a game played on it up to a point.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/Partida.h"
#include "platform/store/Store.h"
#include "support/TestEngine.h"

namespace game_test {

class ConPartida : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        store = eng::Store::Open(dir.File("store.db"), &error);
        ASSERT_TRUE(store) << error;
        partida = std::make_unique<juego::Partida>(*store);
    }
    // A new game of balls 1 to `bolas` poured into the drum, its first ball past the nozzle and
    // `orden` drawn.
    static void Jugar(juego::Partida& p, int bolas, const std::vector<int>& orden = {}) {
        p.Nueva(100);
        p.PonerBolas(bolas);
        for (int n = 1; n <= bolas; ++n) {
            p.EnBombo(n);
            p.Vertida();
        }
        p.Llena(bolas, 7);
        p.Empezada();
        for (int n : orden) p.Sacar(n);
    }

    testing_support::TempDir dir;
    std::unique_ptr<eng::Store> store;
    std::unique_ptr<juego::Partida> partida;
};

}  // namespace game_test
