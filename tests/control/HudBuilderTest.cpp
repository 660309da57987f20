// The HUD as the game builds it: each control reaches its operation.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "control/HudRig.h"
#include "draw/Speed.h"
#include "draw/TipoBombo.h"
#include "platform/system/Opener.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "scenes/Drum.h"

namespace control_test {
namespace {

// Presses the controls of the built HUD by their path and checks that the component behind each
// one changes. Start builds the HUD on the rig, Listo makes a draw possible, and Pulsar reports
// whether the press landed. The table is one continuous session, in which a row starts from the
// state the rows before it left. A second test hands the builder a drum's pieces and checks that
// they reach the model switch.
TEST_F(HudTest, EveryControlReachesItsOperation) {
    // Provided before Start, so a press on the app button is noted down and no browser opens.
    te.engine().Provide(eng::Opener::MakeRecording());
    Start();
    Listo(10);
    ASSERT_TRUE(hud->canvaUI->enabled());
    EXPECT_FALSE(Pulsar("ajustes/btnSpeed")) << "the closed settings panel lies off screen";

    ASSERT_TRUE(Pulsar("btnAjustes"));
    EXPECT_TRUE(hud->panelAjuste->GetBool("ajuste"));
    // Until the panel has slid in, its controls are still out of reach and the presses would miss.
    te.RunFor(0.4);  // it slides in

    const struct {
        const char* control;
        // Called once before and once after the press, so it must read the live value and not hold
        // a copy.
        std::function<std::string()> read;
        const char* before;
        const char* after;
    } cases[] = {
        {"ajustes/btnSpeed", [&] { return std::to_string(links.speed->posiToque); }, "1", "2"},
        {"ajustes/btnBombo", [&] { return std::to_string(links.tipoBombo->counBombo); }, "0", "1"},
        {"ajustes/btnNumeroVueltas", [&] { return rig.vueltas->texNvueltas->text; }, "1", "2"},
        {"ajustes/btnInfinito", [&] { return std::to_string(rig.bombo->preInfinito); }, "0", "1"},
        {"ajustes/btnLimite", [&] { return hud->texNuLimite->text; }, "OFF", "00"},
        {"ajustes/btnLimiteDece", [&] { return hud->texNuLimite->text; }, "00", "10"},
        {"ajustes/btnLimiteUni", [&] { return hud->texNuLimiteSalir->text; }, "10", "11"},
        {"btnLimiteSalir", [&] { return hud->texNuLimiteSalir->text; }, "11", "OFF"},
        {"ajustes/btnNewApp",
         [&] { return std::to_string(te.engine().Service<eng::Opener>()->opened().size()); }, "0", "1"},
        {"btnReinicio", [&] { return std::to_string(Mostrado("panelrepetir")); }, "0", "1"},
        {"btnCerrar", [&] { return std::to_string(Mostrado("panelrepetir")); }, "1", "1"},
        {"btnAuto", [&] { return std::to_string(hud->btnAutoOn); }, "0", "1"},
    };
    // The order matters. The digits act only once btnLimite has turned the limit on, going from
    // "00" to "10" to "11". btnCerrar leaves the restart panel open because no game is saved.
    // btnAuto comes last because it starts a draw and closes the settings.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        EXPECT_EQ(c.read(), c.before);
        EXPECT_TRUE(Pulsar(c.control));
        EXPECT_EQ(c.read(), c.after);
    }
    const std::string abierta = te.engine().Service<eng::Opener>()->opened().at(0);
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(abierta.rfind("http", 0), 0u) << abierta;
    // The controls set what they show.
    EXPECT_EQ(rig.bombo->btnInfinito->color, eng::Color::Green());
    EXPECT_EQ(links.tipoBombo->btnImg->sprite, links.tipoBombo->imgBtnReja);
    EXPECT_EQ(hud->imgBtnLimite->color, eng::Color::Red());
    EXPECT_EQ(rig.camara->scrSpeed, links.speed);

    // Automatic mode started a draw and closed the panel; in the bowl view only its off switch shows.
    te.RunFor(0.25);
    EXPECT_GT(Tiradas(), 0u);
    EXPECT_TRUE(rig.bombo->bomboOn);
    EXPECT_FALSE(hud->panelAjuste->GetBool("ajuste"));
    // The first row moved the speed from 1 to 2, and closing the panel puts that speed in force;
    // untouched, it would be 1.5.
    EXPECT_FLOAT_EQ(te.engine().timeScale(), 2);
    hud->DesActivarCanvas();
    // The display is hidden now, so its buttons must not take a press, while btnAuto1 still has
    // to.
    EXPECT_FALSE(Pulsar("btnAjustes"));
    ASSERT_TRUE(Pulsar("btnAuto1"));
    EXPECT_FALSE(hud->btnAutoOn);
    EXPECT_FALSE(hud->canvaUI->enabled());  // the display comes back with the camera
}

TEST_F(HudTest, TheDrumModelButtonSwitchesTheDrumsPieces) {
    scenes::DrumParts d;
    te.Load([&](eng::Scene& s) {
        d.looks.reja = &s.Create("reja");
        d.looks.cristal = &s.Create("cristal");
        d.looks.brasil = &s.Create("brasil");
        // Set before Build, which reads the pieces through this pointer. The parts live in the
        // test body, so they outlast the scene's use of them here.
        links.drum = &d;
        Build(s);
    });
    te.Frames(1);
    EXPECT_EQ(links.tipoBombo->looks.reja, d.looks.reja);
    EXPECT_EQ(links.tipoBombo->looks.cristal, d.looks.cristal);
    EXPECT_EQ(links.tipoBombo->looks.brasil, d.looks.brasil);
    te.RunFor(0.6);
    // No button was pressed: the start alone must leave cristal as the one active piece of the
    // three.
    EXPECT_TRUE(d.looks.cristal->activeSelf());
    EXPECT_FALSE(d.looks.reja->activeSelf());
    EXPECT_FALSE(d.looks.brasil->activeSelf());
}

}  // namespace
}  // namespace control_test
