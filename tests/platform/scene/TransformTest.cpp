/*
 * Checks transforms of real scene objects, and the vector and rotation helpers beneath them,
 * against poses worked out by hand or reached by a second route. The fixture loads an empty scene
 * before a test body runs; the body adds its objects, poses them through local or world setters
 * and reads the result back in world space. The plain math tests need no engine and step a value
 * towards its target in a loop, counting the steps. Angles given to Quat are in degrees, while
 * AngleBetween and RotateTowards work in radians.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/scene/Math.h"
#include "support/TestEngine.h"

namespace {

using eng::Quat;
using eng::Vec3;
using testing_support::TestEngine;

// An absolute tolerance, fit for the coordinates of a few units used here. Long chains of
// rotations and Euler round trips pass a looser one.
constexpr float kTol = 1e-4f;

void ExpectNear(Vec3 a, Vec3 b, float tol = kTol) {
    EXPECT_NEAR(a.x, b.x, tol) << "x";
    EXPECT_NEAR(a.y, b.y, tol) << "y";
    EXPECT_NEAR(a.z, b.z, tol) << "z";
}

// Both inputs are normalized, so length plays no part. Rounding can put the dot product of two
// unit vectors just outside -1 to 1, where acos gives NaN; the clamp keeps the result between 0
// and pi.
float AngleBetween(Vec3 a, Vec3 b) {
    float c = eng::Dot(a.Normalized(), b.Normalized());
    return std::acos(std::fmax(-1.0f, std::fmin(1.0f, c)));
}

class TransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The callback adds nothing, so a test sees just the objects it makes itself.
        te.Load([](eng::Scene&) {});
    }
    eng::Object& Make(const char* name, eng::Object* parent = nullptr) {
        return te.scene().Create(name, parent);
    }
    TestEngine te;
};

TEST_F(TransformTest, ChildPoseComposesWithItsParents) {
    eng::Object& p = Make("p");
    p.transform().SetLocalPosition({1, 2, 3});
    p.transform().SetLocalRotation(Quat::AngleAxis(90, Vec3::Up()));
    p.transform().SetLocalScale(2);
    eng::Object& c = Make("c", &p);
    // The offset is scaled, then turned, then moved: (1,0,0) becomes (2,0,0), then (0,0,-2), and
    // adding the parent's (1,2,3) gives (1,2,1).
    c.transform().SetLocalPosition({1, 0, 0});
    // Turning +x a quarter about +y gives -z; the parent's scale doubles the offset.
    ExpectNear(c.transform().position(), {1, 2, 1});
    // The child has no rotation of its own, so its forward is +z turned by the parent's quarter
    // about +y.
    ExpectNear(c.transform().forward(), {1, 0, 0});
    ExpectNear(c.transform().lossyScale(), {2, 2, 2});

    // Moving the parent moves the child and tells it so.
    auto v = c.transform().version();
    p.transform().SetLocalPosition({0, 0, 0});
    // Just a difference is asked for, so one move may raise the version by more than one.
    EXPECT_NE(c.transform().version(), v);
    ExpectNear(c.transform().position(), {0, 0, -2});

    // World setters land exactly where asked under a rotated, scaled parent.
    c.transform().SetPosition({5, -1, 4});
    // The rotation is set after the position and both are checked afterwards, so turning the
    // object must not shift it.
    c.transform().SetRotation(Quat::Euler(10, 20, 30));
    ExpectNear(c.transform().position(), {5, -1, 4});
    EXPECT_LT(eng::Angle(c.transform().rotation(), Quat::Euler(10, 20, 30)), 0.01f);
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
    eng::Object& a = Make("a");
    a.transform().SetLocalPosition({3, 0, -2});
    a.transform().SetLocalRotation(Quat::Euler(0, 45, 0));
    eng::Object& b = Make("b");
    b.transform().SetLocalPosition({-1, 4, 0});
    b.transform().SetLocalRotation(Quat::Euler(30, 0, 60));
    // With b at half size, o needs a local scale of 2 to keep its world scale of 1, so a scale
    // that was merely carried over would show.
    b.transform().SetLocalScale(0.5f);
    eng::Object& o = Make("o", &a);
    o.transform().SetLocalPosition({0, 1, 2});
    o.transform().SetLocalRotation(Quat::Euler(15, 25, 35));

    Vec3 pos = o.transform().position();
    Quat rot = o.transform().rotation();
    Vec3 scale = o.transform().lossyScale();
    o.SetParent(&b, true);
    EXPECT_EQ(o.parent(), &b);
    ExpectNear(o.transform().position(), pos);
    EXPECT_LT(eng::Angle(o.transform().rotation(), rot), 0.01f);
    ExpectNear(o.transform().lossyScale(), scale);

    o.Detach();
    EXPECT_EQ(o.parent(), nullptr);
    ExpectNear(o.transform().position(), pos);
    // Without a parent, local and world space are the same, so the old world position must now be
    // the local one.
    ExpectNear(o.transform().localPosition(), pos);
    EXPECT_LT(eng::Angle(o.transform().rotation(), rot), 0.01f);

    // Without keeping the world pose the local values stay and the world pose follows the parent.
    o.transform().SetLocalPosition({1, 0, 0});
    o.SetParent(&a, false);
    ExpectNear(o.transform().localPosition(), {1, 0, 0});
    // The expected point takes another route, through a's matrix: (3,0,-2) plus +x turned by 45
    // degrees, about (3.71, 0, -2.71).
    ExpectNear(o.transform().position(), a.transform().localToWorld().MultiplyPoint({1, 0, 0}));
    // The child lists must follow the parent pointer: o is listed once under a after leaving and
    // coming back, and b keeps no stale entry.
    EXPECT_EQ(a.children().size(), 1u);
    EXPECT_TRUE(b.children().empty());
}

// Rotating about an own axis keeps that axis where it is in the world; a world axis is different.
TEST_F(TransformTest, RotateTurnsAboutTheObjectsOwnAxis) {
    eng::Object& p = Make("p");
    p.transform().SetLocalRotation(Quat::Euler(0, 0, 40));
    eng::Object& o = Make("o", &p);
    o.transform().SetLocalRotation(Quat::Euler(0, 90, 0));

    Vec3 right = o.transform().right();
    Vec3 fwd = o.transform().forward();
    o.transform().Rotate(Vec3::Right(), 30);
    ExpectNear(o.transform().right(), right);
    // A turn about the own x axis equals a turn about the world direction that axis had
    // beforehand, which is why right is read before rotating.
    ExpectNear(o.transform().forward(), Quat::AngleAxis(30, right) * fwd);

    // Whole turns add up about the same axis: twelve times thirty degrees is back home.
    for (int i = 0; i < 11; ++i) o.transform().Rotate(Vec3::Right(), 30);
    // The Rotate call before the loop was the first of the twelve. Rounding builds up over them,
    // hence the looser tolerance.
    ExpectNear(o.transform().forward(), fwd, 1e-3f);

    o.transform().RotateWorld(Vec3::Up(), 90);
    ExpectNear(o.transform().forward(), Quat::AngleAxis(90, Vec3::Up()) * fwd, 1e-3f);
}

TEST_F(TransformTest, LookRotationFacesTheDirectionWithTheWorldUp) {
    Vec3 dirs[] = {{0, 0, 1}, {1, 0, 0}, {-3, 1, 2}, {0.2f, -5, 0.1f}, {0, 1, 0}, {0, -1, 0}, {0, 0, -1}};
    for (Vec3 d : dirs) {
        SCOPED_TRACE(testing::Message() << d.x << "," << d.y << "," << d.z);
        Quat q = Quat::LookRotation(d, Vec3::Up());
        Vec3 f = q * Vec3::Forward(), u = q * Vec3::Up(), r = q * Vec3::Right();
        ExpectNear(f, d.Normalized());
        EXPECT_NEAR(u.Length(), 1, kTol);
        EXPECT_NEAR(eng::Dot(u, f), 0, kTol);
        // Near vertical, the world up no longer settles where right points, so level and lean are
        // left unchecked there. {0.2, -5, 0.1} has a normalized y of about -0.999 and is skipped;
        // {-3, 1, 2} has 0.27 and is checked.
        if (std::fabs(d.Normalized().y) < 0.99f) {
            EXPECT_NEAR(r.y, 0, kTol) << "no roll: right stays level";
            EXPECT_GT(u.y, 0) << "up leans to the world's up";
        }
    }
    EXPECT_LT(eng::Angle(Quat::LookRotation({1, 0, 0}), Quat::Euler(0, 90, 0)), 0.01f);
    EXPECT_LT(eng::Angle(Quat::LookRotation({0, 0, 1}), Quat::Identity()), 0.01f);

    eng::Object& cam = Make("cam");
    cam.transform().SetPosition({1, 5, -10});
    cam.transform().LookAt({4, 1, 2});
    ExpectNear(cam.transform().forward(), (Vec3{4, 1, 2} - Vec3{1, 5, -10}).Normalized());
}

TEST_F(TransformTest, EulerAnglesReadBackWhatWasSet) {
    // Several triples describe the same rotation. These keep the angles from 0 up to 360 and the
    // pitch within 90 degrees of level, 340 standing for -20, so the same triple can be expected
    // back.
    Vec3 cases[] = {{30, 45, 60}, {340, 200, 10}, {80, 10, 20}, {0, 270, 0}, {10, 0, 359}};
    for (Vec3 e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        ExpectNear(Quat::Euler(e).EulerAngles(), e, 0.01f);
    }
    // Applied z, then x, then y: a roll of the nose first, then the pitch, then the heading.
    Vec3 f = Quat::Euler(90, 90, 0) * Vec3::Forward();
    // Pitch takes +z to -y, and the heading about y leaves it there. With the heading first the
    // result would have been +x.
    ExpectNear(f, {0, -1, 0});
    // Roll takes +y to -x, then the heading takes -x to +z.
    ExpectNear(Quat::Euler(0, 90, 90) * Vec3::Up(), {0, 0, 1});
}

TEST(MathTest, MoveTowardsStepsAtMostTheSpeedAndLandsExactly) {
    struct Case {
        Vec3 from, to;
        float step;
    } cases[] = {{{0, 0, 0}, {1, 0, 0}, 0.3f},
                 {{1, 2, 3}, {-4, 0.5f, 7}, 0.25f},
                 {{0, 0, 0}, {0, -1, 0}, 0.35f},  // the last step is most of a full one
                 {{0.1f, 0.2f, 0.3f}, {0.1f, 0.2f, 0.30001f}, 1.0f},
                 {{5, 5, 5}, {5, 5, 5}, 0.1f}};
    for (const Case& c : cases) {
        Vec3 cur = c.from;
        int steps = 0;
        float dist = eng::Distance(c.from, c.to);
        // A distance of 1 in steps of 0.3 gives 3.33, so 4 steps. The small subtraction stops
        // rounding from adding a step to an even division, and the minimum of 1 covers the tiny
        // gap of 0.00001, which would otherwise round to none.
        int expected = dist == 0 ? 0 : std::max(1, static_cast<int>(std::ceil(dist / c.step - 1e-4)));
        // The cap turns a helper that never arrives into a failed count instead of a hang.
        while (!(cur == c.to) && steps < 1000) {
            Vec3 next = eng::MoveTowards(cur, c.to, c.step);
            EXPECT_LE(eng::Distance(cur, next), c.step * (1 + 1e-5f));
            EXPECT_LT(eng::Distance(next, c.to), eng::Distance(cur, c.to)) << "always closer";
            cur = next;
            ++steps;
        }
        EXPECT_EQ(cur, c.to) << "lands exactly on the target";
        EXPECT_TRUE(eng::Reached(cur, c.to));
        EXPECT_EQ(steps, expected);
    }
    EXPECT_EQ(eng::MoveTowards({0, 0, 0}, {1, 0, 0}, 0), (Vec3{0, 0, 0})) << "no time, no move";
    EXPECT_FALSE(eng::Reached({0, 0, 0}, {0.00002f, 0, 0}));
}

TEST(MathTest, RotateTowardsTurnsAtMostTheAngleKeepingLength) {
    struct Case {
        Vec3 from, to;
        float maxRad;
    } cases[] = {{{5, 0, 0}, {0, 0, 2}, 0.1f}, {{0, 3, 0}, {1, 1, 1}, 0.05f}, {{2, 0, 0}, {-1, 0, 0}, 0.3f}};
    for (const Case& c : cases) {
        float len = c.from.Length();
        float total = AngleBetween(c.from, c.to);
        Vec3 cur = c.from;
        int steps = 0;
        auto aligned = [&](Vec3 v) {
            Vec3 a = v.Normalized(), b = c.to.Normalized();
            // The cross product vanishes for opposite directions too. Without the dot test the
            // half-turn case would count as aligned before its first step.
            return eng::Cross(a, b).Length() < 1e-5f && eng::Dot(a, b) > 0;
        };
        while (!aligned(cur) && steps < 1000) {
            Vec3 next = eng::RotateTowards(cur, c.to, c.maxRad);
            EXPECT_NEAR(next.Length(), len, 1e-4f * len);
            EXPECT_LE(AngleBetween(cur, next), c.maxRad + 1e-4f);
            cur = next;
            ++steps;
        }
        // The start's length is kept, not the target's: {5,0,0} towards {0,0,2} ends at {0,0,5},
        // after 16 steps of 0.1 for a quarter turn of 1.571.
        ExpectNear(cur, c.to.Normalized() * len, 1e-5f);
        EXPECT_EQ(steps, static_cast<int>(std::ceil(total / c.maxRad - 1e-3)));
    }
}

}  // namespace
