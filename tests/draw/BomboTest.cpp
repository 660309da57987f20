#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "draw/DrawRig.h"

namespace draw_test {
namespace {

class BomboTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        Load();
        te.Frames(1);
    }
    float Yaw(eng::Object* o) { return YawBetween(eng::Quat::Identity(), o->transform().localRotation()); }
    // Runs `steps` physics steps (one frame each).
    void Steps(int steps) {
        for (int i = 0; i < steps; ++i) te.engine().Frame(0.02);
    }
    eng::AudioSource* Sonido() { return rig.bombo->object().Get<eng::AudioSource>(); }
    // Degrees the set stands from the nearest of its rest angles.
    float FromRest(eng::Object* o) {
        const float y = Yaw(o);
        return y - Bombo::kReposoCada * std::round(y / Bombo::kReposoCada);
    }
    // Steps while the paddles turn back to rest, failing on a step that turns a set faster than the
    // return allows or when it takes more than `limit` steps; returns the steps taken.
    int StepsToRest(int limit) {
        const float paso = Bombo::kGiroReposo * kDt + 1e-3f;
        int n = 0;
        while (rig.bombo->aReposo && n <= limit) {
            const eng::Quat a = rig.palas->transform().localRotation();
            const eng::Quat b = rig.palasInte->transform().localRotation();
            Steps(1);
            ++n;
            EXPECT_LE(std::fabs(YawBetween(a, rig.palas->transform().localRotation())), paso) << "step " << n;
            EXPECT_LE(std::fabs(YawBetween(b, rig.palasInte->transform().localRotation())), paso)
                << "step " << n;
        }
        EXPECT_LE(n, limit);
        EXPECT_NEAR(FromRest(rig.palas), 0, 1e-3f);
        EXPECT_NEAR(FromRest(rig.palasInte), 0, 1e-3f);
        return n;
    }

    static constexpr float kDt = 0.02f;
};

TEST_F(BomboTest, EachStartDrawsNewSpinsInRange) {
    std::set<float> vistos;
    // The first round checks the spins drawn at start-up, the others those of a new BomboActivo.
    // The ranges allow whole numbers from 100 to 124 and from -125 to -101.
    for (int i = 0; i < 40; ++i) {
        if (i > 0) rig.bombo->BomboActivo();
        const eng::Vec3 r = rig.bombo->rRotacion, r1 = rig.bombo->rRotacion1;
        EXPECT_EQ(r.x, 0);
        EXPECT_EQ(r.z, 0);
        EXPECT_EQ(r1.x, 0);
        EXPECT_EQ(r1.z, 0);
        EXPECT_GE(r.y, 100);
        EXPECT_LT(r.y, 125);
        EXPECT_GE(r1.y, -125);
        EXPECT_LT(r1.y, -100);
        EXPECT_EQ(r.y, std::floor(r.y));
        EXPECT_EQ(r1.y, std::floor(r1.y));
        vistos.insert(r.y);
    }
    // Forty draws over 25 possible values must give more than five different ones; a spin fixed at
    // start-up would give one.
    EXPECT_GT(vistos.size(), 5u);
}

