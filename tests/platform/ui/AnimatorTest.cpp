/*
 * Checks the animator that moves an object between poses chosen by named boolean parameters, or
 * through an entry sequence that needs no parameter. A test gives the poses with SetPose or
 * SetEntry, switches a parameter, runs frames and reads the object's transform, colour or
 * visibility. The fixture's ends counter collects the poses' end events, which shows whether a
 * move finished, was cut short or fired twice.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene/Engine.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

constexpr double kFrame = testing_support::TestEngine::kFrame;

struct OneAnimator : ::testing::Test {
    testing_support::TestEngine te;
    Object* obj = nullptr;
    Animator* anim = nullptr;
    int ends = 0;

    void SetUp() override {
        te.Load([&](Scene& s) {
            obj = &s.Create("panel");
            anim = &obj->Add<Animator>();
        });
    }
    // "open" true moves to x = 10 over one second at speed 1.
    void OpenRule(float duration = 1) {
        Pose p;
        p.localPosition = Vec3{10, 0, 0};
        p.duration = duration;
        p.onEnd = [this] { ++ends; };
        anim->SetPose("open", true, p);
    }
    float x() const { return obj->transform().localPosition().x; }
    // Counts frames, so the time scale does not change how long it runs. Rounding keeps a quotient
    // just under a whole number from losing a frame.
    void RealSeconds(double s) { te.Frames(static_cast<int>(std::lround(s / kFrame))); }
};

TEST_F(OneAnimator, MovesInGameTimeAtItsSpeed) {
    struct Case {
        float speed, timeScale;
        double realSeconds;  // to reach the pose
    } cases[] = {{1, 1, 1.0}, {2, 1, 0.5}, {1, 2, 0.5}, {0.5f, 2, 1.0}, {0.5f, 1, 2.0}};
    OpenRule();
    Pose back;
    back.localPosition = Vec3{0, 0, 0};
    // No duration: the object is back at 0 within one frame, ready for the next case at whatever
    // speed and scale the last one left.
    back.duration = 0;
    anim->SetPose("open", false, back);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << ", time scale " << c.timeScale);
        anim->SetBool("open", false);
        te.Frames(1);
        ASSERT_FLOAT_EQ(x(), 0);
        ends = 0;
        anim->speed = c.speed;
        te.engine().SetTimeScale(c.timeScale);
        anim->SetBool("open", true);
        // Speed times time scale times real seconds is 1 in each case, the length of the move: 0.5
        // * 1 * 2.0, for instance. Half the time therefore gives x = 5.
        RealSeconds(c.realSeconds / 2);
        EXPECT_NEAR(x(), 5, 0.2f);
        EXPECT_TRUE(anim->animating());
        // Stops two frames short of the end, and the next step runs three, so the arrival is
        // pinned to within a few frames.
        RealSeconds(c.realSeconds / 2 - 2 * kFrame);
        EXPECT_LT(x(), 10);
        EXPECT_EQ(ends, 0);
        RealSeconds(3 * kFrame);
        EXPECT_FLOAT_EQ(x(), 10);
        EXPECT_FALSE(anim->animating());
        RealSeconds(1);
        EXPECT_EQ(ends, 1) << "the end event fires once";
    }
}

TEST_F(OneAnimator, SpeedChangesAtOnceAndDisabledStandsStill) {
    OpenRule();
    anim->SetBool("open", true);
    te.RunFor(0.25);
    anim->SetEnabled(false);
    te.RunFor(1);
    // A quarter of the way to 10. The second spent disabled is not caught up later.
    EXPECT_NEAR(x(), 2.5f, 0.2f);
    anim->SetEnabled(true);
    anim->speed = 0;
    te.RunFor(1);
    EXPECT_NEAR(x(), 2.5f, 0.2f);
    anim->speed = 3;  // the remaining 0.75 s at speed 1 takes 0.25 s
    te.RunFor(0.2);
    EXPECT_LT(x(), 10);
    te.RunFor(0.1);
    EXPECT_FLOAT_EQ(x(), 10);
    EXPECT_EQ(ends, 1);
}

TEST_F(OneAnimator, ParametersReadBackAndChoosePoses) {
    EXPECT_FALSE(anim->GetBool("ajuste"));
    // Reading an unknown parameter gives false and does not create it.
    EXPECT_FALSE(anim->HasParameter("ajuste"));
    OpenRule();
    Pose closed;
    closed.localPosition = Vec3{-10, 0, 0};
    // Adds 100 so that an end of this pose cannot be mistaken for one of the "open" pose, which
    // adds 1.
    closed.onEnd = [this] { ends += 100; };
    anim->SetPose("open", false, closed);
    Pose big;
    big.localScale = Vec3{2, 2, 2};
    big.duration = 0.1f;
    anim->SetPose("big", true, big);  // the later rule wins while both hold
    // Giving a pose for a parameter is enough to make it known, with the value false.
    EXPECT_TRUE(anim->HasParameter("open"));
    EXPECT_FALSE(anim->GetBool("open"));

    // The scene laid the panel out closed: saying so again moves nothing.
    anim->SetBool("open", false);
    te.RunFor(0.5);
    EXPECT_FLOAT_EQ(x(), 0);
    EXPECT_EQ(ends, 0);

    anim->SetBool("open", true);
    EXPECT_TRUE(anim->GetBool("open"));
    te.RunFor(0.5);
    anim->SetBool("open", true);  // the same pose again does not restart it
    // 1.1 seconds in all, enough for the one second move; a restart would still have 0.4 seconds
    // to go.
    te.RunFor(0.6);
    EXPECT_FLOAT_EQ(x(), 10);
    EXPECT_EQ(ends, 1);

    anim->SetBool("big", true);
    te.RunFor(0.2);
    EXPECT_FLOAT_EQ(obj->transform().localScale().x, 2);
    EXPECT_TRUE(anim->GetBool("open"));
    EXPECT_TRUE(anim->GetBool("big"));
    // The "big" pose sets only the scale, so the position reached under "open" stays.
    EXPECT_FLOAT_EQ(x(), 10);

    // Cut short: the move to "closed" never reaches its end, so its event never fires.
    anim->SetBool("big", false);  // back to the "open" pose, already there
    te.RunFor(0.3);
    anim->SetBool("open", false);
    te.RunFor(0.1);
    anim->SetBool("open", true);
    te.RunFor(1.2);
    // One end from the first opening and one since; an end of "closed" would have added 100.
    EXPECT_EQ(ends, 2);
    EXPECT_FLOAT_EQ(x(), 10);
}

TEST_F(OneAnimator, ShowsAtTheStartHidesAtTheEndAndBlendsInterfaceParts) {
    auto& rt = obj->Add<RectTransform>();
    auto& img = obj->Add<Image>();
    img.color = Color{1, 0, 0, 1};
    // Starts hidden, so that the switch to true has to show the object itself.
    obj->SetActive(false);

    Pose shown;
    shown.visible = true;
    shown.anchoredPosition = Vec2{100, 0};
    shown.tint = Color{0, 0, 1, 1};
    shown.duration = 1;
    anim->SetPose("teclado", true, shown);
    Pose gone;
    gone.visible = false;
    gone.anchoredPosition = Vec2{0, 0};
    gone.duration = 1;
    anim->SetPose("teclado", false, gone);

    anim->SetBool("teclado", true);
    EXPECT_TRUE(obj->activeSelf()) << "shown as the move starts";
    te.RunFor(0.5);
    EXPECT_NEAR(rt.anchoredPosition.x, 50, 2);
    // Halfway from red to blue, both channels stand at 0.5.
    EXPECT_NEAR(img.color.r, 0.5f, 0.02f);
    EXPECT_NEAR(img.color.b, 0.5f, 0.02f);
    te.RunFor(0.55);
    EXPECT_FLOAT_EQ(rt.anchoredPosition.x, 100);
    EXPECT_EQ(img.color, (Color{0, 0, 1, 1}));

    anim->SetBool("teclado", false);
    te.RunFor(0.9);
    EXPECT_TRUE(obj->activeSelf()) << "still shown while it moves away";
    // 1.05 seconds in all, just past the move's end, which is when the object is hidden.
    te.RunFor(0.15);
    EXPECT_FALSE(obj->activeSelf());
    // Parameters can still be read while the object is hidden.
    EXPECT_TRUE(anim->HasParameter("teclado"));
    EXPECT_FALSE(anim->GetBool("teclado"));
}

// A highlight that switches its controller off at its end replays when the object is hidden,
// the controller enabled and the object shown again.
TEST_F(OneAnimator, EntryReplaysWhenShownAgain) {
    Pose grow, shrink;
    grow.localScale = Vec3{2, 2, 2};
    grow.duration = 0.5f;
    shrink.localScale = Vec3{1, 1, 1};
    shrink.duration = 0.5f;
    shrink.onEnd = [this] {
        ++ends;
        // The controller is switched off from inside its own end event, so the update that fires
        // the event has to allow for it.
        anim->SetEnabled(false);
    };
    anim->SetEntry({grow, shrink});
    te.RunFor(0.5);
    EXPECT_NEAR(obj->transform().localScale().x, 2, 0.05f);
    te.RunFor(0.55);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(anim->enabled());

    obj->SetActive(false);
    anim->SetEnabled(true);
    obj->SetActive(true);
    // Half of the 0.5 second growth gives 1.5: the replay begins again with the first pose, from
    // scale 1.
    te.RunFor(0.25);
    EXPECT_NEAR(obj->transform().localScale().x, 1.5f, 0.05f);
    te.RunFor(0.8);
    EXPECT_EQ(ends, 2);
    EXPECT_FLOAT_EQ(obj->transform().localScale().x, 1);
}

}  // namespace
