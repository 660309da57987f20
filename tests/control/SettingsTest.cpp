// The drum-model and game-speed settings of the settings panel.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "control/CanvasUI.h"
#include "control/HudRig.h"
#include "draw/Cuenco.h"
#include "draw/Speed.h"
#include "draw/TipoBombo.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphic.h"
#include "state/Keys.h"
#include "support/TestEngine.h"

namespace {

// The tests tell pictures apart by this name alone, so each sprite needs its own.
std::shared_ptr<eng::Sprite> Named(const char* name) {
    auto s = std::make_shared<eng::Sprite>();
    s->name = name;
    return s;
}

// Holds a TipoBombo whose parts are bare named objects, so a test reads the chosen model from
// which parts are active, which renderers are enabled and which sprite the button carries.
class TipoBomboTest : public ::testing::Test {
protected:
    void Start(int saveBombo) {
        // Stored before the scene loads, so that the component finds the model when it starts.
        keys::SetInt(te.store(), keys::SaveBombo, saveBombo);
        te.Load([this](eng::Scene& s) {
            eng::Object& o = s.Create("btnBombo");
            t = &o.Add<TipoBombo>();
            // Each object bears the name of its field, which lets Shown() list active parts in
            // words that can be compared with kCristal and kTodas.
            for (auto [field, name] : {std::pair{&DrumLooks::reja, "reja"},
                                       {&DrumLooks::cristal, "cristal"},
                                       {&DrumLooks::brasil, "brasil"},
                                       {&DrumLooks::toberaMadera, "toberaMadera"},
                                       {&DrumLooks::bordeMadera, "bordeMadera"},
                                       {&DrumLooks::adornoMaderaTras, "adornoMaderaTras"},
                                       {&DrumLooks::adorMadeCuenUp, "adorMadeCuenUp"},
                                       {&DrumLooks::adorMadeCuen, "adorMadeCuen"}})
                t->looks.*field = &s.Create(name);
            // These three are judged by their renderer being enabled, not by their object being
            // active, so they may share a name and stay out of Shown().
            for (auto field : {&DrumLooks::cristalTras, &DrumLooks::toberaTapa, &DrumLooks::cristalTapaTras})
                t->looks.*field = &s.Create("renderer").Add<eng::MeshRenderer>();
            t->imgBtnNormal = Named("normal");
            t->imgBtnReja = Named("reja");
            t->imgBtnBrasil = Named("brasil");
            t->btnImg = &o.Add<eng::Image>();
            t->texColorNuBolas = &o.Add<eng::Text>();
        });
        te.Frames(1);
    }
    // Joins the names of the active parts with spaces, in the fixed order of the list below. The
    // expected strings must keep that order, since they are compared as whole text.
    std::string Shown() {
        std::string out;
        for (eng::Object* o :
             {t->looks.reja, t->looks.cristal, t->looks.brasil, t->looks.toberaMadera, t->looks.bordeMadera,
              t->looks.adornoMaderaTras, t->looks.adorMadeCuenUp, t->looks.adorMadeCuen})
            if (o->activeSelf()) out += (out.empty() ? "" : " ") + o->name();
        return out;
    }

