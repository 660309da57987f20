/*
 * Runs the intro scene frame by frame on a test engine and checks its timing and how it gives way
 * to the game scene. The fixture opens the scene by name, looks its components up again at each
 * use, and reads elapsed time from the engine's clock. Tests act through pointer events where the
 * wiring of a button matters, and call a component directly where one rule is to be seen alone. In
 * most of them the scene name turning into "juego" ends the wait.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "draw/CuencoIni.h"
#include "draw/Inicio.h"
#include "platform/audio/Audio.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"
#include "scenes/Intro.h"
#include "scenes/Scenes.h"
#include "state/Keys.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TestEngine;

// The intro scene as the app opens it, with the game scene behind it.
class IntroTest : public ::testing::Test {
protected:
    void SetUp() override { Open(); }
    // Runs from SetUp and again after Reopen. The ASSERT leaves only this function: called from
    // SetUp, a failure skips the test body, but called from a test, that test goes on.
    void Open() {
        scenes::RegisterComponents();
        scenes::RegisterScenes(t.engine());
        t.engine().LoadScene(scenes::IntroScene());
        ASSERT_EQ(t.scene().name(), "intro");
        t.Frames(1);
    }
    // Like cuenco(), this dereferences the search result unchecked, so call it only while the
    // intro is loaded. Once InGame() is true there is nothing to find.
    Inicio& inicio() { return *t.scene().FindComponent<Inicio>(); }
    CuencoIni& cuenco() { return *t.scene().FindComponent<CuencoIni>(); }
    int Shown() {
        const std::vector<eng::Object*>& b = inicio().bolas;
        return static_cast<int>(
            std::count_if(b.begin(), b.end(), [](eng::Object* o) { return o->activeSelf(); }));
    }
    // A finger on the control, as the window would give it.
    void Press(const char* path) {
        eng::Object* o = t.scene().Find(path);
        ASSERT_NE(o, nullptr) << path;
        auto& ui = t.scene().System<eng::UiSystem>();
        eng::Vec2 px;
        // Down and up at the same pixel, with no frame in between, make one full click. The point
        // has to be on screen, so this also proves that a player could reach the control.
        ASSERT_TRUE(ui.ScreenPoint(*o, &px)) << path << " is not on screen";
        ui.PointerDown(px);
        ui.PointerUp(px);
    }
    bool InGame() { return t.scene().name() == "juego"; }
    double now() { return t.engine().time().time; }

    TestEngine t;
};

TEST_F(IntroTest, TheSkipButtonShowsFromTheSecondStartOn) {
    eng::Object* skip = t.scene().Find("btnExit");
    ASSERT_NE(skip, nullptr);
    EXPECT_FALSE(skip->activeInHierarchy());
    t.RunFor(2.1);
    // The two checks bracket the write: still 0 after about 2.1 s, 1 after about 2.3 s.
    EXPECT_EQ(keys::GetInt(t.store(), keys::btnExit), 0);
    t.RunFor(0.2);
    EXPECT_EQ(keys::GetInt(t.store(), keys::btnExit), 1);
    // Only a start shows it.
    t.RunFor(1);
    EXPECT_FALSE(skip->activeInHierarchy());

    t.Reopen();
    Open();
    ASSERT_TRUE(t.scene().Find("btnExit")->activeInHierarchy());
    // No ball is out yet, so the skip works from the first frame on and does not wait for the
    // show.
    EXPECT_EQ(Shown(), 0);
    Press("btnExit");
    t.Frames(1);
    EXPECT_TRUE(InGame());
    EXPECT_EQ(keys::GetInt(t.store(), keys::btnExit), 1);
}

TEST_F(IntroTest, BallsAppearEveryFifthOfASecondAndTheStartCanvasOnlyAfterTheEleventh) {
    ASSERT_GE(inicio().bolas.size(), 11u);
    ASSERT_GE(inicio().tapas.size(), 6u);
    const double start = now();
    std::vector<double> shownAt;
    // Eleven balls at 0.2 s each need 2.2 s; the 3 s cap ends the loop if some never come. The
    // canvas is checked before each frame, so it must stay off with ten balls out.
    while (Shown() < 11 && now() - start < 3) {
        EXPECT_FALSE(inicio().canva->enabled()) << Shown() << " balls";
        t.Frames(1);
        while (static_cast<int>(shownAt.size()) < Shown()) shownAt.push_back(now() - start);
    }
    ASSERT_EQ(shownAt.size(), 11u);
    // Ball 0 is due at 0.2 s and ball 10 at 2.2 s. The tolerance is slightly more than one frame
    // of 1/60 s.
    for (int i = 0; i < 11; ++i) EXPECT_NEAR(shownAt[i], 0.2 * (i + 1), 0.02) << "ball " << i;
    for (int i = 0; i < 11; ++i) EXPECT_TRUE(inicio().bolas[i]->activeSelf()) << "ball " << i;
    // No frame has run since the eleventh ball appeared, so the canvas must come on in that same
    // frame.
    EXPECT_TRUE(inicio().canva->enabled());
    EXPECT_TRUE(inicio().canva->visible());
    // The balls stay on their lids while nobody presses play.
    t.RunFor(3);
    EXPECT_EQ(cuenco().contador, 0);
    EXPECT_FALSE(InGame());
}

// The play button under real physics: the lids go one by one, the camera follows, the balls land
// in the bowl, and the tenth one brings the game scene in half a second, well before the 6 s.
TEST_F(IntroTest, PlayDropsTheBallsIntoTheBowlAndTheTenthLoadsTheGame) {
    ASSERT_TRUE(t.RunUntil([&] { return inicio().canva->enabled(); }, 3));
    // The lid and camera pointers are taken while the intro is loaded and used only before the
    // scene changes.
    std::vector<eng::Object*> tapas = inicio().tapas;
    eng::Animator* camara = inicio().camara;
    Press("btnPlay");
    const double pressed = now();
    // Just over one step of 0.2 s: the first lid is gone, the second still holds.
    t.RunFor(0.21);
    EXPECT_FALSE(tapas[0]->activeSelf());
    EXPECT_TRUE(tapas[1]->activeSelf());
    EXPECT_FALSE(camara->GetBool("camaraInicio"));
    ASSERT_TRUE(t.RunUntil([&] { return camara->GetBool("camaraInicio"); }, 1.1));
    EXPECT_NEAR(now() - pressed, 1.2, 0.02);
    for (eng::Object* lid : tapas) EXPECT_FALSE(lid->activeSelf());

    int contador = 0;
    double tenth = -1;
    ASSERT_TRUE(t.RunUntil(
        [&] {
            // The scene is tested first because cuenco() has nothing to return once the game is
            // loaded. contador keeps the last count seen before that.
            if (InGame()) return true;
            contador = cuenco().contador;
            if (contador >= 10 && tenth < 0) tenth = now();
            return false;
        },
        6));
    // More balls may land during the half second before the change, so the count can pass ten.
    ASSERT_GE(contador, 10);
    EXPECT_NEAR(now() - tenth, 0.5, 0.05);
    // Below 6 s, so it was the tenth ball and not the play timer that loaded the game.
    EXPECT_LT(now() - pressed, 5.5);
    // Each ball that landed clicked and thudded on the bowl.
    int clicks = 0, thuds = 0;
    for (const eng::PlayRecord& p : t.audio().plays()) {
        if (p.clip == "fx/golpe" && p.time > pressed) ++clicks;
        if (p.clip == "fx/cuenco" && p.source == "eco") ++thuds;
    }
    EXPECT_GE(clicks, 10);
    EXPECT_GE(thuds, 10);
}

TEST_F(IntroTest, PlayAloneLoadsTheGameAfterSixSeconds) {
    // Called without pressing the button, so no lid is opened by it and the six second timer is
    // left to load the game.
    cuenco().BtnRetardoPlay();
    const double pressed = now();
    ASSERT_TRUE(t.RunUntil([&] { return InGame(); }, 7));
    EXPECT_NEAR(now() - pressed, 6, 0.05);
}

// Counting by contacts: a ball counts once and only while it still has its parent.
TEST_F(IntroTest, OnlyParentedIntroBallsCountAndTheTenthLoadsTheGameHalfASecondLater) {
    eng::Scene& s = t.scene();
    // Two objects that must not count: suelta has the tag audBola but no parent, ajena has a
    // parent but the tag bola.
    eng::Object& suelta = s.Create("suelta");
    suelta.SetTag("audBola");
    eng::Object& padre = s.Create("otrasBolas");
    eng::Object& ajena = s.Create("ajena", &padre);
    ajena.SetTag("bola");
    // Hands the contact straight to the bowl, so the count does not depend on physics or on where
    // the ball is.
    auto touch = [&](eng::Object& o) { cuenco().OnCollisionEnter(eng::Collision{nullptr, &o}); };
    touch(suelta);
    touch(ajena);
    EXPECT_EQ(cuenco().contador, 0);
    EXPECT_EQ(ajena.parent(), &padre);

    std::vector<eng::Object*> bolas = inicio().bolas;
    for (int i = 0; i < 9; ++i) {
        // The first contact counts and takes the parent away; the second finds none and is
        // ignored. Nine balls touched twice give 9, not 18.
        touch(*bolas[i]);
        touch(*bolas[i]);
        EXPECT_EQ(bolas[i]->parent(), nullptr);
    }
    EXPECT_EQ(cuenco().contador, 9);
    // Twice the half second delay, so a load wrongly started by the ninth ball would show here.
    t.RunFor(1);
    ASSERT_FALSE(InGame());
    touch(*bolas[9]);
    EXPECT_EQ(cuenco().contador, 10);
    const double tenth = now();
    ASSERT_TRUE(t.RunUntil([&] { return InGame(); }, 1));
    EXPECT_NEAR(now() - tenth, 0.5, 0.02);
}

}  // namespace
