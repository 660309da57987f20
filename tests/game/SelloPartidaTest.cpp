// The seal's badge on the HUD, built by its own builder: hidden until the drum is filled, then the
// fingerprint, whole after a tap, and the seed once the game is over.
#include "control/SelloPartida.h"

#include <gtest/gtest.h>

#include <string>

#include "game/Partida.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphic.h"
#include "scenes/Building.h"
#include "scenes/SealBadge.h"
#include "state/Keys.h"
#include "state/Registry.h"
#include "support/TestEngine.h"

namespace {

// A real Partida is taken through filling, closing and drawing with only two balls, so that every
// state of the badge is reached in one run. A frame passes after each change before the badge is
// read.
TEST(SelloPartida, HiddenUntilTheFirstBallThenTheFingerprintWholeOnATapAndTheSeedAtTheEnd) {
    testing_support::TestEngine t;
    SelloPartida* badge = nullptr;
    eng::Scene& s = t.Load([&](eng::Scene& sc) {
        badge = &scenes::hud::BuildSealBadge(sc, scenes::building::ScreenCanvas(sc, "hud", 0));
    });
    juego::Partida& partida = reg::ModeloDe<juego::Partida>(s);
    ASSERT_EQ(badge->partida, &partida);
    partida.Nueva(100);
    partida.PonerBolas(2);
    for (int n = 1; n <= 2; ++n) {
        keys::SetInt(t.store(), keys::NumerosBombo, n, 1);
        partida.Vertida();
    }
    t.Frames(1);
    EXPECT_FALSE(badge->panelSello->activeSelf()) << "nothing is sealed while the drum fills";
    partida.Llena(2, 0);
    t.Frames(1);
    const std::string sello = partida.sello();
    ASSERT_EQ(sello.size(), 64u);
    EXPECT_TRUE(badge->panelSello->activeSelf()) << "shown as the drum closes, before any draw";
    // Only the first 16 of the 64 digits are shown, in fours over two lines: a seal starting
    // 0123456789abcdef reads "0123 4567" above "89ab cdef".
    EXPECT_EQ(badge->texSello->text, sello.substr(0, 4) + " " + sello.substr(4, 4) + "\n" +
                                         sello.substr(8, 4) + " " + sello.substr(12, 4));
    EXPECT_FALSE(badge->panelEntero->activeSelf());
    badge->BtnSello();
    t.Frames(1);
    EXPECT_TRUE(badge->panelEntero->activeSelf());
    // Spaces and line breaks are stripped, so the panel may wrap the seal differently, but a lost
    // or reordered digit still fails.
    std::string entero = badge->texEntero->text;
    std::erase(entero, ' ');
    std::erase(entero, '\n');
    EXPECT_EQ(entero, sello);
    // Taps toggle the panel. This one closes it, so that the tap after the last draw opens it
    // again.
    badge->BtnSello();

    // Both balls of the two are drawn, which ends the game and opens the seed.
    ASSERT_TRUE(partida.Sacar(2));
    ASSERT_TRUE(partida.Sacar(1));
    t.Frames(1);
    EXPECT_NE(badge->fondoSello->color, eng::Color(0, 0, 0, 0.6f)) << "the badge tells the seed is open";
    badge->BtnSello();
    t.Frames(1);
    std::string mostrado = badge->texEntero->text;
    std::erase(mostrado, ' ');
    std::erase(mostrado, '\n');
    EXPECT_EQ(mostrado, sello + juego::Hex(partida.semillaJuego())) << "the seed under the commitment";
    badge->BtnSello();
    t.Frames(1);
    EXPECT_FALSE(badge->panelEntero->activeSelf()) << "a tap puts it away";
}

}  // namespace
