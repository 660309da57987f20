/*
 * Runs the draw components together under physics, where each wait is for the state that lets the
 * next stage begin, so the order of the waits is the order of the draw. The listener volume is the
 * parameter: the same path must complete with sound and muted.
 */
#include <gtest/gtest.h>

#include "draw/DrawRig.h"

namespace draw_test {
namespace {

// One whole draw under physics: start, three paddle passes, the drum stops, a falling ball is
// caught, carried and dropped through the nozzle into the bowl, recorded, lifted and put on show.
class DrawCycle : public DrawTest, public ::testing::WithParamInterface<float> {};

TEST_P(DrawCycle, OneBallFromTheStartButtonToTheStand) {
    const float listener = GetParam();
    audio().SetListenerVolume(listener);
    Load();
    te.Frames(1);
    rig.vueltas->BtnIniciaBombo();
    Until([&] { return rig.bombo->sacaBolas->enabled(); }, 6);
    EXPECT_FALSE(rig.bombo->bomboOn);
    // Nozzle and bowl take turns: the bowl stays disabled until the nozzle has let the ball
    // through and is itself disabled.
    EXPECT_TRUE(rig.vueltas->tobera->enabled());
    EXPECT_FALSE(rig.vueltas->cuenco->enabled());

    eng::Object& bola = rig.Ball(te.scene(), 17, Rig::kSaca + eng::Vec3{0.2f, 1.0f, 0});
    Until([&] { return rig.saca->bolaMueve; }, 1);
    EXPECT_EQ(bola.parent(), nullptr);
    Until([&] { return !rig.vueltas->tobera->enabled(); }, 2);
    EXPECT_TRUE(rig.vueltas->cuenco->enabled());
    EXPECT_EQ(rig.bombo->espera, 2);
    EXPECT_EQ(keys::GetInt(te.store(), keys::GuardarPartida), 1);

    Until([&] { return keys::GetInt(te.store(), keys::NumerosBombo, "17") == 2; }, 2);
    EXPECT_EQ(keys::GetText(te.store(), keys::UltimaPosi), "17");
    EXPECT_FALSE(rig.cuenco->contactoOn);
    Until([&] { return rig.cuenco->rotaTarget2; }, 3);
    EXPECT_EQ(rig.cuenco->moveBola2, &bola.transform());
    EXPECT_LT(eng::Distance(bola.transform().position(), Rig::kStand), 1e-5f);
    // The camera's flight back, state 4, returns to 0 on arrival and may or may not have finished
    // by now.
    EXPECT_TRUE(rig.camara->mueveCamara == 4 || rig.camara->mueveCamara == 0);

    if (listener > 0) {
        EXPECT_EQ(Plays("fx/bombo").size(), 1u);
        EXPECT_EQ(Plays("fx/tobera").size(), 1u);
        // The bowl sounds at every touch and physics decides the bounces, so only a minimum is
        // fixed.
        EXPECT_GE(Plays("fx/bola").size(), 1u);
        EXPECT_EQ(Plays("fx/lanzar").size(), 1u);
    } else {
        EXPECT_TRUE(audio().plays().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Listener, DrawCycle, ::testing::Values(1.0f, 0.0f));

}  // namespace
}  // namespace draw_test