TEST_F(BomboTest, PaddlesTurnByTheirSpinsAndSnapBackWhenStopped) {
    rig.bombo->BomboActivo();
    EXPECT_EQ(rig.bombo->espera, 0);
    const float r = rig.bombo->rRotacion.y, r1 = rig.bombo->rRotacion1.y;
    Steps(10);
    EXPECT_NEAR(Yaw(rig.palas), r * kDt * 10, 0.05f);
    EXPECT_NEAR(Yaw(rig.palasInte), r1 * kDt * 10, 0.05f);
    ASSERT_EQ(Plays("fx/bombo").size(), 1u);
    EXPECT_FLOAT_EQ(Plays("fx/bombo")[0].volume, kFx);

    // The sets turn back the way they came, a few degrees a step, and stay at rest; then the
    // pull-out opens.
    rig.bombo->BomboDesActivo();
    EXPECT_FALSE(rig.bombo->bomboOn);
    EXPECT_FALSE(Sonido()->isPlaying());
    EXPECT_FALSE(rig.bombo->sacaBolas->enabled());
    EXPECT_GE(StepsToRest(11), 8);
    EXPECT_TRUE(rig.bombo->sacaBolas->enabled());
    Steps(10);
    EXPECT_NEAR(Yaw(rig.palas), 0, 1e-3f);
    EXPECT_NEAR(Yaw(rig.palasInte), 0, 1e-3f);

    // No ball at the nozzle a second after: the inner set pushes alone until one arrives.
    Steps(41);
    EXPECT_EQ(rig.bombo->espera, 1);
    const float desde = Yaw(rig.palasInte);
    Steps(5);
    EXPECT_NEAR(Yaw(rig.palasInte) - desde, r1 * kDt * 5, 0.05f);
    EXPECT_NEAR(Yaw(rig.palas), 0, 1e-3f);
    rig.bombo->CierraToberaTapa();
    EXPECT_EQ(rig.bombo->espera, 2);
    const float parado = Yaw(rig.palasInte);
    Steps(5);
    EXPECT_NEAR(Yaw(rig.palasInte), parado, 1e-3f);
}

// The panel stops the paddles when the last ball has fallen in: they mix the set first, and a
// draw started at once counts its turn only after the mixing.
TEST_F(BomboTest, APouredSetIsMixedBeforeItsFirstDrawCounts) {
    const float r = rig.bombo->rRotacion.y;
    rig.bombo->DesActivarPalas();
    EXPECT_FALSE(rig.bombo->bomboOn);
    Steps(10);
    EXPECT_NEAR(Yaw(rig.palas), r * kDt * 10, 0.05f);

    // The settings panel halts the mixing and keeps what is left of it.
    rig.bombo->ParaBomboDeMenu();
    const float left = rig.bombo->mezcla, yaw = Yaw(rig.palas);
    Steps(50);
    EXPECT_NEAR(Yaw(rig.palas), yaw, 1e-3f);
    EXPECT_FLOAT_EQ(rig.bombo->mezcla, left);
    rig.bombo->ActivaBomboDeMenu();

    rig.vueltas->BtnIniciaBombo();
    auto* lap = rig.vueltas->object().Get<eng::BoxCollider>();
    te.RunFor(Bombo::kMezcla - 1);
    EXPECT_FALSE(lap->enabled());
    EXPECT_EQ(rig.vueltas->nVueltas, 3);
    EXPECT_FALSE(rig.bombo->sacaBolas->enabled());
    Until([&] { return rig.bombo->sacaBolas->enabled(); }, 7);
    EXPECT_LE(rig.bombo->mezcla, 0);

    // Without a draw, the paddles turn back to rest from wherever the mixing ends, the shorter way
    // to the nearest of their rest angles.
    rig.bombo->CierraToberaTapa();
    rig.bombo->DesActivarPalas();
    Until([&] { return !rig.bombo->Mezclando(); }, Bombo::kMezcla + 0.1);
    EXPECT_TRUE(rig.bombo->aReposo);
    StepsToRest(static_cast<int>(Bombo::kReposoCada / 2 / (Bombo::kGiroReposo * kDt)) + 1);
    const float outer = Yaw(rig.palas);
    Steps(10);
    EXPECT_NEAR(Yaw(rig.palas), outer, 1e-3f);
}

TEST_F(BomboTest, ABallAtTheNozzleWithinASecondMeansNoPush) {
    rig.bombo->BomboActivo();
    Steps(5);
    rig.bombo->BomboDesActivo();
    Steps(25);
    rig.bombo->CierraToberaTapa();
    // The cover closed after 0.5 s; these steps add a full second, well past the moment a push
    // would begin, and espera must stay at 2.
    Steps(50);
    EXPECT_EQ(rig.bombo->espera, 2);
    EXPECT_NEAR(Yaw(rig.palasInte), 0, 1e-3f);
    rig.bombo->BomboActivo();
    EXPECT_EQ(rig.bombo->espera, 0);
}

