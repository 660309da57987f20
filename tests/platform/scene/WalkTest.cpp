// The order and the set of components a frame calls, as the scene is changed from inside a frame.
#include <gtest/gtest.h>

#include "Probe.h"
#include "support/TestEngine.h"

namespace {

using testing_support::EventLog;
using testing_support::Probe;
using testing_support::TestEngine;

// driver, P with child c, Q, H made hidden, and a template T; all but T carry a probe.
struct World {
    // Borrowed pointers, filled during Load before the first frame. A case that destroys an object
    // must not touch its pointer in a later action, so the destroying cases below leave `third`
    // empty.
    eng::Scene* scene = nullptr;
    eng::Object *P = nullptr, *c = nullptr, *Q = nullptr, *H = nullptr, *T = nullptr;
};

using Action = std::function<void(World&)>;

// One row of the table. Frame 1 has no field because no action has run by then, so the test
// expects kAll there.
struct Case {
    const char* name;
    // An empty action is skipped, so `{}` means that nothing changes in that frame.
    Action second, third;                             // run first thing in frames 2 and 3
    std::vector<std::string> frame2, frame3, frame4;  // who gets Update, in order
    // The step comes before the Update of the same frame, so a change made there already shows in
    // that frame's Update list.
    bool inFixedStep = false;                         // the actions run in the driver's FixedUpdate instead
};

// What the climb over the parents says, against which the kept state is checked.
bool Climb(const eng::Object& o) {
    // The climb starts at the object itself, so its own flag counts as much as that of a parent.
    for (const eng::Object* p = &o; p; p = p->parent())
        if (!p->activeSelf()) return false;
    // Only the object's own destroyed mark is asked for here; the parents are asked for their
    // active flag alone.
    return !o.destroyed();
}

// Keeps the order of the log and keeps duplicates. An object with two probes is listed twice, as
// in the row that expects "P", "P".
std::vector<std::string> Who(const EventLog& log, const std::string& what, std::uint64_t frame) {
    std::vector<std::string> out;
    for (const auto& e : log.events())
        if (e.what == what && e.frame == frame) out.push_back(e.who);
    return out;
}

using Names = std::vector<std::string>;
// H is missing because it starts hidden, and T because a template gets no calls. This must stay
// above kCases, which copies it while the file's globals are initialised in order of definition.
const Names kAll{"driver", "P", "c", "Q"};

// The driver is first in the order, so its action runs before the others are called. What it hides
// drops out of that same frame, while what it shows waits for the next: P hidden in frame 2 and
// shown in frame 3 is still absent from frame 3 and is back in frame 4.
const Case kCases[] = {
    {"hiding a parent hides its child",
     [](World& w) { w.P->SetActive(false); },
     {},
     Names{"driver", "Q"},
     Names{"driver", "Q"},
     Names{"driver", "Q"}},
    {"a parent hidden and shown again in one call",
     [](World& w) {
         // Both changes fall within one call, so P and c lose no frame. Had the second come a
         // frame later, they would miss two.
         w.P->SetActive(false);
         w.P->SetActive(true);
     },
     {},
     kAll,
     kAll,
     kAll},
    {"a parent shown in a frame is called from the next", [](World& w) { w.P->SetActive(false); },
     [](World& w) { w.P->SetActive(true); }, Names{"driver", "Q"}, Names{"driver", "Q"}, kAll},
    {"reparented under a hidden parent and out again, keeping its place",
     [](World& w) { w.c->SetParent(w.H); }, [](World& w) { w.c->SetParent(w.Q); }, Names{"driver", "P", "Q"},
     Names{"driver", "P", "Q"}, kAll},
    {"disabled by another and enabled again", [](World& w) { w.c->Get<Probe>()->SetEnabled(false); },
     [](World& w) { w.c->Get<Probe>()->SetEnabled(true); }, Names{"driver", "P", "Q"},
     Names{"driver", "P", "Q"}, kAll},
    {"disabled and enabled again in one call",
     [](World& w) {
         // The same rule for a component's own enabled flag: off and on again before its turn
         // costs it no Update.
         w.Q->Get<Probe>()->SetEnabled(false);
         w.Q->Get<Probe>()->SetEnabled(true);
     },
     {},
     kAll,
     kAll,
     kAll},
    {"a parent destroyed takes its child",
     [](World& w) { w.scene->Destroy(*w.P); },
     {},
     Names{"driver", "Q"},
     Names{"driver", "Q"},
     Names{"driver", "Q"}},
    {"a component destroyed alone",
     [](World& w) { w.scene->Destroy(*w.c->Get<Probe>()); },
     {},
     Names{"driver", "P", "Q"},
     Names{"driver", "P", "Q"},
     Names{"driver", "P", "Q"}},
    {"a hidden object shown is woken and starts next frame",
     [](World& w) { w.H->SetActive(true); },
     {},
     kAll,
     Names{"driver", "P", "c", "Q", "H"},
     Names{"driver", "P", "c", "Q", "H"}},
    {"a component added to an earlier object comes after that object's own",
     [](World& w) { w.P->Add<Probe>(w.P->Get<Probe>()->log()); },
     {},
     kAll,
     Names{"driver", "P", "P", "c", "Q"},
     Names{"driver", "P", "P", "c", "Q"}},
    {"a copy made in Update comes last and starts next frame",
     [](World& w) { w.scene->Instantiate(*w.T); },
     {},
     kAll,
     Names{"driver", "P", "c", "Q", "T"},
     Names{"driver", "P", "c", "Q", "T"}},
    {"a copy made under a hidden parent waits for it", [](World& w) { w.scene->Instantiate(*w.T, w.H); },
     [](World& w) { w.H->SetActive(true); }, kAll, kAll, Names{"driver", "P", "c", "Q", "H", "T"}},
    {"a copy made in FixedUpdate starts next frame",
     [](World& w) { w.scene->Instantiate(*w.T); },
     {},
     kAll,
     Names{"driver", "P", "c", "Q", "T"},
     Names{"driver", "P", "c", "Q", "T"},
     true},
    {"hidden and destroyed in FixedUpdate",
     [](World& w) {
         // The driver's step comes first, so Q and c already miss the FixedUpdate of frame 2, not
         // just its Update.
         w.Q->SetActive(false);
         w.scene->Destroy(*w.c);
     },
     {},
     Names{"driver", "P"},
     Names{"driver", "P"},
     Names{"driver", "P"},
     true},
};

// gtest finds this by the argument's namespace, so it must stay in the same one as Case. Without
// it a failing case would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class WalkTest : public ::testing::TestWithParam<Case> {};

TEST_P(WalkTest, CallsTheLiveComponentsInTheSceneOrder) {
    const Case& k = GetParam();
    // Declared before the engine so that it is destroyed after it: the probes in the scene hold
    // this log's address.
    EventLog log;
    TestEngine te;
    World w;
    te.Load([&](eng::Scene& s) {
        w.scene = &s;
        Probe& driver = s.Create("driver").Add<Probe>(&log);
        // Holds `k` and `w` by reference. Both outlive the frames run below, and `w` is filled by
        // the rest of this Load before the action first reads it.
        auto act = [&k, &w](Probe& p) {
            const std::uint64_t f = p.time().frameCount;
            // The test for an empty action is needed, since calling an empty std::function throws.
            if (f == 2 && k.second) k.second(w);
            if (f == 3 && k.third) k.third(w);
        };
        // One physics step comes in each of frames 2 to 4.
        if (k.inFixedStep)
            driver.onFixedUpdate = act;
        else
            driver.onUpdate = act;
        w.P = &s.Create("P");
        w.P->Add<Probe>(&log);
        w.c = &s.Create("c", w.P);
        w.c->Add<Probe>(&log);
        w.Q = &s.Create("Q");
        w.Q->Add<Probe>(&log);
        w.H = &s.Create("H");
        w.H->Add<Probe>(&log);
        // Hidden while still loading, so H has had no Update when a case shows it in frame 2.
        w.H->SetActive(false);
        // A copy keeps the name, which is why the expected lists show the copy as "T".
        w.T = &s.CreateTemplate("T");
        w.T->Add<Probe>(&log);
    });
    // Runs frames 1 to 4; the actions fire in 2 and 3, and frame 4 shows what frame 3's action led
    // to.
    te.Frames(4);

    EXPECT_EQ(Who(log, "Update", 1), kAll);
    EXPECT_EQ(Who(log, "Update", 2), k.frame2);
    EXPECT_EQ(Who(log, "Update", 3), k.frame3);
    EXPECT_EQ(Who(log, "Update", 4), k.frame4);
    // A step sees what the Update after it sees, but for the step that made the change.
    EXPECT_EQ(Who(log, "FixedUpdate", 2), k.inFixedStep ? k.frame2 : kAll);
    // Frame 1 is not checked for steps, as the first one comes in frame 2.
    EXPECT_EQ(Who(log, "FixedUpdate", 3), k.frame3);
    EXPECT_EQ(Who(log, "FixedUpdate", 4), k.frame4);
    // Covers hidden objects too, so a stale kept flag is caught even where it changes none of the
    // call lists.
    for (const auto& o : te.scene().objects())
        if (!o->isTemplate()) {
            EXPECT_EQ(o->activeInHierarchy(), Climb(*o)) << o->name();
        }
}

// Test names may hold just letters, digits and underscores, and must be unique. "a component
// destroyed alone" becomes "acomponentdestroyedalone", so two names that differ only in spaces or
// commas would clash.
INSTANTIATE_TEST_SUITE_P(Changes, WalkTest, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string n;
    for (const char* p = info.param.name; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) n += *p;
    return n;
});

