#include <gtest/gtest.h>

#include <string>

#include "control/HudRig.h"
#include "draw/Speed.h"
#include "game/Partida.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"

namespace control_test {
namespace {

using draw_test::YawBetween;

TEST_F(HudTest, StartsWithTheLimitOffTheCountHiddenAndNoDrawPossibleYet) {
    keys::SetInt(te.store(), keys::GuardarPartida, 1);
    keys::SetInt(te.store(), keys::BtnLimite, 1);
    keys::SetInt(te.store(), keys::SaveLimiteBolas, 7);
    Start();
    // Every launch begins with the limit off, whatever the last run chose.
    EXPECT_EQ(keys::GetInt(te.store(), keys::BtnLimite), 0);
    EXPECT_EQ(keys::GetInt(te.store(), keys::SaveLimiteBolas), 100);
    for (eng::Text* t : {hud->texNuLimite, hud->texNuLimiteSalir}) {
        EXPECT_EQ(t->text, "OFF");
        EXPECT_EQ(t->color, eng::Color::Red());
    }
    EXPECT_EQ(hud->imgBtnLimite->color, eng::Color::Red());
    EXPECT_EQ(hud->imgBtnLimiteSalir->color, eng::Color::Red());
    EXPECT_EQ(hud->cuentaBolasFin, 1);
    EXPECT_EQ(Cuenta(), "0");
    EXPECT_FALSE(Mostrado("texBolas3d"));
    EXPECT_FALSE(Mostrado("btnGoo"));
    EXPECT_FALSE(Mostrado("texFinJuego"));
    EXPECT_FALSE(Mostrado("luzUltima"));
    EXPECT_FALSE(hud->canvaUI->enabled());
    // A first run stores speed 1, which the HUD offsets.
    EXPECT_FLOAT_EQ(te.engine().timeScale(), 1.5f);
    EXPECT_FLOAT_EQ(hud->speed, 0.6f);
    EXPECT_TRUE(Plays("fx/fin").empty());

    // Nor does a relaunch keep it.
    hud->BtnLImiteDeBolas();
    hud->BtnLimiteUni(1);
    EXPECT_EQ(keys::GetInt(te.store(), keys::SaveLimiteBolas), 1);
    te.Reopen();
    ProvideAudio();
    Start();
    EXPECT_EQ(keys::GetInt(te.store(), keys::BtnLimite), 0);
    EXPECT_EQ(keys::GetInt(te.store(), keys::SaveLimiteBolas), 100);
    EXPECT_EQ(hud->texNuLimite->text, "OFF");
}

TEST_F(HudTest, TheCountHolderTurnsTwentyDegreesPerRealSecondAtSpeedsZeroAndTwo) {
    // Eighteen at speed 1: the offset factor 0.6 does not fully undo the time scale 1.5.
    const struct {
        int saveSpeed;
        float degrees;
    } cases[] = {{0, 20}, {1, 18}, {2, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saveSpeed);
        keys::SetInt(te.store(), keys::SaveSpeedInicio, 1);
        keys::SetInt(te.store(), keys::SaveSpeed, c.saveSpeed);
        Start();
        const eng::Quat before = hud->texBolas3d->transform().rotation();
        te.Frames(60);  // one real second
        EXPECT_NEAR(YawBetween(before, hud->texBolas3d->transform().rotation()), c.degrees, 0.05f);
    }
}

TEST_F(HudTest, StartingWithTheSettingsPanelOpenDrawsAndClosesItRestoringTheSpeed) {
    Start();
    Listo(10);
    EXPECT_TRUE(Mostrado("btnGoo"));
    hud->BtnAjustes();
    EXPECT_TRUE(hud->panelAjuste->GetBool("ajuste"));
    EXPECT_FLOAT_EQ(te.engine().timeScale(), 1);
    te.RunFor(0.35);
    EXPECT_TRUE(Mostrado("btnAuto"));
    EXPECT_TRUE(Mostrado("btnGoo"));

    hud->BtnComienza();
    EXPECT_EQ(Tiradas(), 1u);
    EXPECT_TRUE(rig.bombo->bomboOn);
    EXPECT_FALSE(hud->panelAjuste->GetBool("ajuste"));
    EXPECT_FLOAT_EQ(te.engine().timeScale(), 1.5f);
    EXPECT_FALSE(Mostrado("btnGoo"));
    EXPECT_FALSE(Mostrado("btnAuto"));
    EXPECT_FALSE(hud->btnAjusteOn);
    // During the draw the settings button does nothing.
    hud->BtnAjustes();
    EXPECT_FALSE(hud->panelAjuste->GetBool("ajuste"));
    // The display comes back with the automatic-mode button, not only after the settings open.
    hud->ActivarBtnGoo();
    EXPECT_TRUE(Mostrado("btnGoo"));
    EXPECT_TRUE(Mostrado("btnAuto"));
    EXPECT_FALSE(Mostrado("btnAuto1"));
}

TEST_F(HudTest, ClosingTheSettingsPanelInAutomaticModeStartsTheNextDraw) {
    Start();
    Listo(10);
    hud->btnAutoOn = true;
    hud->BtnAjustes();
    EXPECT_FALSE(rig.bombo->bomboOn);
    EXPECT_EQ(Tiradas(), 0u);
    te.RunFor(1);
    EXPECT_EQ(Tiradas(), 0u);  // nothing draws while the panel is open
    hud->BtnAjustes();
    EXPECT_FALSE(hud->panelAjuste->GetBool("ajuste"));
    EXPECT_EQ(Tiradas(), 1u);
    EXPECT_TRUE(rig.bombo->bomboOn);
    EXPECT_FLOAT_EQ(te.engine().timeScale(), 1.5f);
}

TEST_F(HudTest, WithALimitOfFiveTheGamePausesAfterEveryFifthBall) {
    Start();
    hud->BtnLImiteDeBolas();
    for (int i = 0; i < 5; ++i) hud->BtnLimiteUni(1);
    Listo(12);
    EXPECT_EQ(Cuenta(), "0/5");

    // The first stretch in automatic mode: each ball on its stand starts the next draw.
    hud->BtnAutoOnOff();
    te.RunFor(0.25);
    EXPECT_EQ(Tiradas(), 1u);
    for (int n = 1; n <= 5; ++n) {
        Sacar(n);
        EXPECT_EQ(Cuenta(), std::to_string(n) + "/" + std::to_string(5 - n));
    }
    // The fifth ball switched automatic mode off and started no draw.
    EXPECT_FALSE(hud->btnAutoOn);
    EXPECT_EQ(Tiradas(), 5u);
    te.RunFor(1.05);
    EXPECT_EQ(Cuenta(), "5/5");
    EXPECT_EQ(hud->cuentaBolaLimite, 5);
    EXPECT_TRUE(hud->btnAjusteOn);
    EXPECT_FALSE(Mostrado("texFinJuego"));
    EXPECT_TRUE(rig.cuenco->moverOn2);  // the ball on show leaves for the board

    // A start press goes on; the next pause comes five balls later.
    for (int n = 6; n <= 10; ++n) {
        hud->BtnComienza();
        Sacar(n);
    }
    EXPECT_EQ(Tiradas(), 10u);
    te.RunFor(1.05);
    EXPECT_EQ(Cuenta(), "10/5");
    EXPECT_EQ(hud->cuentaBolaLimite, 5);
    EXPECT_FALSE(Mostrado("texFinJuego"));
    EXPECT_EQ(keys::GetInt(te.store(), keys::BolasAnSalido), 10);
    EXPECT_EQ(keys::GetInt(te.store(), keys::BolasParaterminar), 2);
}

TEST_F(HudTest, ALimitOfZeroNeverPauses) {
    Start();
    hud->BtnLImiteDeBolas();
    for (int i = 0; i < 10; ++i) hud->BtnLimiteUni(1);
    EXPECT_EQ(hud->texNuLimite->text, "00");
    EXPECT_EQ(keys::GetInt(te.store(), keys::SaveLimiteBolas), 0);
    Listo(5);
    for (int n = 1; n <= 3; ++n) {
        hud->BtnComienza();
        Sacar(n);
        te.RunFor(1.1);
        // A pause would have reloaded the countdown to 0.
        EXPECT_EQ(hud->cuentaBolaLimite, -n);
    }
    EXPECT_EQ(Cuenta(), "3/-3");
}

TEST_F(HudTest, TheEndSignShowsOneSecondAfterTheLastBallReachesItsStand) {
    keys::SetFloat(te.store(), keys::saveAudioFx, kFx);
    Start();
    rig.bombo->BomboInfinito();  // endless spinning chosen: the end switches it off
    Listo(2);
    hud->BtnAutoOnOff();
    te.RunFor(0.25);
    Sacar(1);
    Sacar(2);
    EXPECT_EQ(hud->cuentaBolasFin, 0);
    EXPECT_EQ(Cuenta(), "2");
    te.RunFor(0.95);
    EXPECT_FALSE(Mostrado("texFinJuego"));
    EXPECT_TRUE(Plays("fx/fin").empty());
    Until([&] { return Mostrado("texFinJuego"); }, 0.1);

    ASSERT_EQ(Plays("fx/fin").size(), 1u);
    EXPECT_FLOAT_EQ(Plays("fx/fin")[0].volume, kFx);
    EXPECT_FALSE(hud->btnAutoOn);
    EXPECT_FALSE(rig.bombo->preInfinito);
    EXPECT_TRUE(rig.cuenco->moverOn2);
    // The last ball on its stand still asked for a draw, which found no ball left.
    EXPECT_EQ(Tiradas(), 2u);
    hud->BtnComienza();
    EXPECT_EQ(Tiradas(), 2u);
    EXPECT_TRUE(Mostrado("btnGoo"));
}

TEST_F(HudTest, ARestartInAutomaticModeLeavesItOffAndTheHudAtTheMenu) {
    Start();
    Listo(10);
    hud->BtnAutoOnOff();
    te.RunFor(0.25);
    Sacar(1);
    hud->PosiAroLuz();
    EXPECT_TRUE(Mostrado("luzUltima"));
    EXPECT_LT(
        eng::Distance(hud->luzUltima->transform().position(), te.scene().Find("T1")->transform().position()),
        1e-4f);
    rig.tablero->DesactivarLuces("2");

    // The restart panel: its close button acts only while a game is saved.
    hud->BtnReinicio();
    EXPECT_TRUE(hud->BtnReset->GetBool("btnReset"));
    EXPECT_TRUE(Mostrado("panelrepetir"));
    hud->CerrarReinicioJuego();
    EXPECT_TRUE(Mostrado("panelrepetir"));

    keys::SetInt(te.store(), keys::Publicidad, 0);
    hud->ReinicioJuego1();
    EXPECT_FALSE(hud->btnAutoOn);
    EXPECT_EQ(hud->btnAuto->Get<eng::Image>()->color, eng::Color::Red());
    EXPECT_FALSE(Mostrado("panelrepetir"));
    EXPECT_FALSE(hud->BtnReset->GetBool("btnReset"));
    EXPECT_FALSE(hud->canvaUI->enabled());
    EXPECT_FALSE(Mostrado("btnGoo"));
    EXPECT_FALSE(Mostrado("luzUltima"));
    EXPECT_FALSE(Mostrado("texBolas3d"));
    EXPECT_EQ(hud->cuentaBolas, 0);
    EXPECT_EQ(hud->cuentaBolasFin, 1);
    EXPECT_EQ(Cuenta(), "0");
    EXPECT_EQ(rig.camara->mueveCamara, 5);
    EXPECT_EQ(keys::GetInt(te.store(), keys::Publicidad), 3);

    te.RunFor(0.35);
    EXPECT_TRUE(te.scene().FindAllWithTag("bola").empty());
    EXPECT_TRUE(Mostrado("T2/luces"));
    EXPECT_FALSE(te.scene().Find("T1/imgF/foto")->Get<eng::Image>()->enabled());
    // Switching automatic mode off did not bring the HUD back at the menu.
    EXPECT_FALSE(hud->canvaUI->enabled());
    EXPECT_FALSE(Mostrado("btnGoo"));

    // With a saved game the close button shuts the panel.
    hud->BtnReinicio();
    keys::SetInt(te.store(), keys::GuardarPartida, 1);
    hud->CerrarReinicioJuego();
    EXPECT_FALSE(Mostrado("panelrepetir"));
    EXPECT_FALSE(hud->BtnReset->GetBool("btnReset"));
}

// The limit switch and its digits.
TEST_F(HudTest, TheLimitSwitchAndDigits) {
    Start();
    Listo(20);
    hud->BtnComienza();
    Sacar(1);

    // Digits do nothing while the limit is off.
    hud->BtnLimiteDece(1);
    hud->BtnLimiteUni(1);
    EXPECT_EQ(hud->texNuLimite->text, "OFF");
    EXPECT_EQ(hud->dece, 0);
    EXPECT_EQ(keys::GetInt(te.store(), keys::SaveLimiteBolas), 100);

    hud->BtnLImiteDeBolas();
    EXPECT_EQ(keys::GetInt(te.store(), keys::BtnLimite), 1);
    EXPECT_EQ(keys::GetInt(te.store(), keys::SaveLimiteBolas), 100);
    EXPECT_EQ(hud->cuentaBolaLimite, 100);
    for (eng::Text* t : {hud->texNuLimite, hud->texNuLimiteSalir}) {
        EXPECT_EQ(t->text, "00");
        EXPECT_EQ(t->color, eng::Color::White());
    }
    EXPECT_EQ(hud->imgBtnLimite->color, eng::Color::Green());
    EXPECT_EQ(hud->imgBtnLimiteSalir->color, eng::Color::Green());
    EXPECT_EQ(Cuenta(), "1");  // armed: no value in force yet

    // Each digit wraps from 9 to 0; the value counts from the ball drawn last.
    const struct {
        bool decenas;
        int pulsaciones;
        const char* texto;
        int valor;
    } cases[] = {
        {true, 9, "90", 90}, {true, 1, "00", 0},  {false, 9, "09", 9},
        {false, 1, "00", 0}, {true, 3, "30", 30}, {false, 7, "37", 37},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texto);
        for (int i = 0; i < c.pulsaciones; ++i) c.decenas ? hud->BtnLimiteDece(1) : hud->BtnLimiteUni(1);
        EXPECT_EQ(hud->texNuLimite->text, c.texto);
        EXPECT_EQ(hud->texNuLimiteSalir->text, c.texto);
        EXPECT_EQ(keys::GetInt(te.store(), keys::SaveLimiteBolas), c.valor);
        EXPECT_EQ(hud->cuentaBolaLimite, c.valor);
        EXPECT_EQ(Cuenta(), "1/" + std::to_string(c.valor));
    }

    // Off in the middle of a game: the plain count, and no pause at the old value.
    hud->BtnLImiteDeBolas();
    EXPECT_EQ(keys::GetInt(te.store(), keys::BtnLimite), 0);
    EXPECT_EQ(keys::GetInt(te.store(), keys::SaveLimiteBolas), 100);
    EXPECT_EQ(hud->texNuLimite->text, "OFF");
    EXPECT_EQ(hud->texNuLimiteSalir->color, eng::Color::Red());
    EXPECT_EQ(hud->imgBtnLimite->color, eng::Color::Red());
    EXPECT_EQ(Cuenta(), "1");
    hud->BtnComienza();
    Sacar(2);
    te.RunFor(1.1);
    EXPECT_EQ(Cuenta(), "2");
    EXPECT_EQ(hud->cuentaBolaLimite, 37);
}

}  // namespace
}  // namespace control_test
