/*
 * Checks that instantiating a template gives a deep, independent copy, and that weak references go
 * null with their targets. The fixture builds a template whose Holder points both at its own child
 * and at an object outside, so one copy shows which references are redirected and which are kept.
 * Redirecting relies on each component passing its references to the map in RemapRefs. A Probe on
 * the template records which engine calls reach it and its copies.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "support/TestEngine.h"

namespace {

using testing_support::EventLog;
using testing_support::Probe;
using testing_support::TestEngine;

// The value lets a test write through one copy's reference and see whether another copy changed.
class Marker : public eng::Behaviour<Marker> {
public:
    int value = 0;
};

// A component with references of every kind a game component holds.
class Holder : public eng::Behaviour<Holder> {
public:
    // The first three are set to parts of the template and must follow the copy; the last two are
    // set to the stand and must not.
    eng::Object* child = nullptr;
    eng::Transform* childTransform = nullptr;
    Marker* marker = nullptr;
    eng::Object* outside = nullptr;
    Marker* outsideMarker = nullptr;
    // Every reference goes through the map, outside ones too, since the map tells them apart. A
    // field left out here would still point into the template after a copy.
    void RemapRefs(const eng::RefMap& m) override {
        m(child);
        m(childTransform);
        m(marker);
        m(outside);
        m(outsideMarker);
    }
};

class InstantiateTest : public ::testing::Test {
protected:
    void SetUp() override {
        te.Load([&](eng::Scene& s) {
            eng::Object& stand = s.Create("stand");
            standMarker = &stand.Add<Marker>();
            tpl = &s.CreateTemplate("Bola");
            tpl->SetTag("bola");
            tpl->transform().SetLocalPosition({1, 2, 3});
            eng::Object& hijo = s.Create("Hijo", tpl);
            hijo.transform().SetLocalPosition({0, 1, 0});
            Holder& h = tpl->Add<Holder>();
            h.child = &hijo;
            h.childTransform = &hijo.transform();
            h.marker = &hijo.Add<Marker>();
            h.outside = &stand;
            h.outsideMarker = standMarker;
            tpl->Add<Probe>(&log);
        });
    }
    // Declared before the engine so that it is destroyed after it: the probes in the scene keep a
    // plain pointer to this log.
    EventLog log;
    TestEngine te;
    eng::Object* tpl = nullptr;
    Marker* standMarker = nullptr;
};

TEST_F(InstantiateTest, ReferencesIntoTheTemplatePointIntoTheCopy) {
    eng::Object& copy = te.scene().Instantiate(*tpl);
    const Holder* h = copy.Get<Holder>();
    ASSERT_NE(h, nullptr);
    eng::Object* hijo = copy.Find("Hijo");
    ASSERT_NE(hijo, nullptr);
    EXPECT_NE(hijo, tpl->Find("Hijo"));
    EXPECT_EQ(h->child, hijo);
    EXPECT_EQ(h->childTransform, &hijo->transform());
    EXPECT_EQ(h->marker, hijo->Get<Marker>());
    EXPECT_EQ(h->outside, te.scene().Find("stand")) << "a reference outside the template stays";
    EXPECT_EQ(h->outsideMarker, standMarker);

    // Each copy has its own parts.
    eng::Object& second = te.scene().Instantiate(*tpl);
    // If the copies shared a marker, the 7 would show up in the first copy or in the template.
    second.Get<Holder>()->marker->value = 7;
    EXPECT_EQ(h->marker->value, 0);
    EXPECT_EQ(tpl->Find("Hijo")->Get<Marker>()->value, 0);

    EXPECT_EQ(copy.tag(), "bola");
    EXPECT_EQ(copy.transform().position(), (eng::Vec3{1, 2, 3}));
    // The child's offset adds to the copied root position: (1, 2, 3) + (0, 1, 0) = (1, 3, 3).
    EXPECT_EQ(hijo->transform().position(), (eng::Vec3{1, 3, 3}));
}

TEST_F(InstantiateTest, TemplateIsNeverCalledOrFoundAndCopiesLiveNormally) {
    // The template's own Probe is the only one in the scene so far, so a single logged event would
    // mean the template was run.
    te.Frames(3);
    EXPECT_TRUE(log.events().empty()) << "a template is not simulated";
    EXPECT_EQ(te.scene().Find("Bola"), nullptr);
    EXPECT_EQ(te.scene().Find("Hijo"), nullptr);
    EXPECT_EQ(te.scene().FindWithTag("bola"), nullptr);
    EXPECT_TRUE(te.scene().FindComponents<Holder>().empty());

    eng::Object& parent = te.scene().Create("bolaPadre");
    parent.transform().SetLocalPosition({10, 0, 0});
    eng::Object& copy = te.scene().Instantiate(*tpl, &parent);
    EXPECT_EQ(copy.parent(), &parent);
    // The parent at (10, 0, 0) plus the local (1, 2, 3) gives (11, 2, 3).
    EXPECT_EQ(copy.transform().position(), (eng::Vec3{11, 2, 3})) << "local pose kept under the new parent";
    EXPECT_EQ(log.Count("Bola", "Awake"), 1) << "woken when made";
    // The copy keeps the template's name, so it is found by path under its parent although the
    // template itself is not.
    EXPECT_EQ(te.scene().Find("bolaPadre/Bola/Hijo"), copy.Find("Hijo"));
    EXPECT_EQ(te.scene().FindComponents<Holder>().size(), 1u);
    te.Frames(2);
    EXPECT_EQ(log.Count("Bola", "Start"), 1);
    EXPECT_EQ(log.Count("Bola", "Update"), 2);
}

TEST_F(InstantiateTest, CopyOfALiveObjectIsDeepToo) {
    eng::Object& first = te.scene().Instantiate(*tpl);
    // The source is now a live copy, so its references must be redirected from the first copy into
    // the second, not back to the template.
    eng::Object& again = te.scene().Instantiate(first);
    EXPECT_EQ(again.Get<Holder>()->child, again.Find("Hijo"));
    EXPECT_EQ(again.Get<Holder>()->outside, te.scene().Find("stand"));
    EXPECT_EQ(te.scene().FindAllWithTag("bola").size(), 2u);
}

}  // namespace

namespace {

class WeakHolder : public eng::Behaviour<WeakHolder> {
public:
    eng::Weak<eng::Transform> ball;
    eng::Weak<Marker> marker;
    // The map takes weak references in the same way as plain pointers.
    void RemapRefs(const eng::RefMap& m) override {
        m(ball);
        m(marker);
    }
};

// A weak reference reads null from the moment its target is destroyed (freed at the end of the
// frame), and a copied template's weak references point into the copy.
TEST(WeakTest, ReadsNullOnceDestroyedAndFollowsTemplateCopies) {
    TestEngine te;
    WeakHolder* holder = nullptr;
    eng::Object* tpl = nullptr;
    eng::Object* ball = nullptr;
    te.Load([&](eng::Scene& s) {
        ball = &s.Create("17");
        holder = &s.Create("bowl").Add<WeakHolder>();
        holder->ball = &ball->transform();
        holder->marker = &ball->Add<Marker>();
        tpl = &s.CreateTemplate("set");
        eng::Object& inner = s.Create("1", tpl);
        WeakHolder& th = tpl->Add<WeakHolder>();
        th.ball = &inner.transform();
        th.marker = &inner.Add<Marker>();
    });
    te.Frames(1);
    EXPECT_EQ(holder->ball, &ball->transform());
    te.scene().Destroy(*ball);
    EXPECT_EQ(holder->ball, nullptr);
    EXPECT_EQ(holder->marker, nullptr);
    // Runs past the end of the frame in which the ball is freed, so the weak reference must still
    // read null once the memory is gone.
    te.Frames(2);
    EXPECT_EQ(holder->ball.get(), nullptr);

    eng::Object& copy = te.scene().Instantiate(*tpl);
    WeakHolder* ch = copy.Get<WeakHolder>();
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(ch->ball, &copy.Find("1")->transform());
    EXPECT_EQ(ch->marker, copy.Find("1")->Get<Marker>());
    // Destroys the component alone: the reference to it goes null while the one to the same
    // object's transform stays.
    te.scene().Destroy(*copy.Find("1")->Get<Marker>());
    EXPECT_EQ(ch->marker, nullptr);
    EXPECT_NE(ch->ball, nullptr);

    // Something that outlives the scene sees its objects gone once another scene is loaded.
    eng::Weak<eng::Object> kept = &copy;
    eng::Weak<WeakHolder> keptHolder = holder;
    // Loading ends the old scene, so the plain pointers and references taken from it must not be
    // used from here on; only the weak ones may still be read.
    te.Load([](eng::Scene& s) { s.Create("next"); }, "next");
    EXPECT_EQ(kept.get(), nullptr);
    EXPECT_EQ(keptHolder.get(), nullptr);
}

}  // namespace
