// Every ball type and look chosen after every way of choosing a set, each started on the real game
// scene under physics: the filling ends with the set's own balls and the HUD takes over, or the
// start is refused when no set is left to start.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ballset/DestruirBolas.h"
#include "ballset/PanelBolas.h"
#include "control/CanvasUI.h"
#include "control/Tablero.h"
#include "game/Partida.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "state/Keys.h"
#include "support/GameScene.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TestEngine;

constexpr int kLetras = 27;

struct Eleccion {
    const char* name;
    std::function<void(PanelBolas&, DestruirBolas&)> act;
    int count;
    bool keypad;  // the set is a range typed on the keypad, whose enter starts it
};

void PrintTo(const Eleccion& e, std::ostream* os) {
    *os << e.name;
}

struct Aspecto {
    const char* name;
    std::vector<void (Tablero::*)()> looks;  // pressed in this order
    bool letters;                            // a lettered set is chosen at the end
    bool viaLetters;                         // the letters were chosen on the way
};

const std::vector<Aspecto> kAspectos = {
    {"plain", {&Tablero::BolasColores}, false, false},
    {"letters", {&Tablero::BolasABC}, true, false},
    {"cards", {&Tablero::BolasCartas}, false, false},
    {"wood", {&Tablero::BolasMadera}, false, false},
    {"custom", {&Tablero::BolasCuston}, false, false},
    {"letters, custom", {&Tablero::BolasABC, &Tablero::BolasCuston}, true, true},
    {"letters, wood", {&Tablero::BolasABC, &Tablero::BolasMadera}, true, true},
    {"letters, plain", {&Tablero::BolasABC, &Tablero::BolasColores}, false, true},
    {"letters, cards", {&Tablero::BolasABC, &Tablero::BolasCartas}, false, true},
    {"letters twice, plain", {&Tablero::BolasABC, &Tablero::BolasABC, &Tablero::BolasColores}, false, true},
};

class TipoYSeleccion : public ::testing::TestWithParam<Eleccion> {
protected:
    // A fresh store and scene, the set chosen, the looks pressed, then started as a player does.
    void Jugar(const Aspecto& a) {
        TestEngine t{5};
        eng::Scene& scene = testing_support::LoadJuego(t.engine(), 2);
        auto* panel = &testing_support::Component<PanelBolas>(scene);
        DestruirBolas& keypad = testing_support::Component<DestruirBolas>(scene);
        Tablero& tablero = testing_support::Component<Tablero>(scene);
        CanvasUI& ui = testing_support::Component<CanvasUI>(scene);
        const Eleccion& e = GetParam();
        e.act(*panel, keypad);
        for (auto look : a.looks) (tablero.*look)();
        t.Frames(2);

        // Letters chosen on the way drop a typed range with the keypad: nothing is left to start.
        const int esperadas = a.letters ? kLetras : e.keypad && a.viaLetters ? 0 : e.count;
        const bool teclado = keypad.aniTeclado->GetBool("teclado");
        // A typed range is counted on the keypad's enter.
        EXPECT_EQ(panel->numeroBolas, teclado ? 0 : esperadas);
        EXPECT_EQ(panel->texTotalBolas->text, esperadas > 0 ? std::to_string(esperadas) : "");
        EXPECT_EQ(teclado, e.keypad && !a.viaLetters && !a.letters);
        for (int press = 0; press < 2; ++press) {
            if (teclado)
                keypad.SacarTeclado();
            else
                panel->Comenzar();
            if (press == 0 && esperadas > 0) {
                ASSERT_TRUE(t.RunUntil([&] { return keys::GetInt(t.store(), keys::Publicidad) == 2; }, 1));
            }
        }
        if (esperadas == 0) {
            EXPECT_EQ(keys::GetInt(t.store(), keys::Publicidad), 0) << "refused before the advert";
            EXPECT_TRUE(panel->canvasBolas->activeSelf());
            return;
        }
        // Filled: the drum closed, the tubes and the balls left in them gone, the HUD on.
        ASSERT_TRUE(t.RunUntil([&] { return !panel->tubos->activeSelf(); }, 60))
            << panel->numeroBolasSalen << " of " << panel->numeroBolas << " counted";
        EXPECT_TRUE(panel->canvasUI->enabled());
        EXPECT_EQ(panel->numeroBolasSalen, esperadas);
        EXPECT_EQ(ui.cuentaBolasFin, esperadas);
        EXPECT_EQ(static_cast<int>(t.scene().FindAllWithTag("bola").size()), esperadas);
        EXPECT_EQ(keys::GetInt(t.store(), keys::TipoBolas), static_cast<int>(tablero.tipoBola()));
    }
};

TEST_P(TipoYSeleccion, EveryLookStartsItsOwnSet) {
    for (const Aspecto& a : kAspectos) {
        SCOPED_TRACE(a.name);
        Jugar(a);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Elecciones, TipoYSeleccion,
    ::testing::Values(Eleccion{"p75", [](PanelBolas& p, DestruirBolas&) { p.Bolas75(); }, 75, false},
                      Eleccion{"p90", [](PanelBolas& p, DestruirBolas&) { p.Bolas90(); }, 90, false},
                      Eleccion{"p100", [](PanelBolas& p, DestruirBolas&) { p.Todas(); }, 100, false},
                      Eleccion{"tubes",
                               [](PanelBolas& p, DestruirBolas&) {
                                   p.BtnSelecTubo(2);
                                   p.BtnSelecTubo(5);
                               },
                               20, false},
                      Eleccion{"keypad",
                               [](PanelBolas&, DestruirBolas& d) {
                                   d.SacarTeclado();
                                   d.Desde();
                                   for (const char* k : {"1", "0"}) d.Teclado(k);
                                   d.Hasta();
                                   for (const char* k : {"3", "0"}) d.Teclado(k);
                               },
                               21, true}),
    [](const ::testing::TestParamInfo<Eleccion>& i) { return std::string(i.param.name); });

}  // namespace