// Counts its calls; a class built on it inherits both hooks without declaring them.
class Counter : public eng::Behaviour<Counter> {
public:
    int updates = 0, steps = 0;
    void Update() override { ++updates; }
    void FixedUpdate() override { ++steps; }
};
// Declares no hook itself, so a check that looked at this class alone would miss the two it
// inherits.
class Heir : public eng::Behaviour<Heir, Counter> {};
class Quiet : public eng::Behaviour<Quiet> {};

TEST(WalkHooksTest, HooksInheritedFromAnotherComponentAreCalled) {
    // A class with no hooks reports no bits, while Heir must report both of Counter's.
    EXPECT_EQ(Quiet().frameHooks(), 0u);
    EXPECT_EQ(Heir().frameHooks(), eng::Component::kUpdate | eng::Component::kFixedUpdate);
    TestEngine te;
    Heir* heir = nullptr;
    te.Load([&](eng::Scene& s) { heir = &s.Create("heir").Add<Heir>(); });
    te.Frames(6);
    EXPECT_EQ(heir->updates, 6);
    // Six frames give five steps because the first frame has none.
    EXPECT_EQ(heir->steps, 5);
}

// An end that destroys another object: that object is ended and told too before it is freed.
TEST(WalkRemovalTest, AnObjectDestroyedByAnothersEndIsEndedBeforeItIsFreed) {
    EventLog log;
    TestEngine te;
    te.Load([&](eng::Scene& s) {
        // The hook looks B up by name and dereferences the result, so B must still be findable
        // while A is being ended.
        s.Create("A").Add<Probe>(&log).onDestroy = [](Probe& p) { p.scene().Destroy(*p.scene().Find("B")); };
        s.Create("B").Add<Probe>(&log);
    });
    te.Frames(1);
    // Called between frames. B still gets its Update in frame 2, as A's end, which destroys B,
    // comes after that; hence the count of two below.
    te.scene().Destroy(*te.scene().Find("A"));
    te.Frames(3);
    EXPECT_EQ(log.Count("A", "OnDestroy"), 1);
    EXPECT_EQ(log.Count("B", "OnDisable"), 1);
    EXPECT_EQ(log.Count("B", "OnDestroy"), 1);
    EXPECT_EQ(log.Count("B", "Update"), 2) << "called until the frame A went in";
    EXPECT_EQ(te.scene().Find("B"), nullptr);
    // A and B were the whole scene, so an empty list shows that both have really been removed.
    EXPECT_EQ(te.scene().objects().size(), 0u);
}

}  // namespace
