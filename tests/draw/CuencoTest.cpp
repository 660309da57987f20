#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "draw/DrawRig.h"
#include "game/Partida.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace draw_test {
namespace {

class CuencoTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        // Not a first start, so the HUD's speed control keeps the stored speed (absent: normal).
        keys::SetInt(te.store(), keys::SaveSpeedInicio, 1);
    }
    void Start(bool withHud = true) {
        Load(withHud);
        te.Frames(1);
        bola = &rig.Ball(te.scene(), 17, Rig::kCuenco + eng::Vec3{0, 0.3f, 0});
        bola->Get<eng::Rigidbody>()->SetUseGravity(false);
    }
    void Toca(eng::Object& b) {
        rig.cuenco->OnCollisionEnter(eng::Collision{b.Get<eng::SphereCollider>(), &b});
    }
    // Catches `bola` and runs until it stands on show.
    void HastaElSoporte() {
        Toca(*bola);
        Until([&] { return rig.cuenco->rotaTarget2; }, 3);
    }
    float Distancia(eng::Vec3 p) { return eng::Distance(bola->transform().position(), p); }

    // Owned by the scene. A completed flight destroys the ball, so a test that goes on to another
    // draw must assign a new one first.
    eng::Object* bola = nullptr;
    static constexpr float kFrame = 1.0f / 60;
};

TEST_F(CuencoTest, ABouncingBallIsRecordedOnceAndSoundsAtEveryTouch) {
    Start();
    Toca(*bola);
    Toca(*bola);
    Toca(*bola);
    EXPECT_EQ(Plays("fx/bola").size(), 3u);
    EXPECT_FLOAT_EQ(Plays("fx/bola")[0].volume, kFx);
    EXPECT_EQ(keys::GetInt(te.store(), keys::NumerosBombo, "17"), 2);
    EXPECT_EQ(keys::GetText(te.store(), keys::UltimaPosi), "17");
    EXPECT_FALSE(rig.cuenco->contactoOn);
    EXPECT_EQ(rig.cuenco->moveBola, &bola->transform());
    EXPECT_EQ(bola->Get<eng::SphereCollider>()->material(), rig.cuenco->bolaCuenco);
    EXPECT_FLOAT_EQ(bola->Get<eng::Rigidbody>()->drag(), 1);
    EXPECT_FLOAT_EQ(bola->Get<eng::Rigidbody>()->angularDrag(), 1);

    // Another ball touching during the wait only sounds; anything else does nothing at all.
    eng::Object& otra = rig.Ball(te.scene(), 18, Rig::kCuenco + eng::Vec3{0.3f, 0.3f, 0});
    Toca(otra);
    EXPECT_EQ(Plays("fx/bola").size(), 4u);
    EXPECT_EQ(keys::GetInt(te.store(), keys::NumerosBombo, "18"), 0);
    EXPECT_EQ(keys::GetText(te.store(), keys::UltimaPosi), "17");
    rig.cuenco->OnCollisionEnter(eng::Collision{rig.palasInte->Get<eng::BoxCollider>(), rig.palasInte});
    EXPECT_EQ(Plays("fx/bola").size(), 4u);
}

// The ball's number is what it carries, not what its object is called: stored, and flown to
// its own slot, under any name.
TEST_F(CuencoTest, ABallIsTheNumberItCarriesWhateverItsName) {
    Start();
    bola->SetName("bola");
    HastaElSoporte();
    EXPECT_EQ(keys::GetInt(te.store(), keys::NumerosBombo, 17), 2);
    EXPECT_EQ(keys::DrawOrder(te.store()), std::vector<int>{17});
    EXPECT_EQ(rig.cuenco->targetTablero, &rig.slot->transform());
    rig.cuenco->BolaATablero();
    Until([&] { return !rig.cuenco->moverOn2; }, 2);
    EXPECT_TRUE(rig.cuenco->toqueAtablero) << "landed in its slot";
}

