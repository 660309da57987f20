/*
 * Drops balls through the drum's nozzle and checks the hand-over to the bowl, or that none
 * happens. A test opens the nozzle by enabling its trigger, lets a ball fall, then reads the
 * trigger, the bowl, the drum's espera, the stored game flag, the sounds and the camera. The
 * trigger is off after SetUp, so a test that leaves it alone has the closed nozzle.
 */
#include <gtest/gtest.h>

#include "draw/DrawRig.h"

namespace draw_test {
namespace {

class ToberaBolaTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        Load();
        te.Frames(1);
    }
    // Drops a ball through the nozzle and runs until it is below it; the time it got there.
    double Dejar(int numero) {
        eng::Object& b = rig.Ball(te.scene(), numero, Rig::kTobera + eng::Vec3{0, 0.5f, 0});
        double entrada = -1;
        te.RunUntil(
            [&] {
                // True once the ball's underside is less than 0.15 above the nozzle; the test on
                // entrada keeps the first such time. A ball that does not get there within the 2 s
                // gives -1.
                if (entrada < 0 && b.transform().position().y < Rig::kTobera.y + 0.15f + Rig::kBallRadius)
                    entrada = te.engine().time().time;
                return b.transform().position().y < Rig::kTobera.y - 0.4f;
            },
            2);
        return entrada;
    }
    eng::BoxCollider* Trigger() { return rig.tobera->object().Get<eng::BoxCollider>(); }
};

TEST_F(ToberaBolaTest, ABallThroughTheOpenNozzleHandsOverToTheBowl) {
    Trigger()->SetEnabled(true);
    rig.bombo->espera = 1;
    const double entrada = Dejar(17);
    EXPECT_FALSE(Trigger()->enabled());
    EXPECT_TRUE(rig.tobera->cuenco->enabled());
    EXPECT_EQ(rig.bombo->espera, 2);
    EXPECT_EQ(keys::GetInt(te.store(), keys::GuardarPartida), 1);
    auto sonido = Plays("fx/tobera");
    ASSERT_EQ(sonido.size(), 1u);
    EXPECT_FLOAT_EQ(sonido[0].volume, kFx);
    EXPECT_EQ(sonido[0].source, "ToberaBola");
    // With no ball on show the bowl only sends the camera there, 0.3 s later.
    Until([&] { return rig.camara->mueveCamara == 3; }, 0.4);
    // Part of the 0.3 s has already passed when Dejar returns, so the delay is measured from the
    // entry time it gives back.
    EXPECT_NEAR(te.engine().time().time - entrada, 0.3, 0.04);

    // The next draw's ball leaves the game in progress as it is.
    Trigger()->SetEnabled(true);
    Dejar(18);
    EXPECT_EQ(keys::GetInt(te.store(), keys::GuardarPartida), 1);
    EXPECT_EQ(Plays("fx/tobera").size(), 2u);
}

TEST_F(ToberaBolaTest, ABallInTheClosedNozzleIsNoDraw) {
    rig.bombo->espera = 1;
    Dejar(17);
    // Longer than the 0.3 s the camera waits after a hand-over, so a late move would show as well.
    te.RunFor(0.5);
    EXPECT_TRUE(audio().plays().empty());
    EXPECT_FALSE(rig.tobera->cuenco->enabled());
    EXPECT_EQ(rig.bombo->espera, 1);
    EXPECT_EQ(keys::GetInt(te.store(), keys::GuardarPartida), 0);
    EXPECT_EQ(rig.camara->mueveCamara, 0);
}

TEST_F(ToberaBolaTest, SilentWithTheListenerAtZeroButEverythingElseHappens) {
    audio().SetListenerVolume(0);
    Trigger()->SetEnabled(true);
    Dejar(17);
    // Muted, the sound is not played at all, rather than played at volume 0.
    EXPECT_TRUE(audio().plays().empty());
    EXPECT_FALSE(Trigger()->enabled());
    EXPECT_TRUE(rig.tobera->cuenco->enabled());
    EXPECT_EQ(rig.bombo->espera, 2);
    EXPECT_EQ(keys::GetInt(te.store(), keys::GuardarPartida), 1);
    Until([&] { return rig.camara->mueveCamara == 3; }, 0.4);
}

}  // namespace
}  // namespace draw_test