    testing_support::TestEngine te;
    // Set again by each Start; a pointer kept from an earlier Start belongs to the earlier scene.
    TipoBombo* t = nullptr;
};

// The parts of model 0: everything except reja and brasil, which stand alone in models 1 and 2.
constexpr const char* kCristal =
    "cristal toberaMadera bordeMadera adornoMaderaTras adorMadeCuenUp adorMadeCuen";
// All eight parts active, the state before any model has been applied.
constexpr const char* kTodas =
    "reja cristal brasil toberaMadera bordeMadera adornoMaderaTras adorMadeCuenUp adorMadeCuen";

TEST_F(TipoBomboTest, TheStoredModelIsAppliedHalfASecondAfterStartUp) {
    const struct {
        int saveBombo;
        const char* shown;
        const char* picture;
        bool renderers;
        float alpha;
    } cases[] = {
        {0, kCristal, "normal", true, 0.3568628f},
        {1, "reja", "reja", false, 1},
        {2, "brasil", "brasil", false, 0.3568628f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saveBombo);
        Start(c.saveBombo);
        // Nothing may have changed after 0.45 s, and the sprite must appear within the next 0.1 s.
        // Together these place the change between about 0.45 and 0.55 s.
        te.RunFor(0.45);
        EXPECT_EQ(Shown(), kTodas);  // as laid out
        EXPECT_FALSE(t->btnImg->sprite);
        ASSERT_TRUE(te.RunUntil([&] { return t->btnImg->sprite != nullptr; }, 0.1));
        EXPECT_EQ(t->counBombo, c.saveBombo);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(t->btnImg->sprite->name, c.picture);
        for (auto* r : {t->looks.cristalTras, t->looks.toberaTapa, t->looks.cristalTapaTras})
            EXPECT_EQ(r->enabled(), c.renderers);
        // Only the alpha depends on the model: 1 for model 1, 0.3568628 for the other two.
        EXPECT_EQ(t->texColorNuBolas->color, (eng::Color{1, 0, 0.948657f, c.alpha}));
    }
}

TEST_F(TipoBomboTest, TheButtonCyclesTheModelsAndStoresEach) {
    Start(1);
    // Lets the half-second start-up step pass first, so that it cannot fall between the presses
    // and undo one.
    te.RunFor(0.6);
    // Starting from model 1, three presses give 2, then wrap to 0, then reach 1 again.
    for (int expected : {2, 0, 1}) {
        t->BtnCambioBombo();
        EXPECT_EQ(t->counBombo, expected);
        EXPECT_EQ(keys::GetInt(te.store(), keys::SaveBombo), expected);
    }
    EXPECT_EQ(Shown(), "reja");
    // Two presses lead from 1 through 2 to 0, so parts hidden by both other models must come back.
    t->BtnCambioBombo();
    t->BtnCambioBombo();
    EXPECT_EQ(Shown(), kCristal);

    // A stored value outside the models reads as the first model, never a drum of two at once.
    Start(5);
    te.RunFor(0.6);
    EXPECT_EQ(t->counBombo, 0);
    EXPECT_TRUE(t->btnImg->sprite);
    EXPECT_EQ(Shown(), kCristal);
}

// The speed button as the HUD builder makes it, with the bowl and the HUD it tells.
class SpeedTest : public control_test::HudTest {
protected:
    // The pointers are taken after the base start, and again on each call, because a test may
    // start twice and must then look at the current button and bowl.
    void Start() {
        HudTest::Start();
        speed = links.speed;
        cuenco = rig.cuenco;
    }
    Speed* speed = nullptr;
    Cuenco* cuenco = nullptr;
};

TEST_F(SpeedTest, AFreshInstallationStartsAtSpeedOne) {
    Start();
    // The first start leaves this mark at 1 along with the default speed. With the mark set, the 0
    // stored below survives the second start instead of being replaced by 1.
    EXPECT_EQ(keys::GetInt(te.store(), keys::SaveSpeedInicio), 1);
    EXPECT_EQ(keys::GetInt(te.store(), keys::SaveSpeed), 1);
    EXPECT_EQ(speed->posiToque, 1);
    EXPECT_FLOAT_EQ(te.engine().timeScale(), 1.5f);
    // A later start keeps the player's choice.
    keys::SetInt(te.store(), keys::SaveSpeed, 0);
    Start();
    EXPECT_EQ(speed->posiToque, 0);
    EXPECT_FLOAT_EQ(te.engine().timeScale(), 1);
}

// The rows stand in posiToque order because the loop uses the expected position as the index. The
// speed given to the HUD and bowl falls as the time scale rises: 1.5 goes with 0.6, and 2 with
// 0.5.
TEST_F(SpeedTest, TheButtonCyclesTheSpeedTable) {
    const struct {
        int posiToque;
        float needle;
        eng::Color ring;
        float timeScale;
        float hudSpeed;
    } kTable[] = {
        {0, 0, {1, 0, 1, 0.9f}, 1, 1},
        {1, -72, {0, 0.55f, 1, 0.9f}, 1.5f, 0.6f},
        {2, -120, {1, 0.035f, 0, 0.9f}, 2, 0.5f},
    };
    Start();
    // A fresh start stands at 1, so the first press gives 2 and the second wraps to 0.
    for (int expected : {2, 0, 1, 2}) {
        SCOPED_TRACE(expected);
        speed->BtnSpeed();
        const auto& row = kTable[expected];
        EXPECT_EQ(speed->posiToque, expected);
        EXPECT_EQ(keys::GetInt(te.store(), keys::SaveSpeed), expected);
        const eng::Quat needle = speed->aguja->localRotation();
        // Comparing rotations by the angle between them avoids trouble with equal turns written
        // differently, such as -72 and 288 degrees.
        EXPECT_LT(eng::Angle(needle, eng::Quat::Euler(0, 0, row.needle)), 0.01f);
        EXPECT_EQ(speed->imgAro->color, row.ring);
        EXPECT_FLOAT_EQ(te.engine().timeScale(), row.timeScale);
        EXPECT_FLOAT_EQ(hud->speed, row.hudSpeed);
        EXPECT_FLOAT_EQ(cuenco->speed, row.hudSpeed);
    }

    // A stored speed outside the table reads as the normal speed.
    keys::SetInt(te.store(), keys::SaveSpeed, 7);
    // Reads the store again without a new scene. The last press left speed 2, so the checks for
    // row 0 need a real change from time scale 2 back to 1.
    speed->IniSpeed();
    EXPECT_EQ(speed->posiToque, 0);
    EXPECT_FLOAT_EQ(te.engine().timeScale(), kTable[0].timeScale);
    EXPECT_FLOAT_EQ(hud->speed, kTable[0].hudSpeed);
    EXPECT_LT(eng::Angle(speed->aguja->localRotation(), eng::Quat::Euler(0, 0, kTable[0].needle)), 0.01f);
}

}  // namespace
