/*
 * Checks the collision sounds: the click a ball makes, with its mute, cool-down and retirement,
 * and the sound of the intro bowl. Most tests hand contacts straight to the component at chosen
 * times, the ball's through ClickRig, then read the audio play records for count, clip and volume.
 * One drops a ball under real physics to show that the same rules hold for contacts the engine
 * makes itself.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "draw/AudBolasInicio.h"
#include "draw/AudGolpeBolas.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "scenes/Building.h"
#include "state/Keys.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TestEngine;

constexpr float kFx = 0.8f;

// A ball with its own click and the tagged things it may touch.
class ClickRig {
public:
    // The volume goes into the store before the scene loads, so it is there when the components
    // start. The lambda fills the rig's pointers while the scene is built, and start is read only
    // after one frame has started them.
    explicit ClickRig(TestEngine& t) : t_(t) {
        keys::SetFloat(t.store(), keys::saveAudioFx, kFx);
        t.Load([this](eng::Scene& s) {
            ball = &s.Create("bola");
            ball->SetTag("audBola");
            ball->Add<eng::AudioSource>(scenes::building::Clip(s, "fx/golpe"));
            clicks = &ball->Add<AudGolpeBolas>();
            for (const char* tag : {"audBola", "bombo", "audBolaIni", "Untagged"}) {
                eng::Object& o = s.Create(std::string("con_") + tag);
                o.SetTag(tag);
                others.push_back(&o);
            }
        });
        t.Frames(1);  // started
        start = t.engine().time().time;
    }
    // Calls the handler directly, without physics, for the objects carrying the tag. A tag outside
    // the list built in the constructor touches nothing.
    void Touch(const std::string& tag) {
        for (eng::Object* o : others)
            if (o->tag() == tag) clicks->OnCollisionEnter(eng::Collision{nullptr, o});
    }
    // Runs until `at` seconds after the ball started.
    void At(double at) {
        // The 1e-9 absorbs rounding in the summed frame times. The clock only runs forward, so a
        // test must ask for its times in rising order.
        t_.RunUntil([&] { return t_.engine().time().time - start >= at - 1e-9; }, at + 1);
    }
    std::vector<double> ClickTimes() const {
        std::vector<double> out;
        for (const eng::PlayRecord& p : t_.audio().plays())
            if (p.source == "bola") out.push_back(p.time - start);
        return out;
    }

    eng::Object* ball = nullptr;
    AudGolpeBolas* clicks = nullptr;
    std::vector<eng::Object*> others;
    double start = 0;

private:
    TestEngine& t_;
};

// Counts a body's contacts.
class Counter : public eng::Behaviour<Counter> {
public:
    explicit Counter(int* n) : n_(n) {}
    void OnCollisionEnter(const eng::Collision&) override { ++*n_; }

private:
    int* n_;
};

struct Contact {
    double at;  // seconds after start-up
    const char* tag;
};

struct ClickCase {
    const char* name;
    float listener;
    std::vector<Contact> contacts;
    int clicks;
    bool retired;
};

std::ostream& operator<<(std::ostream& os, const ClickCase& c) {
    return os << c.name;
}

class AudGolpeBolasTable : public ::testing::TestWithParam<ClickCase> {};

TEST_P(AudGolpeBolasTable, ClicksAndRetires) {
    const ClickCase& c = GetParam();
    TestEngine t;
    ClickRig rig(t);
    t.audio().SetListenerVolume(c.listener);
    for (const Contact& k : c.contacts) {
        rig.At(k.at);
        rig.Touch(k.tag);
    }
    EXPECT_EQ(static_cast<int>(rig.ClickTimes().size()), c.clicks);
    // audOff is true while the ball can still click and turns false on retirement, so it is
    // compared with the opposite of retired.
    EXPECT_EQ(rig.clicks->audOff, !c.retired);
    for (const eng::PlayRecord& p : t.audio().plays()) {
        EXPECT_EQ(p.clip, "fx/golpe");
        EXPECT_FLOAT_EQ(p.volume, kFx);
    }
}

// The ball is mute for its first half second and then clicks at most once in about a third of a
// second, counted from the last click and not from the last touch. With touches at 0.6, 0.8 and
// 0.97 the second is ignored, and the third clicks because it comes 0.37 s after the first, though
// only 0.17 s after the second. A drum touch retires the ball even when it is mute, cooling down
// or silenced. The last argument names each test after its row, so the names must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Contacts, AudGolpeBolasTable,
    ::testing::Values(
        ClickCase{
            "MutedInTheFirstHalfSecond", 1, {{0.05, "audBola"}, {0.3, "audBola"}, {0.45, "bombo"}}, 0, true},
        ClickCase{"ReadyAfterHalfASecond", 1, {{0.3, "audBola"}, {0.52, "audBola"}}, 1, false},
        ClickCase{"ABurstWithinAThirdOfASecondIsOneClick",
                  1,
                  {{0.6, "audBola"}, {0.7, "audBola"}, {0.8, "audBola"}, {0.88, "audBola"}},
                  1,
                  false},
        ClickCase{
            "TheNextBurstClicksAgain", 1, {{0.6, "audBola"}, {0.8, "audBola"}, {0.97, "audBola"}}, 2, false},
        ClickCase{"TheFirstDrumTouchClicksThenRetires",
                  1,
                  {{0.6, "bombo"}, {1.2, "bombo"}, {1.25, "audBola"}},
                  1,
                  true},
        ClickCase{
            "ADrumTouchDuringTheCoolDownRetiresSilently", 1, {{0.6, "audBola"}, {0.7, "bombo"}}, 1, true},
        ClickCase{"SilentListenerPlaysNothingButStillRetires",
                  0,
                  {{0.6, "audBola"}, {1.0, "bombo"}, {1.5, "audBola"}},
                  0,
                  true},
        ClickCase{"OtherTagsDoNothing", 1, {{0.6, "Untagged"}, {0.7, "Untagged"}}, 0, false}),
    [](const ::testing::TestParamInfo<ClickCase>& i) { return std::string(i.param.name); });

TEST(AudGolpeBolas, TheRetiredSourceIsRemovedOnceItsLastClickHasSoundedAndThenNothingPlays) {
    TestEngine t;
    ClickRig rig(t);
    eng::AudioSource* source = rig.ball->Get<eng::AudioSource>();
    const double length = source->clipLength();
    ASSERT_GT(length, 0) << "fx/golpe is missing from the assets";
    rig.At(0.6);
    rig.Touch("bombo");
    ASSERT_EQ(rig.ClickTimes().size(), 1u);
    // The source has to outlast the clip by about 0.3 s: it is still there 0.25 s after the clip's
    // end and gone at 0.35 s.
    rig.At(0.6 + length + 0.25);
    EXPECT_NE(rig.ball->Get<eng::AudioSource>(), nullptr);
    rig.At(0.6 + length + 0.35);
    EXPECT_EQ(rig.ball->Get<eng::AudioSource>(), nullptr);
    // These touches come when the source is gone, so the handler must not reach for it any more,
    // not even for the intro bowl.
    for (const char* tag : {"audBola", "bombo", "audBolaIni"}) rig.Touch(tag);
    rig.At(0.6 + length + 1);
    EXPECT_EQ(rig.ClickTimes().size(), 1u);
    // Asking again does nothing either, and nothing breaks.
    rig.clicks->DestruirAud();
    rig.clicks->Audio();
    t.Frames(2);
    EXPECT_EQ(rig.ClickTimes().size(), 1u);
}

// Landing in the intro bowl sounds at every touch, even muted or cooling down, at the source's
// own volume; a silent listener still silences it.
TEST(AudGolpeBolas, TheIntroBowlSoundsEveryTouchUnthrottled) {
    TestEngine t;
    ClickRig rig(t);
    // A source volume of 0.5 differs from the stored 0.8, so each record shows which of the two
    // its sound was played at.
    rig.ball->Get<eng::AudioSource>()->SetVolume(0.5f);
    rig.At(0.1);
    rig.Touch("audBolaIni");
    rig.Touch("audBolaIni");
    rig.At(0.6);
    rig.Touch("audBola");
    rig.Touch("audBolaIni");
    ASSERT_EQ(rig.ClickTimes().size(), 4u);
    EXPECT_FLOAT_EQ(t.audio().plays()[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(t.audio().plays()[1].volume, 0.5f);
    EXPECT_FLOAT_EQ(t.audio().plays()[2].volume, kFx);
    t.audio().SetListenerVolume(0);
    rig.Touch("audBolaIni");
    EXPECT_EQ(rig.ClickTimes().size(), 4u);
}

// Under real physics: a ball dropped on the drum's wall clicks once, as it first lands after the
// half-second mute, and goes quiet for good however often it bounces.
TEST(AudGolpeBolas, ABallBouncingOnTheDrumClicksOnce) {
    TestEngine t;
    keys::SetFloat(t.store(), keys::saveAudioFx, kFx);
    t.Load([](eng::Scene& s) {
        eng::Object& wall = s.Create("pared");
        wall.SetTag("bombo");
        wall.Add<eng::BoxCollider>().SetSize({4, 0.4f, 4});
        eng::Object& ball = s.Create("bola");
        ball.SetTag("audBola");
        // The ball's lower edge falls 2.2 - 0.15 - 0.2 = 1.85 units to the wall's top, which takes
        // about 0.61 s at 9.81 and so ends after the mute.
        ball.transform().SetPosition({0, 2.2f, 0});  // lands after about 0.6 s
        ball.Add<eng::Rigidbody>().SetMass(2);
        auto& sphere = ball.Add<eng::SphereCollider>();
        sphere.SetRadius(0.15f);
        auto bouncy = std::make_shared<eng::PhysicMaterial>();
        bouncy->bounciness = 0.8f;
        sphere.SetMaterial(bouncy);
        ball.Add<eng::AudioSource>(scenes::building::Clip(s, "fx/golpe"));
        ball.Add<AudGolpeBolas>();
    });
    int touches = 0;
    // The counter proves that the ball touched the wall more than once; without it a single click
    // could simply mean a single contact.
    t.scene().Find("bola")->Add<Counter>(&touches);
    t.RunFor(3);
    EXPECT_GT(touches, 1);
    ASSERT_EQ(t.audio().plays().size(), 1u);
    EXPECT_GT(t.audio().plays()[0].time, 0.5);
    EXPECT_EQ(t.scene().Find("bola")->Get<eng::AudioSource>(), nullptr);
    EXPECT_FALSE(t.scene().FindComponent<AudGolpeBolas>()->audOff);
}

TEST(AudBolasInicio, PlaysAtTheEffectsVolumeOnEveryTouchOfTheIntroBowlOnly) {
    TestEngine t;
    keys::SetFloat(t.store(), keys::saveAudioFx, kFx);
    AudBolasInicio* eco = nullptr;
    std::vector<eng::Object*> others;
    t.Load([&](eng::Scene& s) {
        eng::Object& o = s.Create("eco");
        o.Add<eng::AudioSource>(scenes::building::Clip(s, "fx/cuenco"));
        eco = &o.Add<AudBolasInicio>();
        for (const char* tag : {"audBolaIni", "audBola", "bombo"}) {
            others.push_back(&s.Create(tag));
            others.back()->SetTag(tag);
        }
    });
    t.Frames(1);
    // Nine contacts at one moment, three of them with the bowl, so three plays also show that
    // there is no cool-down.
    for (int i = 0; i < 3; ++i)
        for (eng::Object* o : others) eco->OnCollisionEnter(eng::Collision{nullptr, o});
    ASSERT_EQ(t.audio().plays().size(), 3u);
    EXPECT_EQ(t.audio().plays()[0].clip, "fx/cuenco");
    EXPECT_FLOAT_EQ(t.audio().plays()[0].volume, kFx);
    t.audio().SetListenerVolume(0);
    eco->OnCollisionEnter(eng::Collision{nullptr, others[0]});
    EXPECT_EQ(t.audio().plays().size(), 3u);
}

}  // namespace