TEST_F(CuencoTest, TwoSecondsAfterTheCatchTheBallIsLiftedInTwoStages) {
    Start();
    Toca(*bola);
    te.RunFor(1.95);
    EXPECT_FALSE(rig.cuenco->moverOn);
    Until([&] { return rig.cuenco->moverOn; }, 0.1);
    EXPECT_EQ(rig.camara->mueveCamara, 4);
    EXPECT_TRUE(rig.cuenco->contactoOn);
    EXPECT_TRUE(bola->Get<eng::Rigidbody>()->isKinematic());
    EXPECT_FALSE(bola->Get<eng::SphereCollider>()->enabled());
    EXPECT_EQ(rig.cuenco->movePosi, 1);
    EXPECT_EQ(Plays("fx/lanzar").size(), 1u);

    // Stage 1: 30 units per second to the waypoint. All the way the ball turns smoothly to show
    // its number to the camera, never by more than its rate in a frame.
    float falta = Distancia(Rig::kWaypoint);
    while (rig.cuenco->movePosi == 1) {
        const eng::Quat antes = bola->transform().rotation();
        te.Frames(1);
        EXPECT_LE(eng::Angle(antes, bola->transform().rotation()), Cuenco::kGiroCara * kFrame + 0.01f);
        if (rig.cuenco->movePosi == 1) {
            EXPECT_NEAR(Distancia(Rig::kWaypoint), falta - 30 * kFrame, 1e-3f);
            falta = Distancia(Rig::kWaypoint);
        }
    }
    // Stage 2 began in the arrival frame, on the stand, with the lift's scale.
    EXPECT_EQ(bola->parent(), rig.stand);
    EXPECT_FLOAT_EQ(bola->transform().localScale().x, Cuenco::kEscalaSubida);
    EXPECT_NEAR(Distancia(Rig::kStand), 7 - 70 * kFrame, 1e-3f);
    falta = Distancia(Rig::kStand);
    while (rig.cuenco->moverOn) {
        te.Frames(1);
        if (rig.cuenco->moverOn) {
            EXPECT_NEAR(Distancia(Rig::kStand), falta - 70 * kFrame, 1e-3f);
            falta = Distancia(Rig::kStand);
        }
    }
    EXPECT_LT(Distancia(Rig::kStand), 1e-5f);
    EXPECT_TRUE(rig.cuenco->rotaTarget2);
    EXPECT_FLOAT_EQ(bola->transform().localScale().x, Cuenco::kEscalaBola);
    EXPECT_FLOAT_EQ(rig.cuenco->sumaScala, Cuenco::kEscalaBola);
    EXPECT_EQ(rig.cuenco->moveBola2, &bola->transform());
    EXPECT_EQ(rig.cuenco->targetTablero, &rig.slot->transform());

    // On show, the stand turns 50 degrees per second.
    const eng::Quat antes = rig.stand->transform().localRotation();
    te.Frames(6);
    EXPECT_NEAR(YawBetween(antes, rig.stand->transform().localRotation()), 50 * 6 * kFrame, 0.01f);
}

TEST_F(CuencoTest, PictureCardsKeepTheLiftScaleAndShrinkFaster) {
    Start();
    rig.tablero->partida->PonerTipo(juego::TipoBolas::Cartas);
    HastaElSoporte();
    EXPECT_FLOAT_EQ(bola->transform().localScale().x, Cuenco::kEscalaCartas);
    rig.cuenco->BolaATablero();
    te.Frames(1);
    EXPECT_FLOAT_EQ(rig.cuenco->sumaScala, Cuenco::kEscalaCartas - 400);
}

TEST_F(CuencoTest, TheFlightShrinksTheBallPerFrameDownToZeroAndEndsInTheSlot) {
    Start();
    HastaElSoporte();
    // Placeholder text, so that its clearing during the flight can be seen.
    rig.texNombre->text = "Diecisiete";
    // Turns the stand away from identity first; otherwise the reset checked below would pass
    // without one.
    te.Frames(3);
    rig.cuenco->BolaATablero();
    // The first of the two plays came from the lift.
    EXPECT_EQ(Plays("fx/lanzar").size(), 2u);
    EXPECT_TRUE(rig.cuenco->moverOn2);
    EXPECT_FALSE(rig.cuenco->rotaTarget2);
    EXPECT_EQ(rig.stand->transform().localRotation(), eng::Quat::Identity());
    EXPECT_FLOAT_EQ(rig.cuenco->sumaScala, Cuenco::kEscalaBola);

    // 2 units at 6 units per second: 20 frames; 50 off the scale each frame, never below zero.
    float escala = Cuenco::kEscalaBola;
    // Stops one frame short of landing: after 19 steps of 0.1 units the ball is still 0.1 away and
    // moverOn2 must hold.
    for (int frame = 1; frame < 20; ++frame) {
        te.Frames(1);
        escala = std::max(0.0f, escala - 50);
        ASSERT_TRUE(rig.cuenco->moverOn2) << frame;
        EXPECT_FLOAT_EQ(bola->transform().localScale().x, escala) << frame;
        EXPECT_NEAR(eng::Distance(bola->transform().position(), Rig::kSlot), 2 - 6 * kFrame * frame, 1e-3f);
    }
    EXPECT_EQ(escala, 0);
    EXPECT_EQ(rig.texNombre->text, "");
    EXPECT_EQ(Plays("fx/tablero").size(), 0u);
    // The twentieth step lands the ball: it is destroyed, the bowl forgets it, and the board sound
    // plays.
    te.Frames(1);
    EXPECT_FALSE(rig.cuenco->moverOn2);
    EXPECT_EQ(te.scene().Find("17"), nullptr);
    EXPECT_EQ(rig.cuenco->moveBola2, nullptr);
    EXPECT_TRUE(rig.cuenco->toqueAtablero);
    EXPECT_EQ(Plays("fx/tablero").size(), 1u);
}

