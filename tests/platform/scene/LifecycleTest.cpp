#include <gtest/gtest.h>

#include "Probe.h"
#include "support/TestEngine.h"

namespace {

using testing_support::EventLog;
using testing_support::Probe;
using testing_support::TestEngine;

// Publishes itself when woken, as the game's components with an `instancia` do.
class Published : public eng::Behaviour<Published> {
public:
    static Published* instancia;
    void Awake() override { instancia = this; }
    void OnDestroy() override {
        if (instancia == this) instancia = nullptr;
    }
};
Published* Published::instancia = nullptr;

class LifecycleTest : public ::testing::Test {
protected:
    Probe& Add(eng::Scene& s, const std::string& name, eng::Object* parent = nullptr) {
        return s.Create(name, parent).Add<Probe>(&log);
    }
    EventLog log;
    TestEngine te;
};

TEST_F(LifecycleTest, EveryAwakeBeforeAnyStartAndStartBeforeFirstUpdate) {
    Published* seenFromStart = nullptr;
    te.Load([&](eng::Scene& s) {
        // The first component looks up one created after it in the same scene.
        Add(s, "A").onStart = [&](Probe&) { seenFromStart = Published::instancia; };
        Add(s, "B");
        s.Create("C").Add<Published>();
        Add(s, "D", &s.Create("parent"));
    });
    EXPECT_EQ(log.Count("", "Awake"), 3) << "woken when the scene is built";
    EXPECT_EQ(log.Count("", "Start"), 0) << "nothing starts before the first frame";

    te.Frames(3);
    int lastAwake = log.Last("", "Awake");
    int firstStart = log.First("", "Start");
    ASSERT_GE(firstStart, 0);
    EXPECT_LT(lastAwake, firstStart);
    for (const char* who : {"A", "B", "D"}) {
        SCOPED_TRACE(who);
        EXPECT_EQ(log.Count(who, "Start"), 1);
        EXPECT_EQ(log.Count(who, "Update"), 3);
        EXPECT_LT(log.First(who, "Start"), log.First(who, "Update"));
        EXPECT_EQ(log.FirstEvent(who, "Start")->frame, 1u);
    }
    EXPECT_NE(seenFromStart, nullptr) << "an instancia published on creation is there for every Start";
}

TEST_F(LifecycleTest, ObjectsMadeDuringAFrameStartOnTheNextFrame) {
    te.Load([&](eng::Scene& s) {
        Add(s, "maker").onUpdate = [&](Probe& p) {
            if (p.time().frameCount == 2) Add(p.scene(), "late");
        };
        // Made during Start: it must not start (or update) in the frame that is already starting.
        Add(s, "starter").onStart = [&](Probe& p) { Add(p.scene(), "fromStart"); };
    });
    te.Frames(4);

    const auto* awake = log.FirstEvent("late", "Awake");
    ASSERT_NE(awake, nullptr);
    EXPECT_EQ(awake->frame, 2u) << "woken when made";
    EXPECT_EQ(log.FirstEvent("late", "Start")->frame, 3u);
    EXPECT_EQ(log.FirstEvent("late", "Update")->frame, 3u);
    EXPECT_LT(log.First("late", "Start"), log.First("late", "Update"));

    EXPECT_EQ(log.FirstEvent("fromStart", "Awake")->frame, 1u);
    EXPECT_EQ(log.FirstEvent("fromStart", "Start")->frame, 2u);
    EXPECT_EQ(log.FirstEvent("fromStart", "Update")->frame, 2u);
}

TEST_F(LifecycleTest, HiddenObjectGetsNoCallsUntilShown) {
    Probe* child = nullptr;
    Probe* sleeper = nullptr;
    eng::Object* parent = nullptr;
    te.Load([&](eng::Scene& s) {
        parent = &s.Create("parent");
        child = &Add(s, "child", parent);
        // Made hidden: not even woken until shown.
        eng::Object& hidden = s.Create("sleeper");
        sleeper = &hidden.Add<Probe>(&log);
        hidden.SetActive(false);
    });
    te.RunFor(0.1);
    EXPECT_EQ(log.Count("sleeper", "Awake"), 0);

    parent->SetActive(false);  // hides the child through its parent
    EXPECT_EQ(log.Count("child", "OnDisable"), 1);
    log.Clear();
    te.RunFor(0.5);
    EXPECT_EQ(log.Count("child", "Update"), 0);
    EXPECT_EQ(log.Count("child", "FixedUpdate"), 0);

    parent->SetActive(true);
    sleeper->object().SetActive(true);
    EXPECT_EQ(log.Count("child", "OnEnable"), 1);
    EXPECT_EQ(log.Count("sleeper", "Awake"), 1);
    te.Frames(2);
    EXPECT_EQ(log.Count("child", "Update"), 2);
    EXPECT_EQ(log.Count("child", "Start"), 0) << "started once, long ago";
    EXPECT_EQ(log.Count("sleeper", "Start"), 1);
}

// OnEnable and OnDisable alternate: a child hidden on its own is not disabled again with its parent.
TEST_F(LifecycleTest, EnableAndDisableAlternateThroughTheHierarchy) {
    eng::Object* parent = nullptr;
    eng::Object* child = nullptr;
    te.Load([&](eng::Scene& s) {
        parent = &s.Create("parent");
        Add(s, "onParent", parent);
        child = &Add(s, "child", parent).object();
    });
    te.Frames(1);
    child->SetActive(false);
    parent->SetActive(false);
    parent->SetActive(true);  // the child stays hidden
    child->SetActive(true);
    child->SetActive(false);
    te.scene().Destroy(*parent);  // shown, with its child hidden
    te.Frames(1);

    std::vector<std::string> seen;
    for (const auto& e : log.events())
        if (e.who == "child" && (e.what == "OnEnable" || e.what == "OnDisable")) seen.push_back(e.what);
    EXPECT_EQ(seen, (std::vector<std::string>{"OnEnable", "OnDisable", "OnEnable", "OnDisable"}));
    EXPECT_EQ(log.Count("child", "OnDestroy"), 1);
}

TEST_F(LifecycleTest, HiddenOrDestroyedDuringAFrameIsNotCalledLaterInIt) {
    Probe* victims[2] = {};
    te.Load([&](eng::Scene& s) {
        // The killer is made first, so its Update comes before the victims' in each frame.
        Add(s, "killer").onUpdate = [&](Probe& p) {
            if (p.time().frameCount != 3) return;
            victims[0]->object().SetActive(false);
            p.scene().Destroy(victims[1]->object());
        };
        // Hidden by another's Start in the first frame: it must not start in it.
        Add(s, "hider").onStart = [&](Probe& p) { p.scene().Find("shy")->SetActive(false); };
        victims[0] = &Add(s, "hidden");
        victims[1] = &Add(s, "destroyed");
        Add(s, "childOfDestroyed", &victims[1]->object());
        Add(s, "shy");
    });
    te.Frames(2);
    EXPECT_EQ(log.Count("shy", "Start"), 0);
    EXPECT_EQ(log.Count("shy", "Update"), 0);
    log.Clear();
    te.Frames(1);
    EXPECT_EQ(log.Count("hidden", "Update"), 0);
    EXPECT_EQ(log.Count("destroyed", "Update"), 0);
    EXPECT_EQ(log.Count("childOfDestroyed", "Update"), 0);
    EXPECT_EQ(log.Count("destroyed", "OnDestroy"), 1) << "at the end of the frame it was destroyed in";
    EXPECT_EQ(log.Count("childOfDestroyed", "OnDestroy"), 1);
    EXPECT_EQ(te.scene().Find("destroyed"), nullptr);
    EXPECT_EQ(te.scene().Find("childOfDestroyed"), nullptr);

    log.Clear();
    te.RunFor(0.5);
    for (const auto& e : log.events())
        EXPECT_TRUE(e.who == "killer" || e.who == "hider") << e.who << " " << e.what;
}

TEST_F(LifecycleTest, DestroyedComponentAloneIsNeverCalledAgain) {
    Probe* p = nullptr;
    te.Load([&](eng::Scene& s) { p = &Add(s, "host"); });
    te.Frames(1);
    eng::Object& host = p->object();
    te.scene().Destroy(*p);
    EXPECT_EQ(host.Get<Probe>(), nullptr) << "gone at once for lookups";
    log.Clear();
    te.RunFor(0.2);
    EXPECT_EQ(log.Count("host", "OnDestroy"), 1);
    EXPECT_EQ(log.Count("host", "Update"), 0);
    EXPECT_EQ(log.Count("host", "FixedUpdate"), 0);
    EXPECT_EQ(te.scene().Find("host"), &host) << "the object stays";
}

// Leaving a scene (another scene loads, or the app closes) ends its components as destroying them
// does, so one that published itself or holds a device's resource lets go.
TEST_F(LifecycleTest, LeavingASceneEndsItsComponents) {
    te.Load([&](eng::Scene& s) {
        Add(s, "old");
        s.Create("C").Add<Published>();
    });
    te.Frames(2);
    ASSERT_NE(Published::instancia, nullptr);
    te.engine().RegisterScene("next", [&](eng::Scene& s) { Add(s, "new"); });
    te.engine().LoadScene("next");
    EXPECT_EQ(log.Count("old", "OnDisable"), 1);
    EXPECT_EQ(log.Count("old", "OnDestroy"), 1);
    EXPECT_EQ(Published::instancia, nullptr);
    log.Clear();
    te.Frames(2);
    EXPECT_EQ(log.Count("old", "Update"), 0);
    EXPECT_EQ(log.Count("new", "Update"), 2);
}

// Physics steps come every 0.02 s of game time, so a faster game takes more steps per real second.
TEST_F(LifecycleTest, FixedStepsFollowGameTime) {
    te.Load([&](eng::Scene& s) { Add(s, "body"); });
    struct Case {
        float scale;
        int steps;  // in 60 frames of 1/60 s
    } cases[] = {{1.0f, 50}, {1.5f, 75}, {2.0f, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        te.engine().SetTimeScale(c.scale);
        log.Clear();
        te.Frames(60);
        EXPECT_EQ(log.Count("body", "FixedUpdate"), c.steps);
    }
}

}  // namespace
