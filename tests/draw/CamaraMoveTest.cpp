#include <gtest/gtest.h>

#include "draw/DrawRig.h"
#include "platform/render/Camera.h"

namespace draw_test {
namespace {

constexpr float kFrame = 1.0f / 60;

// Angle in radians between two directions, neither of them zero. Rounding can push the dot product
// just past 1, where acos gives NaN, hence the clamp.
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
        // The bowl move is set by a routine after about 0.3 s, so at 0.25 s the camera must not
        // have stirred.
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
        // The last frame covers only the distance left, so the full step, 0.5 units at 30 units
        // per second, is checked only while the move goes on.
        const bool moving = rig.camara->mueveCamara == m.state;
        if (moving) {
            EXPECT_NEAR(eng::Distance(p0, p1), m.speed * kFrame, 1e-3f);
        }
        if (m.look < 0) {
            EXPECT_LT(eng::Angle(cam->rotation(), startRot), 1e-3f);
        } else if (moving || m.state != 5) {
            // Move 5 sets the rotation to identity on arrival, a jump that may exceed the rate, so
            // its last frame is left out.
            EXPECT_LE(Turn(f0, cam->forward()), m.rate * kFrame + 1e-3f);
        }
    }
    EXPECT_EQ(rig.camara->mueveCamara, 0);
    EXPECT_EQ(cam->position(), target);
    EXPECT_EQ(rig.banner->enabled(), m.bannerAfter);
    if (m.state == 5) {
        EXPECT_EQ(cam->rotation(), eng::Quat::Identity());
    }
    // Of the five moves, only move 1 ends with the drum running.
    EXPECT_EQ(rig.bombo->bomboOn, m.state == 1);
}

INSTANTIATE_TEST_SUITE_P(Table, CamaraMoves,
                         ::testing::Values(Move{1, 3, -1, 30, 0, true, true},
                                           Move{2, 0, 1, 15, 3, true, false},
                                           Move{3, 4, 4, 20, 6, false, false},
                                           Move{4, 0, 1, 30, 2, false, false},
                                           Move{5, 2, 2, 30, 0.3f, true, false}));

TEST_F(CamaraMoveTest, TheDefaultViewEndsLookingAtItsPointWhenTheWayIsLongEnough) {
    // The turn is limited to 1 radian per second, so it can finish only if the flight lasts long
    // enough; the start far back gives it that time.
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
    // The first routine has just set move 3; going back to 4 by hand makes the second one's write
    // visible. It started 0.1 s later, so it must follow within 0.15 s.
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
    // This makes 0.4 s since CamaraCuenco, past the bowl view's delay of about 0.3 s, so a view
    // still pending would have taken over by now.
    te.RunFor(0.3);
    EXPECT_NE(rig.camara->mueveCamara, 3);
    Until([&] { return rig.camara->mueveCamara == 0; }, 5);
    EXPECT_EQ(cam->position(), rig.views[2]->position());
}

// Each move turns the lens from the framing it starts with to its view's framing as the camera
// flies: halfway there, halfway between; on arrival, the view's own.
TEST_F(CamaraMoveTest, TheLensTurnsToEachViewsFramingAsTheCameraFlies) {
    auto& lente = rig.camara->object().Add<eng::Camera>();
    rig.camara->lente = &lente;
    rig.camara->encuadreMenu = {16.0f / 9, 0.3f};
    rig.camara->encuadreDefault = {1.25f, 0.2f};
    lente.fitAspect = 16.0f / 9;
    lente.narrowShift = 0.3f;
    cam->SetPosition(rig.views[0]->position() + eng::Vec3{0, 0, -30});
    rig.camara->CamaraDefault();
    Until([&] { return eng::Distance(cam->position(), rig.views[0]->position()) < 15; }, 3);
    EXPECT_GT(lente.narrowShift, 0.2f);
    EXPECT_LT(lente.narrowShift, 0.3f);
    EXPECT_GT(lente.fitAspect, 1.25f);
    EXPECT_LT(lente.fitAspect, 16.0f / 9);
    Until([&] { return rig.camara->mueveCamara == 0; }, 3);
    EXPECT_FLOAT_EQ(lente.fitAspect, 1.25f);
    EXPECT_FLOAT_EQ(lente.narrowShift, 0.2f);
    rig.camara->CamaraMenu();
    Until([&] { return rig.camara->mueveCamara == 0; }, 5);
    EXPECT_FLOAT_EQ(lente.fitAspect, 16.0f / 9);
    EXPECT_FLOAT_EQ(lente.narrowShift, 0.3f);
}

// The lens's framings move what is drawn and what a tap reaches alike: a point of the screen
// cast into the world comes back to the same pixel, on a narrow landscape screen with its
// picture moved left and on an upright tablet with its picture made smaller.
TEST_F(CamaraMoveTest, AFramedLensCastsAndProjectsAlike) {
    auto& lente = rig.camara->object().Add<eng::Camera>();
    lente.fitAspect = 1.25f;
    lente.fitAspectUpright = 1.25f;
    lente.narrowAspect = 16.0f / 9;
    lente.narrowShift = 0.3f;
    lente.uprightAnchorAspect = 9.0f / 16;
    lente.uprightBands = 1;
    const struct { float w, h; } sizes[] = {{1280, 720}, {960, 720}, {720, 1280}, {820, 1180}};
    for (const auto& sz : sizes) {
        SCOPED_TRACE(sz.w);
        for (eng::Vec2 px :
             {eng::Vec2{10, 20}, eng::Vec2{sz.w * 0.5f, sz.h * 0.5f}, eng::Vec2{sz.w - 5, sz.h - 7}}) {
            const eng::Ray r = lente.ScreenPointToRay(px, sz.w, sz.h);
            const eng::Vec3 back = lente.WorldToScreenPoint(r.origin + r.direction * 7, sz.w, sz.h);
            EXPECT_NEAR(back.x, px.x, 0.05f);
            EXPECT_NEAR(back.y, px.y, 0.05f);
            // The drawing's projection puts it at the same pixel.
            const eng::Mat4 m = lente.Projection(sz.w / sz.h) * lente.View();
            const eng::Vec3 q = r.origin + r.direction * 7;
            const float w = m.at(3, 0) * q.x + m.at(3, 1) * q.y + m.at(3, 2) * q.z + m.at(3, 3);
            const eng::Vec3 ndc = m.MultiplyPoint(q) * (1 / w);
            EXPECT_NEAR((ndc.x + 1) * 0.5f * sz.w, px.x, 0.05f);
            EXPECT_NEAR((1 - ndc.y) * 0.5f * sz.h, px.y, 0.05f);
        }
    }
    // A 4:3 screen's picture moves left by 0.3 of the width for each unit of 1 - aspect / (16:9).
    EXPECT_NEAR(lente.Shift(4.0f / 3).x, -2 * 0.3f * 0.25f, 1e-5f);
    EXPECT_EQ(lente.Shift(16.0f / 9).x, 0);
    // An upright 820x1180 sees the 9:16 picture at (1180/820 - 1) / (16/9 - 1) of its size.
    const float tan916 = std::tan(lente.VerticalFieldOfView(9.0f / 16) * eng::kDeg2Rad * 0.5f) * 9 / 16;
    const float a = 820.0f / 1180;
    const float tanTablet = std::tan(lente.VerticalFieldOfView(a) * eng::kDeg2Rad * 0.5f) * a;
    EXPECT_NEAR(tan916 / tanTablet, (1 / a - 1) / (16.0f / 9 - 1), 1e-4f);
}

}  // namespace
}  // namespace draw_test