TEST_F(CuencoTest, OnlyTheFirstDrawnFlightMovesTheCameraOnLanding) {
    Start();
    HastaElSoporte();
    rig.cuenco->BolaATablero();
    // The nozzle's own camera move, 0.3 s after it.
    Until([&] { return rig.camara->mueveCamara == 3; }, 0.4);
    rig.camara->mueveCamara = 0;
    Until([&] { return !rig.cuenco->moverOn2; }, 1);
    Until([&] { return rig.camara->mueveCamara == 3; }, 0.4);

    // A second flight, after a second draw: landing leaves the camera alone.
    bola = &rig.Ball(te.scene(), 18, Rig::kCuenco + eng::Vec3{0, 0.3f, 0});
    bola->Get<eng::Rigidbody>()->SetUseGravity(false);
    HastaElSoporte();
    rig.cuenco->BolaATablero();
    te.RunFor(0.35);
    rig.camara->mueveCamara = 0;
    te.RunFor(1);
    EXPECT_FALSE(rig.cuenco->moverOn2);
    EXPECT_EQ(rig.camara->mueveCamara, 0);
}

TEST_F(CuencoTest, ATapSendsTheBallWithoutMovingTheCameraOrStoppingTheStand) {
    Start();
    // With no ball on show a tap must change nothing, not even toqueAtablero.
    rig.cuenco->btnToqueBola();
    EXPECT_FALSE(rig.cuenco->moverOn2);
    EXPECT_FALSE(rig.cuenco->toqueAtablero);

    HastaElSoporte();
    rig.cuenco->btnToqueBola();
    EXPECT_TRUE(rig.cuenco->moverOn2);
    EXPECT_TRUE(rig.cuenco->toqueAtablero);
    // Unlike BolaATablero, a tap leaves the stand turning and plays no launch sound; the single
    // play below is the lift's.
    EXPECT_TRUE(rig.cuenco->rotaTarget2);
    EXPECT_EQ(Plays("fx/lanzar").size(), 1u);
    Until([&] { return !rig.cuenco->moverOn2; }, 1);
    te.RunFor(0.5);
    EXPECT_EQ(rig.camara->mueveCamara, 0);
}

// A restart destroys every ball, the one on show included.
TEST_F(CuencoTest, ABallDestroyedElsewhereIsNoLongerOnShow) {
    Start();
    HastaElSoporte();
    te.scene().Destroy(*bola);
    te.Frames(2);
    // Both ways of sending the ball must notice that it is gone: no flight and no second launch
    // sound. BolaATablero still moves the camera.
    rig.cuenco->BolaATablero();
    rig.cuenco->btnToqueBola();
    te.Frames(2);
    EXPECT_FALSE(rig.cuenco->moverOn2);
    EXPECT_EQ(rig.cuenco->moveBola2, nullptr);
    EXPECT_EQ(Plays("fx/lanzar").size(), 1u);
    Until([&] { return rig.camara->mueveCamara == 3; }, 0.4);
}

TEST_F(CuencoTest, BolaATableroWithNothingOnShowOnlyMovesTheCamera) {
    Start();
    rig.cuenco->BolaATablero();
    EXPECT_FALSE(rig.cuenco->moverOn2);
    EXPECT_TRUE(audio().plays().empty());
    Until([&] { return rig.camara->mueveCamara == 3; }, 0.4);
}

// One row of the table: the stored setting, then the bowl speed and engine time scale expected
// from it.
struct Velocidad {
    int saveSpeed;
    float speed, timeScale;
};

class CuencoVelocidad : public DrawTest, public ::testing::WithParamInterface<Velocidad> {};

TEST_P(CuencoVelocidad, FollowsTheSpeedTable) {
    Load();
    te.Frames(1);
    // Values that settings 0 to 2 do not produce. Setting 3 is expected to leave both as they are,
    // which its row shows by repeating 0.7 and 1.25.
    te.engine().SetTimeScale(1.25f);
    rig.cuenco->speed = 0.7f;
    keys::SetInt(te.store(), keys::SaveSpeed, GetParam().saveSpeed);
    rig.cuenco->Velocidad();
    EXPECT_FLOAT_EQ(rig.cuenco->speed, GetParam().speed);
    EXPECT_FLOAT_EQ(te.engine().timeScale(), GetParam().timeScale);
}

INSTANTIATE_TEST_SUITE_P(Table, CuencoVelocidad,
                         ::testing::Values(Velocidad{0, 1, 1}, Velocidad{1, 0.6f, 1.5f},
                                           Velocidad{2, 0.5f, 2}, Velocidad{3, 1, 1}));

