#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshBuilder.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "support/TestEngine.h"

namespace {

using eng::BoxCollider;
using eng::Collider;
using eng::Collision;
using eng::Object;
using eng::Quat;
using eng::Rigidbody;
using eng::Scene;
using eng::SphereCollider;
using eng::Vec3;
using testing_support::TestEngine;

// What one object heard; it outlives the object, for tests that destroy it.
struct Log {
    // Name and tag are copied as text, so an entry stays readable after the other object is gone.
    // The collider pointer is there to be compared, not followed.
    struct Heard {
        std::string what;  // "enter", "exit", "trigger-enter", "trigger-exit"
        std::string other;
        std::string tag;
        Collider* collider;
    };
    std::vector<Heard> heard;

    int Count(const std::string& what) const {
        int n = 0;
        for (auto& h : heard) n += h.what == what;
        return n;
    }
};

// Writes down every contact and trigger event its object hears.
class Recorder : public eng::Behaviour<Recorder> {
public:
    // Shared, so that a test can keep the log after the object and this component are destroyed.
    std::shared_ptr<Log> log = std::make_shared<Log>();

    // For contacts the other object comes from the collision itself, for triggers from the
    // collider that was passed in.
    void OnCollisionEnter(const Collision& c) override { Note("enter", *c.collider, c.object); }
    void OnCollisionExit(const Collision& c) override { Note("exit", *c.collider, c.object); }
    void OnTriggerEnter(Collider& c) override { Note("trigger-enter", c, &c.object()); }
    void OnTriggerExit(Collider& c) override { Note("trigger-exit", c, &c.object()); }

private:
    void Note(const char* what, Collider& c, Object* o) {
        log->heard.push_back({what, o->name(), o->tag(), &c});
    }
};

// A dynamic ball that falls unless the caller turns gravity off. The position is local, which
// equals the world position until the object gets a parent.
Object& Ball(Scene& s, const std::string& name, Vec3 pos, float radius = 0.1f) {
    Object& o = s.Create(name);
    o.SetTag("bola");
    o.transform().SetLocalPosition(pos);
    o.Add<SphereCollider>().SetRadius(radius);
    o.Add<Rigidbody>();
    o.Add<Recorder>();
    return o;
}

// A box without a body of its own, so it stays static unless the caller adds a Rigidbody to it or
// to a parent. The size is the full extent: a height of 0.2 at y 0 spans -0.1 to 0.1.
Object& Box(Scene& s, const std::string& name, Vec3 pos, Vec3 size, bool trigger = false) {
    Object& o = s.Create(name);
    o.transform().SetLocalPosition(pos);
    auto& c = o.Add<BoxCollider>();
    c.SetSize(size);
    c.SetTrigger(trigger);
    o.Add<Recorder>();
    return o;
}

// These three lookups dereference what Find returns, so the name must exist and the object must
// have the component asked for.
Log& Heard(Scene& s, const std::string& name) {
    return *s.Find(name)->Get<Recorder>()->log;
}
Rigidbody& Body(Scene& s, const std::string& name) {
    return *s.Find(name)->Get<Rigidbody>();
}
Vec3 Pos(Scene& s, const std::string& name) {
    return s.Find(name)->transform().position();
}

TEST(PhysicsTriggers, BallFallingThroughGivesOneEnterAndOneExitOnBothSides) {
    TestEngine t;
    Scene& s = t.Load([](Scene& s) {
        // The gate spans y -0.1 to 0.1, so a ball of radius 0.1 overlaps it from y 0.2 down to
        // -0.2 and is well clear by the end.
        Box(s, "gate", {0, 0, 0}, {1, 0.2f, 1}, true).SetTag("puerta");
        Ball(s, "ball", {0, 1, 0});
    });
    t.RunFor(1.5);
    ASSERT_LT(Pos(s, "ball").y, -1.0f) << "a trigger must not stop the ball";
    for (auto [self, other, tag] :
         {std::tuple{"ball", "gate", "puerta"}, std::tuple{"gate", "ball", "bola"}}) {
        const Log& r = Heard(s, self);
        // Exactly two entries: a repeated enter while the ball is still inside would show up here.
        ASSERT_EQ(r.heard.size(), 2u) << self;
        EXPECT_EQ(r.heard[0].what, "trigger-enter") << self;
        EXPECT_EQ(r.heard[1].what, "trigger-exit") << self;
        EXPECT_EQ(r.heard[0].other, other);
        EXPECT_EQ(r.heard[0].tag, tag);
        EXPECT_EQ(r.heard[0].collider, s.Find(other)->Get<Collider>());
    }
}

// A step tells its exits first, then its enters, each in the order the colliders came into the
// world: of balls reaching a trigger together the first made is told first, and a ball passing from
// one trigger to the next hears it leave the first before it enters the second.
TEST(PhysicsTriggers, AStepTellsExitsFirstThenInTheOrderTheCollidersCameIn) {
    TestEngine t;
    Scene& s = t.Load([](Scene& s) {
        Box(s, "zone", {0, 0, 0}, {2, 2, 2}, true);
        Box(s, "next", {5, 0, 0}, {2, 2, 2}, true);
        // The balls' bodies are made in the opposite order to their colliders, so Bullet meets
        // them in an order of its own.
        for (int i = 0; i < 5; ++i) {
            Object& o = s.Create("b" + std::to_string(i));
            o.transform().SetLocalPosition({-5, 3.0f * i, 0});
            o.Add<SphereCollider>().SetRadius(0.1f);
            o.Add<Recorder>();
        }
        for (int i = 4; i >= 0; --i) s.Find("b" + std::to_string(i))->Add<Rigidbody>().SetUseGravity(false);
    });
    t.Frames(1);
    for (int i = 4; i >= 0; --i)
        s.Find("b" + std::to_string(i))->transform().SetPosition({0.4f * (i - 2), 0, 0});
    t.RunFor(0.05);
    const Log& zone = Heard(s, "zone");
    ASSERT_EQ(zone.heard.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(zone.heard[i].other, "b" + std::to_string(i));

    s.Find("b2")->transform().SetPosition({5, 0, 0});
    t.RunFor(0.05);
    const Log& ball = Heard(s, "b2");
    ASSERT_EQ(ball.heard.size(), 3u);
    EXPECT_EQ(ball.heard[1].what, "trigger-exit");
    EXPECT_EQ(ball.heard[1].other, "zone");
    EXPECT_EQ(ball.heard[2].what, "trigger-enter");
    EXPECT_EQ(ball.heard[2].other, "next");
}

// Which overlapping pairs report, by what each side is.
TEST(PhysicsTriggers, WhichPairsReport) {
    // The table comes down to two rules. A trigger pair reports as soon as one side has a body,
    // even a kinematic one; a solid pair reports only when one side is dynamic.
    enum class Side { StaticSolid, StaticTrigger, KinematicSolid, KinematicTrigger, DynamicSolid };
    struct Case {
        Side a, b;
        const char* heard;  // what `a` hears, or "" for nothing
    } cases[] = {
        {Side::StaticTrigger, Side::StaticSolid, ""},
        {Side::StaticTrigger, Side::StaticTrigger, ""},
        {Side::StaticTrigger, Side::KinematicSolid, "trigger-enter"},
        {Side::KinematicTrigger, Side::StaticSolid, "trigger-enter"},
        {Side::KinematicTrigger, Side::DynamicSolid, "trigger-enter"},
        {Side::StaticSolid, Side::KinematicSolid, ""},
        {Side::StaticSolid, Side::DynamicSolid, "enter"},
        {Side::KinematicSolid, Side::DynamicSolid, "enter"},
    };
    for (const Case& c : cases) {
        TestEngine t;
        Scene& s = t.Load([&](Scene& s) {
            auto make = [&](const char* name, Side side, Vec3 pos) {
                bool trigger = side == Side::StaticTrigger || side == Side::KinematicTrigger;
                Object& o = Box(s, name, pos, {1, 1, 1}, trigger);
                if (side == Side::KinematicSolid || side == Side::KinematicTrigger)
                    o.Add<Rigidbody>().SetKinematic(true);
                // Without gravity the dynamic box does not fall out of the overlap before it is
                // checked.
                if (side == Side::DynamicSolid) o.Add<Rigidbody>().SetUseGravity(false);
            };
            make("a", c.a, {0, 0, 0});
            // Unit boxes this far apart still share 0.5 in x and 0.8 in y, so every pair overlaps
            // from the first step.
            make("b", c.b, {0.5f, 0.2f, 0});
        });
        t.Frames(3);
        const Log& r = Heard(s, "a");
        std::string what = r.heard.empty() ? "" : r.heard[0].what;
        EXPECT_EQ(what, c.heard) << "case " << (&c - cases);
        // The overlap lasts several steps but may be told only once.
        EXPECT_LE(r.heard.size(), 1u) << "case " << (&c - cases);
    }
}

// A ball rests inside a trigger; something takes one side away. Nothing more is heard, not even
// an exit, also after the ball is moved away; switching it back on is a new enter.
TEST(PhysicsTriggers, ColliderSwitchedOffMidOverlapReportsNothingMore) {
    struct Case {
        const char* name;
        std::function<void(Scene&)> off;
        std::function<void(Scene&)> on;  // empty when it cannot come back
    } cases[] = {
        {"trigger disabled", [](Scene& s) { s.Find("zone")->Get<Collider>()->SetEnabled(false); },
         [](Scene& s) { s.Find("zone")->Get<Collider>()->SetEnabled(true); }},
        {"trigger hidden", [](Scene& s) { s.Find("zone")->SetActive(false); },
         [](Scene& s) { s.Find("zone")->SetActive(true); }},
        {"trigger destroyed", [](Scene& s) { s.Destroy(*s.Find("zone")); }, {}},
        {"ball collider disabled", [](Scene& s) { s.Find("ball")->Get<Collider>()->SetEnabled(false); },
         [](Scene& s) { s.Find("ball")->Get<Collider>()->SetEnabled(true); }},
        {"ball collider destroyed", [](Scene& s) { s.Destroy(*s.Find("ball")->Get<Collider>()); }, {}},
    };
    for (const Case& c : cases) {
        TestEngine t;
        Scene& s = t.Load([](Scene& s) {
            // The zone spans y 0.1 to 1.1. The ball comes to rest with its centre at 0.1 and its
            // top at 0.2, so it stays partly inside.
            Box(s, "zone", {0, 0.6f, 0}, {2, 1, 2}, true);  // clear of the floor, which it would hear
            Box(s, "floor", {0, -0.05f, 0}, {4, 0.1f, 4});
            Ball(s, "ball", {0, 0.3f, 0});
        });
        t.RunFor(0.5);
        // Holding the log itself keeps it alive in the case that destroys the zone together with
        // its recorder. The ball's object is never destroyed, so a plain reference is enough for
        // its log.
        std::shared_ptr<Log> zoneLog = s.Find("zone")->Get<Recorder>()->log;
        const Log& zone = *zoneLog;
        const Log& ball = Heard(s, "ball");
        ASSERT_EQ(zone.Count("trigger-enter"), 1) << c.name;
        c.off(s);
        t.RunFor(0.3);
        // With its collider off, the ball has nothing to rest on. Making it kinematic stops the
        // fall, so it stays where the next line puts it.
        Body(s, "ball").SetKinematic(true);
        s.Find("ball")->transform().SetPosition({0, 3, 0});  // well out of the zone
        t.RunFor(0.3);
        // The one entry is the enter from before the switch, so leaving the zone added nothing.
        EXPECT_EQ(zone.heard.size(), 1u) << c.name;
        EXPECT_EQ(ball.Count("trigger-enter"), 1) << c.name;
        EXPECT_EQ(ball.Count("trigger-exit"), 0) << c.name;
        if (!c.on) continue;
        // The ball goes back before the collider is switched on, so the overlap already exists
        // when it returns. It is still kinematic, which is enough for a static trigger to report.
        s.Find("ball")->transform().SetPosition({0, 0.3f, 0});
        c.on(s);
        t.RunFor(0.3);
        EXPECT_EQ(zone.Count("trigger-enter"), 2) << c.name << ": back on is a new enter";
        EXPECT_EQ(zone.Count("trigger-exit"), 0) << c.name;
    }
}

// The first handler to hear of two balls entering in the same step switches the trigger off; the
// second ball's enter is no longer told to anyone.
class SwitchOffOnEnter : public eng::Behaviour<SwitchOffOnEnter> {
public:
    int calls = 0;
    void OnTriggerEnter(Collider&) override {
        ++calls;
        // Switched off in the middle of event delivery, while the other ball's enter from the same
        // step is still waiting.
        object().Get<Collider>()->SetEnabled(false);
    }
};

TEST(PhysicsTriggers, SwitchingOffInAHandlerSilencesTheRestOfTheStep) {
    TestEngine t;
    Scene& s = t.Load([](Scene& s) {
        Object& zone = Box(s, "zone", {0, 0, 0}, {2, 0.2f, 2}, true);
        zone.Add<SwitchOffOnEnter>();
        // Both balls start at the same height and fall alike, so they reach the zone in the same
        // step.
        Ball(s, "left", {-0.5f, 1, 0});
        Ball(s, "right", {0.5f, 1, 0});
    });
    t.RunFor(1.0);
    EXPECT_EQ(s.Find("zone")->Get<SwitchOffOnEnter>()->calls, 1);
    // At most one ball may have heard its enter: the one whose pair was being told when the zone
    // went off. Whether it did depends on which side is told first, so zero is accepted too.
    EXPECT_LE(Heard(s, "left").heard.size() + Heard(s, "right").heard.size(), 1u);
}

TEST(PhysicsTriggers, TriggerSwitchedToSolidStopsBalls) {
    TestEngine t;
    Scene& s = t.Load([](Scene& s) {
        Box(s, "slab", {0, 0, 0}, {2, 0.2f, 2}, true);
        Ball(s, "early", {-0.5f, 0.5f, 0});  // passes while the slab is a trigger
    });
    t.RunFor(0.6);
    // The first ball must be clear below the slab before the switch, or it would be caught inside
    // a solid box.
    ASSERT_LT(Pos(s, "early").y, -0.5f);
    s.Find("slab")->Get<Collider>()->SetTrigger(false);
    // Created while the scene is already running, so it meets the slab only as a solid.
    Ball(s, "late", {0.5f, 0.5f, 0});
    t.RunFor(1.0);
    // The top of the slab at 0.1 plus the radius of 0.1.
    EXPECT_NEAR(Pos(s, "late").y, 0.2f, 0.02f) << "the ball must rest on the slab";
    EXPECT_EQ(Heard(s, "late").Count("enter"), 1);
    EXPECT_EQ(Heard(s, "late").Count("trigger-enter"), 0);
}

// A contact that exists only in the first of two substeps still counts for the step.
TEST(PhysicsTriggers, ContactOfAnIntermediateSubstepCounts) {
    TestEngine t;
    Scene& s = t.Load([](Scene& s) {
        s.System<eng::PhysicsWorld>().SetSubsteps(2);
        // The sheet reaches 0.01 to each side of y 0, so a ball of radius 0.1 overlaps it only
        // within 0.11 of the centre. Of the heights listed below only 0.1 qualifies, and the same
        // step then sees -0.2, which is clear again. Looking only at the last substep would miss
        // the touch.
        Box(s, "sheet", {0, 0, 0}, {2, 0.02f, 2}, true);
        Object& b = Ball(s, "bullet", {0, 0.7f, 0});
        b.Get<Rigidbody>()->SetUseGravity(false);
        b.Get<Rigidbody>()->SetVelocity({0, -30, 0});  // 0.3 a substep: seen at y 0.7, 0.4, 0.1, -0.2
    });
    t.RunFor(0.2);
    ASSERT_LT(Pos(s, "bullet").y, -1.0f);
    EXPECT_EQ(Heard(s, "sheet").Count("trigger-enter"), 1);
    EXPECT_EQ(Heard(s, "sheet").Count("trigger-exit"), 1);
}

TEST(PhysicsContacts, EnterOncePerTouchOnBothObjects) {
    struct Case {
        float bounciness;
        bool bounces;
    } cases[] = {{0.0f, false}, {0.6f, true}};
    for (const Case& c : cases) {
        TestEngine t;
        Scene& s = t.Load([&](Scene& s) {
            // Ball and floor share one material, so the bounce does not depend on how two
            // different values would be combined.
            auto mat = std::make_shared<eng::PhysicMaterial>(eng::PhysicMaterial{0.6f, c.bounciness});
            Object& floor = Box(s, "floor", {0, -0.05f, 0}, {4, 0.1f, 4});
            floor.SetTag("suelo");
            floor.Get<Collider>()->SetMaterial(mat);
            Ball(s, "ball", {0, 1, 0}).Get<Collider>()->SetMaterial(mat);
        });
        t.RunFor(3.0);
        const Log& ball = Heard(s, "ball");
        const Log& floor = Heard(s, "floor");
        int enters = ball.Count("enter"), exits = ball.Count("exit");
        if (c.bounces) {
            // The exact number of bounces is left open, as it depends on how the energy is lost.
            EXPECT_GE(enters, 3) << "each bounce is a new touch";
        } else {
            EXPECT_EQ(enters, 1) << "resting is one touch, not one per step";
        }
        // Each exit is followed by another enter and the last touch never ends: three enters go
        // with two exits.
        EXPECT_EQ(exits, enters - 1) << "the ball ends resting on the floor";
        EXPECT_EQ(floor.Count("enter"), enters);
        EXPECT_EQ(floor.Count("exit"), exits);
        // Stops here if nothing was heard, since the lines below read the first entry.
        ASSERT_FALSE(ball.heard.empty());
        EXPECT_EQ(ball.heard[0].tag, "suelo");
        EXPECT_EQ(floor.heard[0].other, "ball");
        EXPECT_EQ(floor.heard[0].tag, "bola");
        EXPECT_NEAR(Pos(s, "ball").y, 0.1f, 0.01f);
    }
}

// Turns its body about y by `degPerSec` with MoveRotation, as the drum turns its paddles.
class Turner : public eng::Behaviour<Turner> {
public:
    float degPerSec = 180;
    bool transformWaited = true;  // the transform never showed a move before its step
    // Asks for the next turn and checks two things straight after: the body already answers with
    // the target rotation, while the transform still shows the old one until the step has run. At
    // the default speed a step is 3.6 degrees, far above the 0.1 allowed, so a body still at its
    // old rotation would be noticed.
    void FixedUpdate() override {
        Rigidbody& rb = *object().Get<Rigidbody>();
        Quat before = transform().rotation();
        Quat target = rb.rotation() * Quat::AngleAxis(degPerSec * time().deltaTime, Vec3::Up());
        rb.MoveRotation(target);
        if (!(transform().rotation() == before)) transformWaited = false;
        if (eng::Angle(rb.rotation(), target) > 0.1f) transformWaited = false;
    }
};

// Degrees in the range -180 to 180, with +x at 0 and +z at 90. A turn about +y carries +x towards
// -z, so this angle goes down as the paddle turns.
float AngleAboutY(Vec3 p) {
    return std::atan2(p.z, p.x) * eng::kRad2Deg;
}

TEST(PhysicsKinematic, PaddleTurnedByMoveRotationPushesBallsAndReportsItsChildCollider) {
    TestEngine t;
    Scene& s = t.Load([](Scene& s) {
        Box(s, "floor", {0, -0.05f, 0}, {4, 0.1f, 4});
        Object& set = s.Create("set");
        // The only body is on the parent. The blades have just colliders and move as parts of it,
        // yet events must still name the blade that was touched.
        set.Add<Rigidbody>().SetKinematic(true);
        set.Add<Turner>();
        for (auto [name, x] : {std::pair{"blade", 0.6f}, std::pair{"blade2", -0.6f}}) {
            // Each blade runs from 0.15 to 1.05 out from the axis, which covers the distance of
            // both balls.
            Object& blade = Box(s, name, {x, 0.15f, 0}, {0.9f, 0.3f, 0.05f});
            blade.SetTag("palas");
            // False keeps the local position, so the blade's offset is measured from the parent.
            blade.SetParent(&set, false);
        }
        // The second blade sweeps through here a quarter turn in; the first never comes.
        Box(s, "counter", {0, 0.15f, 0.6f}, {0.2f, 0.2f, 0.2f}, true);
        // Turning about +y takes +x towards -z: the balls wait there, a quarter turn ahead.
        Ball(s, "b1", {0.35f, 0.1f, -0.35f});
        Ball(s, "b2", {0.6f, 0.1f, -0.6f});
    });
    t.RunFor(1.0);
    // 50 steps of 3.6 degrees: half a turn.
    EXPECT_LT(eng::Angle(s.Find("set")->transform().rotation(), Quat::AngleAxis(180, Vec3::Up())), 0.5f);
    EXPECT_TRUE(s.Find("set")->Get<Turner>()->transformWaited);
    for (const char* name : {"b1", "b2"}) {
        // Both balls start at -45 degrees. One pushed past the half turn may read 170, which gives
        // 215 and is brought back to -145, so a sweep across the seam still counts as a negative
        // turn.
        float moved = AngleAboutY(Pos(s, name)) - AngleAboutY(Vec3{1, 0, -1});
        if (moved > 180) moved -= 360;
        EXPECT_LT(moved, -60.0f) << name << " must be swept around with the blade";
        bool touched = false;
        for (auto& h : Heard(s, name).heard)
            touched |= h.what == "enter" && h.other == "blade" && h.tag == "palas" &&
                       h.collider == s.Find("set/blade")->Get<Collider>();
        EXPECT_TRUE(touched) << name << " must hear the blade itself";
    }
    // Both balls touch this blade, and its own recorder hears them although the body belongs to
    // the parent.
    EXPECT_GE(Heard(s, "blade").Count("enter"), 2);
    const Log& counter = Heard(s, "counter");
    // Exactly one pass: a visit from the first blade or from a ball would add entries.
    ASSERT_EQ(counter.heard.size(), 2u);
    EXPECT_EQ(counter.heard[0].what, "trigger-enter");
    EXPECT_EQ(counter.heard[1].what, "trigger-exit");
    EXPECT_EQ(counter.heard[0].collider, s.Find("set/blade2")->Get<Collider>());
}

TEST(PhysicsKinematic, SetKinematicAtRuntimeFreezesAndUnfreezes) {
    TestEngine t;
    Scene& s = t.Load([](Scene& s) { Ball(s, "ball", {0, 5, 0}); });
    t.RunFor(0.3);
    Rigidbody& rb = Body(s, "ball");
    // Makes sure the ball is moving fast, so that stopping it is worth checking.
    ASSERT_LT(rb.velocity().y, -2.0f);
    rb.SetKinematic(true);
    EXPECT_EQ(rb.velocity(), Vec3{}) << "stopped at once";
    t.Frames(1);
    float y = Pos(s, "ball").y;
    t.RunFor(0.5);
    // Exact equality is meant: a kinematic body must not drift at all.
    EXPECT_EQ(Pos(s, "ball").y, y) << "a kinematic ball stays put";
    s.Find("ball")->transform().SetPosition({1, 4, 0});
    t.RunFor(0.2);
    EXPECT_EQ(Pos(s, "ball"), (Vec3{1, 4, 0})) << "and follows its object";
    rb.SetKinematic(false);
    t.Frames(1);  // at most two steps of falling, from rest
    EXPECT_LT(rb.velocity().y, 0.0f);
    // The ball was faster than 2 when it was frozen, so a speed under 0.5 shows that the old
    // velocity did not come back.
    EXPECT_GT(rb.velocity().y, -0.5f);
    t.RunFor(0.5);
    EXPECT_LT(Pos(s, "ball").y, 3.0f);
    EXPECT_NEAR(Pos(s, "ball").x, 1.0f, 1e-4f);
}

TEST(PhysicsKinematic, BodyFollowsItsObjectWhenCodeMovesOrReparentsIt) {
    TestEngine t;
    Scene& s = t.Load([](Scene& s) {
        Box(s, "floor", {0, -0.05f, 0}, {10, 0.1f, 10});
        Object& holder = s.Create("holder");
        Ball(s, "ball", {0, 0.1f, 0}).SetParent(&holder, false);
        // The template has the parts of a falling ball and hangs at y 2 with nothing under it, so
        // any simulation of it would show as a change of height.
        Object& tmpl = s.CreateTemplate("template");
        tmpl.transform().SetLocalPosition({3, 2, 3});
        tmpl.Add<SphereCollider>().SetRadius(0.1f);
        tmpl.Add<Rigidbody>();
    });
    t.RunFor(0.5);
    ASSERT_NEAR(Pos(s, "ball").y, 0.1f, 0.01f);

    s.Find("holder")->transform().SetPosition({2, 0, 0});  // the parent moves: the ball goes along
    t.RunFor(0.3);
    EXPECT_NEAR(Pos(s, "ball").x, 2.0f, 1e-3f);
    EXPECT_NEAR(Pos(s, "ball").y, 0.1f, 0.01f);

    s.Find("ball")->transform().SetPosition({-2, 1, 0});  // moved by code: it falls from there
    t.RunFor(0.1);
    EXPECT_NEAR(Pos(s, "ball").x, -2.0f, 1e-3f);
    // Between the two limits: lower than the 1 it was put at, so it is falling, but not yet near
    // the floor.
    EXPECT_GT(Pos(s, "ball").y, 0.5f);
    EXPECT_LT(Pos(s, "ball").y, 1.0f);

    // Detached before the holder moves. Still attached, the ball would go 3 along with it and end
    // at x 1 instead of -2.
    s.Find("ball")->Detach();  // keeps its world pose and goes on falling
    s.Find("holder")->transform().SetPosition({5, 0, 0});
    t.RunFor(1.0);
    EXPECT_NEAR(Pos(s, "ball").x, -2.0f, 1e-3f);
    EXPECT_NEAR(Pos(s, "ball").y, 0.1f, 0.01f);

    const Object* tmpl = nullptr;  // never simulated; its copy is
    for (auto& o : s.objects())
        if (o->isTemplate()) tmpl = o.get();
    ASSERT_NE(tmpl, nullptr);
    Object& copy = s.Instantiate(*tmpl);
    t.RunFor(0.3);
    // The copy starts at the template's height of 2 and must have dropped, while the template has
    // not moved at all.
    EXPECT_EQ(tmpl->transform().position(), (Vec3{3, 2, 3}));
    EXPECT_LT(copy.transform().position().y, 1.8f);
}

TEST(PhysicsBodies, DragTakesSpeedDownByEToTheMinusDragPerSecond) {
    for (float drag : {0.0f, 1.0f, 3.0f}) {
        TestEngine t;
        Scene& s = t.Load([&](Scene& s) {
            Object& b = Ball(s, "ball", {0, 0, 0});
            b.Get<Rigidbody>()->SetUseGravity(false);
            b.Get<Rigidbody>()->SetDrag(drag);
            b.Get<Rigidbody>()->SetVelocity({10, 0, 0});
        });
        t.RunFor(1.0);
        // The tolerance is 2 percent of the expected speed, so it shrinks with it: 10 for no drag,
        // about 3.68 for drag 1 and about 0.50 for drag 3.
        EXPECT_NEAR(Body(s, "ball").velocity().x, 10 * std::exp(-drag), 0.02f * 10 * std::exp(-drag)) << drag;
    }
}

TEST(PhysicsRaycast, HitsTheNearestSolidColliderAndIgnoresTriggers) {
    TestEngine t;
    Scene& s = t.Load([](Scene& s) {
        Box(s, "mist", {0, 0, 1}, {1, 1, 0.2f}, true);
        Box(s, "near", {0, 0, 2}, {1, 1, 0.2f});
        Box(s, "far", {0, 0, 4}, {1, 1, 0.2f});
        Object& set = s.Create("set");
        // The blades keep their local offsets when parented, so they stand at x 3, out of the way
        // of the rays along x 0.
        set.transform().SetLocalPosition({3, 0, 0});
        set.Add<Rigidbody>().SetKinematic(true);
        Box(s, "blade1", {0, 0, 1}, {0.2f, 0.2f, 0.2f}).SetParent(&set, false);
        Box(s, "blade2", {0, 0, 2}, {0.2f, 0.2f, 0.2f}).SetParent(&set, false);
    });
    eng::PhysicsWorld& w = s.System<eng::PhysicsWorld>();  // before any step: the ray syncs first
    eng::RaycastHit hit;
    ASSERT_TRUE(w.Raycast({0, 0, 0}, {0, 0, 1}, 100, &hit));
    EXPECT_EQ(hit.collider, s.Find("near")->Get<Collider>());
    // The near box is centred at 2 and is 0.2 deep, so its front face is at 1.9.
    EXPECT_NEAR(hit.distance, 1.9f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 1.9f, 1e-3f);
    // A reach of 1.5 passes right through the trigger, which ends at 1.1, and stops short of the
    // near box.
    EXPECT_FALSE(w.Raycast({0, 0, 0}, {0, 0, 1}, 1.5f, &hit)) << "the trigger alone is no hit";

    // No step runs between this and the next ray, so the ray must pick up the change by itself.
    s.Find("near")->SetActive(false);
    ASSERT_TRUE(w.Raycast({0, 0, 0}, {0, 0, 1}, 100, &hit));
    EXPECT_EQ(hit.collider, s.Find("far")->Get<Collider>());

    // A ray into a compound body names the child it hits.
    ASSERT_TRUE(w.Raycast({3, 0, 5}, {0, 0, -1}, 100, &hit));
    // The ray comes from z 5 backwards, so it meets the blade at z 2 before the one at z 1.
    EXPECT_EQ(hit.collider, s.Find("set/blade2")->Get<Collider>());
}

// A convex mesh collides as its hull, which holds each corner once however many faces share it
// and however little the copies differ.
TEST(PhysicsShapes, HullHoldsEachCornerOnce) {
    TestEngine t;
    Scene& s = t.Load([](Scene& s) {
        auto mesh = eng::meshes::Box({2, 0.2f, 2})->ToTriangleMesh();
        const std::size_t corners = mesh->vertices.size();
        for (std::size_t i = 0; i < corners; ++i)
            mesh->vertices.push_back(mesh->vertices[i] + Vec3{1e-6f, 0, 0});
        auto& hull = s.Create("block").Add<eng::MeshCollider>();
        hull.SetMesh(mesh);
        hull.SetConvex(true);
        Ball(s, "ball", {0.85f, 0.5f, 0.85f});
    });
    t.RunFor(1.5);
    const btCollisionObjectArray& all = s.System<eng::PhysicsWorld>().bullet().getCollisionObjectArray();
    int hulls = 0;
    for (int i = 0; i < all.size(); ++i)
        if (const auto* h = dynamic_cast<const btConvexHullShape*>(all[i]->getCollisionShape())) {
            ++hulls;
            EXPECT_EQ(h->getNumPoints(), 8);
        }
    EXPECT_EQ(hulls, 1);
    EXPECT_NEAR(Pos(s, "ball").y, 0.2f, 0.01f) << "resting on the block's top, near its corner";
}

// The broadphase's bounds, set after bodies are in, keep every pair: inside and outside them.
TEST(PhysicsWorldSettings, BoundsSetLateKeepWhatCollidesInsideAndOutside) {
    TestEngine t;
    Scene& s = t.Load([](Scene& s) {
        Box(s, "floor", {0, -0.05f, 0}, {2, 0.1f, 2});
        Box(s, "farFloor", {20, -0.05f, 0}, {2, 0.1f, 2});
        Ball(s, "ball", {0, 1, 0});
        Ball(s, "farBall", {20, 1, 0});
    });
    t.Frames(2);
    s.System<eng::PhysicsWorld>().SetBounds({-5, -5, -5}, {5, 5, 5});
    t.RunFor(1.5);
    for (const char* name : {"ball", "farBall"}) {
        EXPECT_NEAR(Pos(s, name).y, 0.1f, 0.01f) << name;
        EXPECT_EQ(Heard(s, name).Count("enter"), 1) << name;
        // A ray from above finds the ball, inside the bounds and outside them.
        eng::RaycastHit hit;
        ASSERT_TRUE(s.System<eng::PhysicsWorld>().Raycast(Pos(s, name) + Vec3{0, 2, 0}, {0, -1, 0}, 5, &hit))
            << name;
        EXPECT_EQ(hit.collider, s.Find(name)->Get<Collider>()) << name;
    }
}

// A ball resting on a kinematic platform that is left still falls asleep with it; moving the
// platform wakes both and carries the ball.
TEST(PhysicsWorldSettings, BallOnAStillKinematicBodySleepsAndWakesWhenItMoves) {
    TestEngine t;
    Scene& s = t.Load([](Scene& s) {
        s.System<eng::PhysicsWorld>().SetSleepThresholds(0.8f, 1.0f);
        // The platform's top is at y 0, so a resting ball has its centre at 0.1.
        Box(s, "platform", {0, -0.05f, 0}, {2, 0.1f, 2}).Add<Rigidbody>().SetKinematic(true);
        Ball(s, "ball", {0, 0.3f, 0});
    });
    t.RunFor(5);
    ASSERT_TRUE(Body(s, "ball").IsSleeping());
    EXPECT_TRUE(Body(s, "platform").IsSleeping());
    EXPECT_NEAR(Pos(s, "ball").y, 0.1f, 0.01f);
    for (int i = 1; i <= 30; ++i) {
        // Each target is counted from the starting height and not from the current one, so errors
        // do not add up. After 30 moves the centre is at 0.25 and the top at 0.3.
        Body(s, "platform").MovePosition({0, -0.05f + 0.01f * static_cast<float>(i), 0});
        t.Frames(1);
    }
    EXPECT_FALSE(Body(s, "ball").IsSleeping());
    // A ball left behind would still be near 0.1; one carried along sits near 0.4.
    EXPECT_GT(Pos(s, "ball").y, 0.3f) << "carried up with the platform";
}

}  // namespace
