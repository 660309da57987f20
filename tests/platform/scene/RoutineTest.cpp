#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Probe.h"
#include "support/TestEngine.h"

namespace {

using testing_support::EventLog;
using testing_support::Probe;
using testing_support::TestEngine;

// A routine's frame holds a copy of `life` until the frame is freed, whether it ran to its end, was
// cut short or never started.
using Life = std::shared_ptr<int>;

class Worker : public eng::Behaviour<Worker> {
public:
    eng::Routine Hold(double wait, int* resumed, Life /*life*/) {
        co_await eng::Wait(wait);
        ++*resumed;
    }
    eng::Routine StopAfter(double wait, const eng::TaskId* victim) {
        co_await eng::Wait(wait);
        StopRoutine(*victim);
    }
    // Stops every routine of its host, itself included, then waits: it must not resume.
    eng::Routine StopAllThenWait(int* resumed) {
        StopAllRoutines();
        co_await eng::Wait(0);
        ++*resumed;
    }
    eng::Routine ZeroWaits(int n, std::vector<std::uint64_t>* frames) {
        for (int i = 0; i < n; ++i) {
            co_await eng::Wait(0);
            frames->push_back(time().frameCount);
        }
    }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        te.Load([&](eng::Scene& s) {
            a = &s.Create("a").Add<Probe>(&log);
            b = &s.Create("b").Add<Probe>(&log);
            w = &s.Create("w").Add<Worker>();
        });
        te.Frames(1);
        log.Clear();
    }
    std::uint64_t frame() { return te.engine().time().frameCount; }
    double now() { return te.engine().time().time; }

    EventLog log;
    TestEngine te;
    Probe* a = nullptr;
    Probe* b = nullptr;
    Worker* w = nullptr;
};

// A wait resumes on the first frame whose game time is at or past its end; floating sums of frame
// times must not push it a frame late, nor a faster game leave it at the real-time count.
TEST_F(RoutineTest, WaitResumesAtTheFirstFrameAtOrAfterItsEnd) {
    struct Case {
        float scale;
        double wait;
        std::uint64_t frames;  // frames of 1/60 s real time after the start
    } cases[] = {{1.0f, 0.3, 18},  {1.5f, 0.3, 12},  {2.0f, 0.3, 9}, {1.0f, 0.31, 19},
                 {1.5f, 0.31, 13}, {2.0f, 0.31, 10}, {1.0f, 0.0, 1}, {2.0f, 0.0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", wait " << c.wait);
        te.engine().SetTimeScale(c.scale);
        log.Clear();
        std::uint64_t f0 = frame();
        double t0 = now();
        a->StartRoutine(a->Waits("r", {c.wait}));
        ASSERT_EQ(log.Count("a", "r:begin"), 1) << "runs at once up to its first wait";
        EXPECT_EQ(log.FirstEvent("a", "r:begin")->frame, f0);
        te.Frames(static_cast<int>(c.frames) + 3);
        const auto* resumed = log.FirstEvent("a", "r:1");
        ASSERT_NE(resumed, nullptr);
        EXPECT_EQ(resumed->frame - f0, c.frames);
        EXPECT_GE(resumed->time, t0 + c.wait - 1e-6);
    }
}

TEST_F(RoutineTest, ZeroWaitStartedInsideAFrameResumesOnTheNext) {
    std::vector<std::uint64_t> frames;
    std::uint64_t startedIn = 0;
    a->onUpdate = [&](Probe&) {
        if (startedIn) return;
        startedIn = frame();
        w->StartRoutine(w->ZeroWaits(3, &frames));
    };
    te.Frames(6);
    ASSERT_NE(startedIn, 0u);
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{startedIn + 1, startedIn + 2, startedIn + 3}));
}

TEST_F(RoutineTest, TwoInstancesRunIndependently) {
    eng::TaskId first = a->StartRoutine(a->Waits("x", {0.2, 0.2}));
    double t1 = now();
    te.RunFor(0.1);
    eng::TaskId second = a->StartRoutine(a->Waits("x", {0.2, 0.2}));
    double t2 = now();
    EXPECT_NE(first, second);
    te.RunFor(0.6);

    std::vector<double> steps;
    for (const auto& e : log.events())
        if (e.what == "x:1" || e.what == "x:2") steps.push_back(e.time);
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_NEAR(steps[0], t1 + 0.2, 1e-6);
    EXPECT_NEAR(steps[1], t2 + 0.2, 1e-6);
    EXPECT_NEAR(steps[2], t1 + 0.4, 1e-6);
    EXPECT_NEAR(steps[3], t2 + 0.4, 1e-6);

    // Stopping one leaves the other alone.
    log.Clear();
    first = a->StartRoutine(a->Waits("y", {0.2}));
    a->StartRoutine(a->Waits("y", {0.2}));
    a->StopRoutine(first);
    te.RunFor(0.5);
    EXPECT_EQ(log.Count("a", "y:1"), 1);
}