TEST_F(BomboTest, EndlessModeComesOnlyWhenTheSettingsClose) {
    const eng::Color rojo{1, 0, 0, 1}, verde{0, 1, 0, 1};
    rig.bombo->BomboInfinito();
    EXPECT_EQ(rig.imgInfinito->color, verde);
    EXPECT_TRUE(rig.bombo->preInfinito);
    EXPECT_FALSE(rig.bombo->bomboInfinito);
    Steps(5);
    EXPECT_NEAR(Yaw(rig.palas), 0, 1e-3f);
    rig.bombo->BomboInfinito();
    EXPECT_EQ(rig.imgInfinito->color, rojo);
    EXPECT_FALSE(rig.bombo->preInfinito);

    rig.bombo->ActivaBomboDeMenu();
    EXPECT_FALSE(rig.bombo->bomboOn);
    EXPECT_TRUE(audio().plays().empty());

    rig.bombo->BomboInfinito();
    rig.bombo->ActivaBomboDeMenu();
    EXPECT_TRUE(rig.bombo->bomboInfinito);
    EXPECT_TRUE(rig.bombo->bomboOn);
    ASSERT_EQ(Plays("fx/bombo").size(), 1u);
    EXPECT_TRUE(Plays("fx/bombo")[0].loop);
    EXPECT_FLOAT_EQ(Plays("fx/bombo")[0].volume, kFx);

    // A draw in endless mode: the paddles turn back to rest and then on again, the sound goes on.
    const float r = rig.bombo->rRotacion.y, r1 = rig.bombo->rRotacion1.y;
    Steps(5);
    rig.bombo->BomboDesActivo();
    EXPECT_TRUE(rig.bombo->bomboOn);
    EXPECT_TRUE(Sonido()->isPlaying());
    StepsToRest(5);
    EXPECT_TRUE(rig.bombo->sacaBolas->enabled());
    Steps(5);
    EXPECT_NEAR(Yaw(rig.palas), r * kDt * 5, 0.05f);
    Steps(46);
    ASSERT_EQ(rig.bombo->espera, 1);
    const float desde = Yaw(rig.palasInte);
    Steps(2);
    EXPECT_NEAR(Yaw(rig.palasInte) - desde, 2 * r1 * kDt * 2, 0.05f);

    rig.bombo->ParaBomboDeMenu();
    EXPECT_FALSE(rig.bombo->bomboOn);
    EXPECT_FALSE(rig.bombo->bomboInfinito);
    EXPECT_TRUE(rig.bombo->preInfinito);
    EXPECT_FALSE(Sonido()->isPlaying());

    rig.bombo->ActivaBomboDeMenu();
    EXPECT_TRUE(rig.bombo->bomboOn);
    EXPECT_EQ(Plays("fx/bombo").size(), 2u);

    rig.bombo->ParaBomboFin();
    EXPECT_FALSE(rig.bombo->preInfinito);
    EXPECT_FALSE(rig.bombo->bomboOn);
    EXPECT_FALSE(rig.bombo->bomboInfinito);
    EXPECT_EQ(rig.imgInfinito->color, rojo);
    EXPECT_FALSE(Sonido()->isPlaying());
}

TEST_F(BomboTest, SilentWithTheListenerAtZero) {
    audio().SetListenerVolume(0);
    rig.bombo->BomboActivo();
    const float r = rig.bombo->rRotacion.y;
    Steps(5);
    EXPECT_NEAR(Yaw(rig.palas), r * kDt * 5, 0.05f);
    rig.bombo->BomboInfinito();
    rig.bombo->ActivaBomboDeMenu();
    // Silence affects only the sound: the drum must still run.
    EXPECT_TRUE(rig.bombo->bomboOn);
    EXPECT_TRUE(audio().plays().empty());
}

}  // namespace
}  // namespace draw_test
