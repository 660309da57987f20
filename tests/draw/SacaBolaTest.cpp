/*
 * Tests how a ball is caught in the pull-out trigger and carried to that trigger's centre. The
 * drum's AbreToberaTapa enables the trigger and a catch disables it, so one opening yields one
 * ball. The first test lets physics report the contact; the second hands a paddle's collider
 * straight to OnTriggerEnter.
 */
#include <gtest/gtest.h>

#include "draw/DrawRig.h"

namespace draw_test {
namespace {

using SacaBolaTest = DrawTest;

TEST_F(SacaBolaTest, CatchesOneBallPerOpeningAndCarriesItAt15UnitsPerSecond) {
    eng::Object *a = nullptr, *b = nullptr;
    te.Load([&](eng::Scene& s) {
        rig.Build(s);
        // Two floating balls inside the pull-out trigger; the larger trigger leaves room to carry.
        rig.bombo->sacaBolas->SetSize({3, 3, 3});
        // The widened box reaches 1.5 from its centre, so both balls at 1.2 lie inside, and
        // neither is assumed to be caught first.
        a = &rig.Ball(s, 1, Rig::kSaca + eng::Vec3{1.2f, 0, 0});
        b = &rig.Ball(s, 2, Rig::kSaca + eng::Vec3{-1.2f, 0, 0});
        a->Get<eng::Rigidbody>()->SetUseGravity(false);
        b->Get<eng::Rigidbody>()->SetUseGravity(false);
    });
    te.Frames(3);
    EXPECT_FALSE(rig.saca->bolaMueve);

    rig.bombo->AbreToberaTapa();
    Until([&] { return rig.saca->bolaMueve; }, 0.1);
    EXPECT_FALSE(rig.bombo->sacaBolas->enabled());
    // A timeout in Until returns only from Until, so bola may still be null here.
    eng::Object* cogida = rig.saca->bola ? &rig.saca->bola->object() : nullptr;
    ASSERT_TRUE(cogida == a || cogida == b);
    eng::Object* otra = cogida == a ? b : a;
    EXPECT_TRUE(rig.saca->bola->isKinematic());
    EXPECT_EQ(rig.saca->bola->velocity(), eng::Vec3::Zero());
    EXPECT_EQ(cogida->parent(), nullptr);
    EXPECT_EQ(otra->parent(), rig.bolas);
    EXPECT_FALSE(otra->Get<eng::Rigidbody>()->isKinematic());
    EXPECT_FLOAT_EQ(cogida->Get<eng::AudioSource>()->volume(), 0.3f);
    EXPECT_FLOAT_EQ(otra->Get<eng::AudioSource>()->volume(), 1.0f);

    // The first carry step ran in the frame of the catch.
    const float paso = 15.0f / 60;
    EXPECT_NEAR(eng::Distance(cogida->transform().position(), Rig::kSaca), 1.2f - paso, 1e-4f);
    // With steps of 0.25 the distance left reads 0.7, 0.45, 0.2; the next step would overshoot, so
    // it must land exactly on the centre and release the ball.
    for (float falta = 1.2f - 2 * paso; falta > 0; falta -= paso) {
        te.Frames(1);
        EXPECT_NEAR(eng::Distance(cogida->transform().position(), Rig::kSaca), falta, 1e-4f);
        EXPECT_TRUE(rig.saca->bolaMueve);
    }
    te.Frames(1);
    EXPECT_EQ(cogida->transform().position(), Rig::kSaca);
    EXPECT_FALSE(rig.saca->bolaMueve);
    EXPECT_FALSE(rig.saca->bola->isKinematic());

    // The other ball is only caught when the drum opens the trigger again.
    te.RunFor(0.5);
    EXPECT_FALSE(otra->Get<eng::Rigidbody>()->isKinematic());
    // Out of the trigger, the first ball cannot be caught again at the second opening.
    cogida->transform().SetPosition({-20, 0, 0});
    rig.bombo->AbreToberaTapa();
    Until([&] { return rig.saca->bolaMueve; }, 0.1);
    EXPECT_EQ(&rig.saca->bola->object(), otra);
}

TEST_F(SacaBolaTest, IgnoresAnythingButBalls) {
    Load();
    te.Frames(1);
    rig.bombo->AbreToberaTapa();
    rig.saca->OnTriggerEnter(*rig.palas->Find("pala0")->Get<eng::BoxCollider>());
    EXPECT_FALSE(rig.saca->bolaMueve);
    // A paddle must not use up the opening.
    EXPECT_TRUE(rig.bombo->sacaBolas->enabled());
}

}  // namespace
}  // namespace draw_test
