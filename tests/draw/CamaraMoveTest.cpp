#include <gtest/gtest.h>

#include "draw/DrawRig.h"

namespace draw_test {
namespace {

constexpr float kFrame = 1.0f / 60;

float Turn(eng::Vec3 a, eng::Vec3 b) {
    return std::acos(std::clamp(Dot(a.Normalized(), b.Normalized()), -1.0f, 1.0f));
}

class CamaraMoveTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        Load();
        te.Frames(1);
        cam = rig.camara->camara;
    }
    eng::Transform* cam = nullptr;
};

TEST_F(CamaraMoveTest, StartsExactlyOnTheMenuViewWithTheBannerHidden) {
    EXPECT_EQ(cam, &rig.camara->transform());
    EXPECT_EQ(rig.camara->mueveCamara, 0);
    EXPECT_LT(eng::Distance(cam->position(), rig.views[2]->position()), 1e-5f);
    EXPECT_LT(eng::Angle(cam->rotation(), rig.views[2]->rotation()), 0.01f);
    EXPECT_EQ(rig.camara->object().parent(), nullptr);
    EXPECT_FALSE(rig.banner->enabled());
}

struct Move {
    int state;
    int target;   // index into Rig::views
    int look;     // -1: no turning
    float speed;  // units per second
    float rate;   // radians per second
    bool bannerShown, bannerAfter;
};

class CamaraMoves : public CamaraMoveTest, public ::testing::WithParamInterface<Move> {};

TEST_P(CamaraMoves, FlyAtTheirSpeedTurnAtMostTheirRateAndActOnArrival) {
    const Move m = GetParam();
    cam->SetPosition({-6, 1, 5});
    cam->SetRotation(eng::Quat::Euler(0, 200, 0));
    const eng::Quat startRot = cam->rotation();
    switch (m.state) {
        case 1:
            rig.camara->CamaraBolaCae();
            break;
        case 2:
            rig.camara->CamaraDefault();
            break;
        case 3:
            rig.camara->StartRoutine(rig.camara->RetardoCamaraCuenco());
            break;
        case 4:
            rig.camara->CamaraDefaultRegresa();
            break;
        case 5:
            rig.camara->CamaraMenu();
            break;
    }
    EXPECT_EQ(rig.banner->enabled(), m.bannerShown);
    if (m.state == 3) {
        te.RunFor(0.25);
        EXPECT_EQ(rig.camara->mueveCamara, 0);
        EXPECT_EQ(cam->position(), (eng::Vec3{-6, 1, 5}));
        Until([&] { return rig.camara->mueveCamara == 3; }, 0.1);
    }
    const eng::Vec3 target = rig.views[m.target]->position();
    int frames = 0;
    while (rig.camara->mueveCamara == m.state) {
        const eng::Vec3 p0 = cam->position(), f0 = cam->forward();
        te.Frames(1);
        ASSERT_LT(++frames, 2000);
        const eng::Vec3 p1 = cam->position();
        const bool moving = rig.camara->mueveCamara == m.state;
        if (moving) {
            EXPECT_NEAR(eng::Distance(p0, p1), m.speed * kFrame, 1e-3f);
        }
        if (m.look < 0) {
            EXPECT_LT(eng::Angle(cam->rotation(), startRot), 1e-3f);
        } else if (moving || m.state != 5) {
            EXPECT_LE(Turn(f0, cam->forward()), m.rate * kFrame + 1e-3f);
        }
    }
    EXPECT_EQ(rig.camara->mueveCamara, 0);
    EXPECT_EQ(cam->position(), target);
    EXPECT_EQ(rig.banner->enabled(), m.bannerAfter);
    if (m.state == 5) {
        EXPECT_EQ(cam->rotation(), eng::Quat::Identity());
    }
    EXPECT_EQ(rig.bombo->bomboOn, m.state == 1);
}

INSTANTIATE_TEST_SUITE_P(Table, CamaraMoves,
                         ::testing::Values(Move{1, 3, -1, 30, 0, true, true},
                                           Move{2, 0, 1, 15, 1, true, false},
                                           Move{3, 4, 4, 20, 6, false, false},
                                           Move{4, 0, 1, 30, 2, false, false},
                                           Move{5, 2, 2, 30, 0.3f, true, false}));

TEST_F(CamaraMoveTest, TheDefaultViewEndsLookingAtItsPointWhenTheWayIsLongEnough) {
    cam->SetPosition({0, 2, -30});
    rig.camara->CamaraDefault();
    Until([&] { return rig.camara->mueveCamara == 0; }, 3);
    const eng::Vec3 wanted = rig.views[1]->position() - cam->position();
    EXPECT_LT(Turn(cam->forward(), wanted), 1e-3f);
}

TEST_F(CamaraMoveTest, ANewMoveTakesOverFromWhereTheCameraIs) {
    cam->SetPosition({0, 2, -30});
    rig.camara->CamaraDefaultRegresa();
    rig.camara->StartRoutine(rig.camara->RetardoCamaraCuenco());
    te.RunFor(0.1);
    // Two routines within 0.3 s both set the bowl move.
    rig.camara->StartRoutine(rig.camara->RetardoCamaraCuenco());
    Until([&] { return rig.camara->mueveCamara == 3; }, 0.25);
    EXPECT_GT(eng::Distance(cam->position(), rig.views[0]->position()), 5);
    rig.camara->mueveCamara = 4;
    Until([&] { return rig.camara->mueveCamara == 3; }, 0.15);
    Until([&] { return rig.camara->mueveCamara == 0; }, 3);
    EXPECT_EQ(cam->position(), rig.views[4]->position());
}

// A restart while a drawn ball drops: the camera flies to the menu and stays there, where the
// ball set panel is reset; the bowl view the draw had asked for does not take it away.
TEST_F(CamaraMoveTest, ARestartWinsOverTheBowlViewOfTheDrawItEnded) {
    rig.camara->CamaraCuenco();
    te.RunFor(0.1);
    rig.camara->CamaraMenu();
    te.RunFor(0.3);
    EXPECT_NE(rig.camara->mueveCamara, 3);
    Until([&] { return rig.camara->mueveCamara == 0; }, 5);
    EXPECT_EQ(cam->position(), rig.views[2]->position());
}

}  // namespace
}  // namespace draw_test