TEST_F(RoutineTest, StoppedRoutineNeverResumesAndIsFreed) {
    int resumed = 0;
    Life life = std::make_shared<int>();
    eng::TaskId id = w->StartRoutine(w->Hold(0.3, &resumed, life));
    w->StartRoutine(w->Hold(0.3, &resumed, life));
    EXPECT_EQ(life.use_count(), 3);
    te.RunFor(0.1);
    w->StopRoutine(id);
    EXPECT_EQ(life.use_count(), 2) << "its frame goes at once";
    w->StopAllRoutines();
    EXPECT_EQ(life.use_count(), 1);
    te.RunFor(0.5);
    EXPECT_EQ(resumed, 0);

    // One that runs to its end is freed too.
    w->StartRoutine(w->Hold(0.1, &resumed, life));
    te.RunFor(0.2);
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(life.use_count(), 1);
    EXPECT_EQ(te.scene().pendingTasks(), 0u);
}

TEST_F(RoutineTest, RoutineThatStopsItsHostsRoutinesStopsItself) {
    int resumed = 0;
    w->StartRoutine(w->StopAllThenWait(&resumed));
    te.Frames(3);
    EXPECT_EQ(resumed, 0);
    EXPECT_EQ(te.scene().pendingTasks(), 0u);
}

TEST_F(RoutineTest, RoutineStoppedByAnotherDueInTheSameFrameDoesNotRun) {
    int resumed = 0;
    Life life = std::make_shared<int>();
    eng::TaskId victim = 0;
    // The stopper was started first, so it runs first in the frame all three are due.
    w->StartRoutine(w->StopAfter(0.2, &victim));
    victim = w->StartRoutine(w->Hold(0.2, &resumed, life));
    double t0 = now();
    a->StartRoutine(a->Waits("after", {0.2}));
    te.RunFor(0.5);
    EXPECT_EQ(resumed, 0);
    EXPECT_EQ(life.use_count(), 1);
    ASSERT_EQ(log.Count("a", "after:1"), 1);
    EXPECT_NEAR(log.FirstEvent("a", "after:1")->time, t0 + 0.2, 1e-6)
        << "one due after it still runs in that frame";
}

TEST_F(RoutineTest, HidingOrDestroyingTheHostEndsItsRoutines) {
    int resumed = 0;
    Life life = std::make_shared<int>();
    // Hidden for a moment in the middle of the wait: the routine does not come back with it.
    w->StartRoutine(w->Hold(0.5, &resumed, life));
    te.RunFor(0.2);
    w->object().SetActive(false);
    EXPECT_EQ(life.use_count(), 1);
    te.RunFor(0.1);
    w->object().SetActive(true);
    te.RunFor(1.0);
    EXPECT_EQ(resumed, 0);

    // Nothing starts on a hidden host, and nothing leaks.
    w->object().SetActive(false);
    EXPECT_EQ(w->StartRoutine(w->Hold(0.1, &resumed, life)), 0u);
    EXPECT_EQ(life.use_count(), 1);
    w->object().SetActive(true);
    te.RunFor(0.2);
    EXPECT_EQ(resumed, 0);

    // A destroyed object's routines end at once, and so do a destroyed component's on a live object.
    Worker& other = te.scene().Create("other").Add<Worker>();
    other.StartRoutine(other.Hold(0.3, &resumed, life));
    te.scene().Destroy(other.object());
    EXPECT_EQ(life.use_count(), 1);
    w->StartRoutine(w->Hold(0.3, &resumed, life));
    te.scene().Destroy(*w);
    EXPECT_EQ(life.use_count(), 1);
    te.RunFor(0.5);
    EXPECT_EQ(resumed, 0);
}

// A routine belongs to the component it was started on, not to the one that started it.
TEST_F(RoutineTest, RoutineRunsOnTheComponentItWasStartedOn) {
    a->onUpdate = [&](Probe&) {
        if (log.Count("b", "r:begin") == 0) b->StartRoutine(b->Waits("r", {0.3}));
    };
    te.Frames(1);
    ASSERT_EQ(log.Count("b", "r:begin"), 1);
    a->onUpdate = nullptr;
    a->object().SetActive(false);
    te.RunFor(0.5);
    EXPECT_EQ(log.Count("b", "r:1"), 1) << "hiding the starter does not end it";

    b->StartRoutine(b->Waits("s", {0.3}));
    b->object().SetActive(false);
    te.RunFor(0.5);
    EXPECT_EQ(log.Count("b", "s:1"), 0);
}

TEST_F(RoutineTest, TimedCallsRunOnceAtTheirTimeUnlessCancelled) {
    std::vector<std::uint64_t> calls;
    std::uint64_t f0 = frame();
    a->Invoke([&] { calls.push_back(frame()); }, 0.5);
    eng::TaskId cancelled = a->Invoke([&] { ADD_FAILURE() << "cancelled call ran"; }, 0.2);
    a->Invoke([&] { calls.push_back(frame()); }, 0);
    te.RunFor(0.1);
    a->CancelInvoke(cancelled);
    te.RunFor(1.0);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], f0 + 1) << "a zero delay is the next frame";
    EXPECT_EQ(calls[1], f0 + 30);

    // Hiding the host drops its timed calls.
    a->Invoke([&] { ADD_FAILURE() << "call on a hidden host ran"; }, 0.2);
    a->object().SetActive(false);
    te.RunFor(0.1);
    a->object().SetActive(true);
    te.RunFor(0.5);
}

}  // namespace