TEST_F(CuencoTest, AtSpeedTwoTheStandTurnsAtHalfItsGameRate) {
    // Stored before the scene loads; the fixture's SaveSpeedInicio keeps the HUD from replacing
    // it.
    keys::SetInt(te.store(), keys::SaveSpeed, 2);
    Start();
    Toca(*bola);
    Until([&] { return rig.cuenco->movePosi == 2; }, 3);
    EXPECT_FLOAT_EQ(rig.cuenco->speed, 0.5f);
    EXPECT_FLOAT_EQ(te.engine().timeScale(), 2);
    Until([&] { return rig.cuenco->rotaTarget2; }, 1);
    const eng::Quat antes = rig.stand->transform().localRotation();
    // The halved speed and doubled time scale cancel out: 25 degrees x 6 frames x 2 / 60 = 5
    // degrees, the same turn as at normal speed.
    te.Frames(6);
    // Game time runs at twice real time; 50 x 0.5 degrees per second of it.
    EXPECT_NEAR(YawBetween(antes, rig.stand->transform().localRotation()), 25 * 6 * 2 * kFrame, 0.01f);
}

// Degrees between the nearer of the ball's two printed faces and the way to the camera; the
// print is held turned by the stand's own (-90, 0, 0) in the ball.
float DelOjo(const eng::Transform& bola, eng::Vec3 ojo) {
    const eng::Vec3 cara = bola.rotation() * (eng::Quat::Euler(-90, 0, 0).Inverse() * eng::Vec3::Forward());
    const float c = std::abs(eng::Dot(cara, (ojo - bola.position()).Normalized()));
    return std::acos(std::min(1.0f, c)) * eng::kRad2Deg;
}

TEST_F(CuencoTest, TheNumberTurnsToTheCameraInTheBowlAndOnTheStandWhileTheStandTurns) {
    Start();
    auto& look = bola->Add<eng::MeshRenderer>();
    look.mesh = std::make_shared<eng::Mesh>();
    look.material = std::make_shared<eng::Material>();
    bola->transform().SetRotation(eng::Quat::Euler(30, 70, 10));
    Toca(*bola);
    // Lying still in the bowl its look is a double's, turned; the body is left as it lay.
    te.RunFor(1.9);
    const eng::Object* doble = te.scene().Find("bolaVista");
    ASSERT_TRUE(doble && doble->activeSelf());
    EXPECT_FALSE(look.enabled());
    const eng::Vec3 ojo = rig.camara->transform().position();
    EXPECT_LT(DelOjo(doble->transform(), ojo), 1.0f);
    EXPECT_LT(eng::Angle(bola->transform().rotation(), eng::Quat::Euler(30, 70, 10)), 0.01f);
    // Lifted, the ball itself takes the double's turn and its look comes back.
    Until([&] { return rig.cuenco->moverOn; }, 0.2);
    te.Frames(1);
    EXPECT_FALSE(doble->activeSelf());
    EXPECT_TRUE(look.enabled());
    Until([&] { return rig.cuenco->rotaTarget2; }, 3);
    const eng::Quat stand = rig.stand->transform().rotation();
    // (Under a second: the rig's one-ball game ends then and the ball flies to the board.)
    te.RunFor(0.8);
    ASSERT_FALSE(rig.cuenco->moverOn2);
    EXPECT_GT(eng::Angle(stand, rig.stand->transform().rotation()), 10.0f);
    EXPECT_LT(DelOjo(bola->transform(), rig.camara->transform().position()), 1.0f);
    EXPECT_LT(rig.cuenco->caraAlOjo, 1.0f);
}

TEST_F(CuencoTest, WithoutTheHudAndCallerTheCycleStillRuns) {
    // Without the HUD there is no board component or name text either, so the bowl has to manage
    // with those links unset. The slot object still exists.
    Start(false);
    HastaElSoporte();
    rig.cuenco->BolaATablero();
    Until([&] { return te.scene().Find("17") == nullptr; }, 1);
}

TEST_F(CuencoTest, SilentWithTheListenerAtZero) {
    audio().SetListenerVolume(0);
    Start();
    Toca(*bola);
    Until([&] { return rig.cuenco->rotaTarget2; }, 3);
    rig.cuenco->BolaATablero();
    Until([&] { return te.scene().Find("17") == nullptr; }, 1);
    // At zero volume no play is recorded at all, while the stored draw and the flight's result
    // stay the same.
    EXPECT_TRUE(audio().plays().empty());
    EXPECT_EQ(keys::GetInt(te.store(), keys::NumerosBombo, "17"), 2);
    EXPECT_TRUE(rig.cuenco->toqueAtablero);
}

}  // namespace
}  // namespace draw_test
