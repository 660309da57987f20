// The ball set panel on the real game scene: presets and tubes, the start through the advert gate,
// the filling of the drum under physics, the lid trigger and the stray-ball recovery.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ballset/DestruirBolas.h"
#include "ballset/PanelBolas.h"
#include "control/Tablero.h"
#include "draw/CamaraMove.h"
#include "draw/NumeroBola.h"
#include "draw/RecuperaBola.h"
#include "game/Partida.h"
#include "platform/audio/Audio.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "state/Keys.h"
#include "state/Textos.h"
#include "support/EnJuego.h"

namespace {

using testing_support::TestEngine;

// On the start button red means an empty set and green one that can be played; on the preset texts
// green marks the one in force.
const eng::Color kRojo{1, 0, 0, 1};
const eng::Color kVerde{0, 1, 0, 1};
const eng::Color kBlanco{1, 1, 1, 1};

class PanelBolasTest : public EnJuego {
protected:
    // Collects the tubes switched on and checks on the way that each marker agrees, so one call
    // covers both. It uses EXPECT because ASSERT can't be used in a function that returns a value.
    std::vector<int> Selected() const {
        std::vector<int> out;
        for (int p = 0; p < PanelBolas::kTubos; ++p)
            if (panel->tapaTuboOn[p] == 1) {
                out.push_back(p);
                EXPECT_TRUE(panel->tapaTuboSelec[p]->activeSelf()) << "marker of tube " << p;
            } else {
                EXPECT_FALSE(panel->tapaTuboSelec[p]->activeSelf()) << "marker of tube " << p;
            }
        return out;
    }
    // 1 once the ball has been marked on its way into the drum, 0 while it has not.
    int State(int ball) { return keys::GetInt(t.store(), keys::NumerosBombo, std::to_string(ball)); }
    // The drum's lid has closed and the tubes are gone.
    bool Filled() { return !panel->tubos->activeSelf(); }
    // Starts the chosen set as a player does: two presses around the advert.
    void Start() {
        // The first press puts the gate at 1, the engine moves it to 2 within the second allowed,
        // and the next press takes it to 3. A failed ASSERT leaves only this helper, so the
        // calling test goes on.
        panel->Comenzar();
        ASSERT_TRUE(t.RunUntil([&] { return keys::GetInt(t.store(), keys::Publicidad) == 2; }, 1));
        panel->Comenzar();
        ASSERT_EQ(keys::GetInt(t.store(), keys::Publicidad), 3);
    }
};

// Both ends are included: Range(0, 7) gives eight tubes. It is empty when from is above to.
std::vector<int> Range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
}

// One row is an action on an emptied panel and the state it must leave. cut is nonzero only for an
// untouched preset. shown is kept apart from count because Ninguna leaves the text empty, while
// switching the tubes off one by one leaves "0".
struct Choice {
    const char* name;
    std::function<void(PanelBolas&)> act;
    int count;
    std::vector<int> tubes;
    int cut;
    eng::Color start;
    const char* shown;
};

TEST_F(PanelBolasTest, PresetsAndTubeSwitchesCountTheSet) {
    const std::vector<Choice> choices = {
        {"75", [](PanelBolas& p) { p.Bolas75(); }, 75, Range(0, 7), 75, kVerde, "75"},
        {"90", [](PanelBolas& p) { p.Bolas90(); }, 90, Range(0, 8), 90, kVerde, "90"},
        {"100", [](PanelBolas& p) { p.Todas(); }, 100, Range(0, 9), 100, kVerde, "100"},
        {"75, tube 8 on",
         [](PanelBolas& p) {
             // The 75 preset fills eight tubes and relies on the cut to drop five balls. A switch
             // by hand cancels the cut, so nine whole tubes give 90, not 85.
             p.Bolas75();
             p.BtnSelecTubo(8);
         },
         90, Range(0, 8), 0, kVerde, "90"},
        {"75, tube 0 off",
         [](PanelBolas& p) {
             // Likewise seven whole tubes remain and count 70, not 65.
             p.Bolas75();
             p.BtnSelecTubo(0);
         },
         70, Range(1, 7), 0, kVerde, "70"},
        {"100, tube 4 off",
         [](PanelBolas& p) {
             p.Todas();
             p.BtnSelecTubo(4);
         },
         90,
         {0, 1, 2, 3, 5, 6, 7, 8, 9},
         0,
         kVerde,
         "90"},
        {"90, nine tubes off",
         [](PanelBolas& p) {
             // These are the nine tubes the preset turned on, so each call turns one off and the
             // last one empties the set.
             p.Bolas90();
             for (int i = 0; i <= 8; ++i) p.BtnSelecTubo(i);
         },
         0,
         {},
         0,
         kRojo,
         "0"},
        {"two tubes by hand",
         [](PanelBolas& p) {
             p.BtnSelecTubo(3);
             p.BtnSelecTubo(6);
         },
         20,
         {3, 6},
         0,
         kVerde,
         "20"},
        {"100, then none",
         [](PanelBolas& p) {
             p.Todas();
             p.Ninguna();
         },
         0,
         {},
         0,
         kRojo,
         ""},
    };
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.name);
        // BtnSelecTubo toggles, so a tube left on by the row before would be switched off instead
        // of on.
        panel->Ninguna();
        c.act(*panel);
        EXPECT_EQ(panel->numeroBolas, c.count);
        EXPECT_EQ(Selected(), c.tubes);
        EXPECT_EQ(DestruirBolas::instancia->bolas, c.cut);
        EXPECT_EQ(panel->btnComenZar->color, c.start);
        EXPECT_EQ(panel->texTotalBolas->text, c.shown);
    }
    // The preset in force is green; a switch by hand whitens them all and marks the set as changed.
    panel->Bolas90();
    EXPECT_EQ(panel->texBtn90->color, kVerde);
    EXPECT_EQ(panel->texBtn75->color, kBlanco);
    EXPECT_EQ(panel->toqueTubo, 0);
    // Tube 9 is the one the 90 preset leaves off, so this press switches it on.
    panel->BtnSelecTubo(9);
    EXPECT_EQ(panel->texBtn90->color, kBlanco);
    EXPECT_EQ(panel->toqueTubo, 1);
}

TEST_F(PanelBolasTest, ALetteredSetRefusesTubeSwitchesAndThe75Preset) {
    Tablero::instancia->BolasABC();
    t.Frames(2);
    ASSERT_EQ(static_cast<int>(Tablero::instancia->tipoBola()), 1);
    panel->BolasABC();
    const int count = panel->numeroBolas;
    EXPECT_EQ(Selected(), Range(0, 2));
    // Tube 5 is off and tube 0 is on, so the refusal is tried in both directions.
    panel->BtnSelecTubo(5);
    panel->BtnSelecTubo(0);
    EXPECT_EQ(Selected(), Range(0, 2));
    EXPECT_EQ(panel->numeroBolas, count);
    EXPECT_EQ(panel->toqueTubo, 1);
    panel->Bolas75();
    EXPECT_EQ(Selected(), Range(0, 2));
    // The refused preset leaves the tubes as they were but still resets toqueTubo.
    EXPECT_EQ(panel->toqueTubo, 0);
}

TEST_F(PanelBolasTest, StartGoesThroughTheAdvertGate) {
    // No tube: the refusal sound, the selection stored as none, and no advert asked for.
    keys::SetFloat(t.store(), keys::saveAudioFx, 0.6f);
    // Compared by difference, since loading the scene may already have played sounds.
    const std::size_t before = t.audio().plays().size();
    panel->Comenzar();
    ASSERT_EQ(t.audio().plays().size(), before + 1);
    EXPECT_EQ(t.audio().plays().back().clip, "fx/error");
    EXPECT_FLOAT_EQ(t.audio().plays().back().volume, 0.6f);
    for (int p = 0; p < PanelBolas::kTubos; ++p) EXPECT_EQ(keys::GetInt(t.store(), keys::GuardarTapas, p), 0);
    EXPECT_EQ(keys::GetInt(t.store(), keys::Publicidad), 0);

    // Tubes whose every ball was taken out: refused too, as the filling would wait for ever.
    panel->BtnSelecTubo(2);
    // Set by hand with a tube still selected, as when the editor has taken out all of its balls.
    panel->numeroBolas = 0;
    panel->Comenzar();
    EXPECT_EQ(t.audio().plays().size(), before + 2);
    // The press is refused, yet the selection is stored before that.
    EXPECT_EQ(keys::GetInt(t.store(), keys::GuardarTapas, 2), 1);
    EXPECT_EQ(keys::GetInt(t.store(), keys::Publicidad), 0);

    // The first press stores the selection and asks for an advert, nothing more.
    panel->Bolas90();
    panel->Comenzar();
    for (int p = 0; p < PanelBolas::kTubos; ++p)
        EXPECT_EQ(keys::GetInt(t.store(), keys::GuardarTapas, p), p <= 8 ? 1 : 0) << p;
    EXPECT_EQ(keys::GetInt(t.store(), keys::Publicidad), 1);
    auto* camara = t.scene().FindComponent<CamaraMove>();
    EXPECT_EQ(camara->mueveCamara, 0);
    EXPECT_TRUE(panel->canvasBolas->activeSelf());
    // Pressed again before the advert was shown: still nothing.
    panel->Comenzar();
    EXPECT_EQ(camara->mueveCamara, 0);

    // After the advert the press starts the game.
    t.Frames(1);
    // One frame is enough for the gate to go from 1 to 2; until then a press does nothing.
    ASSERT_EQ(keys::GetInt(t.store(), keys::Publicidad), 2);
    // A lower bound left over from the keypad, which the start has to set back to 0.
    keys::SetInt(t.store(), keys::DesdeMin, 7);
    panel->Comenzar();
    EXPECT_EQ(keys::GetInt(t.store(), keys::Publicidad), 3);
    EXPECT_EQ(camara->mueveCamara, 1) << "flying to the tubes";
    EXPECT_FALSE(panel->canvasBolas->activeSelf());
    EXPECT_FALSE(panel->canvasBolasUI->activeSelf());
    EXPECT_EQ(keys::GetInt(t.store(), keys::GuaradarNumBolas), 90);
    EXPECT_EQ(keys::GetInt(t.store(), keys::DesdeMin), 0);
}

TEST_F(PanelBolasTest, The75PresetPoursBalls1To75AndClosesTheDrum) {
    panel->Bolas75();
    Start();
    // The balls fall under physics, so the wait is for the count and not for a fixed time, with 60
    // s as its limit.
    ASSERT_TRUE(t.RunUntil([&] { return panel->numeroBolasSalen == 75; }, 60))
        << panel->numeroBolasSalen << " counted";
    EXPECT_FALSE(Filled()) << "the drum closes 5 s after the last ball";
    EXPECT_EQ(keys::GetInt(t.store(), keys::GuaradarNumBolas), 75);
    EXPECT_EQ(keys::GetInt(t.store(), keys::GuardarRepetir), 1);
    ASSERT_TRUE(t.RunUntil([&] { return Filled(); }, 6));
    // Turns the forward axis by the lid's local rotation; getting the same axis back means the lid
    // lies closed. ARestartResetsTubesLidsAndTheSet expects the opposite of an open one.
    EXPECT_TRUE(eng::Reached(panel->tapaBombo->localRotation() * eng::Vec3{0, 0, 1}, eng::Vec3{0, 0, 1}));
    EXPECT_TRUE(panel->canvasUI->enabled());
    EXPECT_EQ(t.scene().FindWithTag("bolaPadre"), nullptr) << "the set goes with the balls left in it";
    std::vector<int> inDrum;
    for (eng::Object* b : t.scene().FindAllWithTag("bola")) inDrum.push_back(NumeroBola::De(*b));
    // The scene gives the balls in no numeric order. Once sorted, a missing, extra or doubled ball
    // breaks the match with 1 to 75.
    std::sort(inDrum.begin(), inDrum.end());
    EXPECT_EQ(inDrum, Range(1, 75));
    // Runs on to 80 to cover 76 to 80, which share tube 7 with the last balls of the preset and
    // are taken out by the cut.
    for (int b = 1; b <= 80; ++b) EXPECT_EQ(State(b), b <= 75 ? 1 : 0) << "ball " << b;
}

TEST_F(PanelBolasTest, A75PresetWithTube0OffPoursBalls11To80) {
    panel->Bolas75();
    // The switch cancels the cut, so tube 7 pours 71 to 80 whole: seven tubes of ten make 70.
    panel->BtnSelecTubo(0);
    Start();
    ASSERT_TRUE(t.RunUntil([&] { return Filled(); }, 60)) << panel->numeroBolasSalen << " counted";
    EXPECT_EQ(panel->numeroBolasSalen, 70);
    for (int b = 1; b <= 100; ++b) EXPECT_EQ(State(b), b >= 11 && b <= 80 ? 1 : 0) << "ball " << b;
}

TEST_F(PanelBolasTest, AtMostThreePassesBeforeEveryLidOpens) {
    struct Case {
        int ciclosBefore;
        bool closedLeft;
        int ciclosAfter;
        bool allOpen;
    };
    // With a lid still closed the counter goes from 0 to 1 and from 1 to 2, and the pass that
    // finds 2 opens them all and starts again at 0. With none closed the first pass already
    // finishes.
    for (const Case& c : {Case{0, true, 1, false}, Case{1, true, 2, false}, Case{2, true, 0, true},
                          Case{0, false, 0, true}}) {
        SCOPED_TRACE(c.ciclosBefore);
        panel->Ninguna();
        panel->BtnSelecTubo(4);
        // Clears the flag only; the lid object is left as it was.
        if (!c.closedLeft) panel->tapaTuboOn[4] = 0;
        keys::SetInt(t.store(), keys::GuardarRepetir, 0);
        panel->cuentaCiclos = c.ciclosBefore;
        panel->CompruebaTapas();
        EXPECT_EQ(panel->cuentaCiclos, c.ciclosAfter);
        EXPECT_EQ(panel->tapaTuboOn[4] == 0, c.allOpen);
        EXPECT_EQ(keys::GetInt(t.store(), keys::GuardarRepetir), c.allOpen ? 1 : 0);
        // Left out for the last case, where the flag was cleared by hand and the call had no lid
        // to open.
        if (c.allOpen && c.closedLeft) {
            EXPECT_TRUE(panel->tapaTubo[4]->Get<eng::Collider>()->isTrigger());
            EXPECT_FALSE(panel->tapaTubo[4]->Get<eng::MeshRenderer>()->enabled());
        }
        // Stops the routines a pass may have started, so they can't change the state of the next
        // case.
        t.scene().FindComponent<CamaraMove>()->StopAllRoutines();
        panel->StopAllRoutines();
    }
}

TEST_F(PanelBolasTest, ABallIsCountedOnceAndOnlyByItsFirstFall) {
    // High enough that one counted ball can't complete the filling.
    panel->numeroBolas = 50;
    eng::Object* ball = t.scene().FindWithTag("bolaPadre")->Child("42");
    ASSERT_NE(ball, nullptr);
    auto* body = ball->Get<eng::Rigidbody>();
    // Places the ball by hand and takes its speed away, so it doesn't fly on from the new place;
    // three frames let the triggers notice the move.
    auto move = [&](eng::Vec3 to) {
        ball->transform().SetPosition(to);
        body->SetVelocity(eng::Vec3::Zero());
        t.Frames(3);
    };
    move({0, 0, 0});  // out of the tubes' volume, into the drum
    EXPECT_EQ(panel->numeroBolasSalen, 1);
    // The first count takes the child Hijo off the ball, and the second fall, made without it,
    // adds nothing.
    EXPECT_EQ(ball->Child("Hijo"), nullptr);
    move({0, 4, -0.05f});  // back up and out again
    move({0, 0, 0});
    EXPECT_EQ(panel->numeroBolasSalen, 1);
}

TEST_F(PanelBolasTest, TheLidTriggerMarksBallsUnlessTheKeypadLaysThemOut) {
    eng::Object* lid = t.scene().Find("tapasTubos");
    ASSERT_NE(lid, nullptr);
    for (bool keypad : {true, false}) {
        SCOPED_TRACE(keypad);
        // A different ball for each round, so what the first one went through can't affect the
        // second.
        const std::string name = keypad ? "3" : "4";
        eng::Object* ball = t.scene().FindWithTag("bolaPadre")->Child(name);
        DestruirBolas::instancia->btnIntroOk = keypad;
        ball->transform().SetPosition(lid->transform().position());
        // Held kinematic, the ball stays inside the trigger instead of falling through it.
        ball->Get<eng::Rigidbody>()->SetKinematic(true);
        t.Frames(2);
        // Marking shows twice: the ball leaves its parent and its stored state becomes 1. While
        // the keypad lays the balls out neither may happen.
        EXPECT_EQ(ball->parent() == nullptr, !keypad);
        EXPECT_EQ(keys::GetInt(t.store(), keys::NumerosBombo, name), keypad ? 0 : 1);
    }
}

TEST_F(PanelBolasTest, AStrayBallIsPutBackAndCountedOnlyWhileTheFillingWaits) {
    auto* recupera = t.scene().FindComponent<RecuperaBola>();
    // Two balls are expected and one is counted, so the filling waits for one more. The first
    // round counts the stray ball as the second of two; the next round finds the count full and
    // may only move the ball.
    panel->PonerBolas(2);
    panel->CuentaLasBolasDeTuboOf();  // one of the two has fallen in
    eng::Object* ball = t.scene().FindWithTag("bolaPadre")->Child("7");
    ball->Detach();
    for (int round = 0; round < 2; ++round) {
        ball->transform().SetPosition(recupera->transform().position());
        t.Frames(3);
        // Not an exact match, because the ball may already move during the three frames.
        EXPECT_LT(eng::Distance(ball->transform().position(), recupera->target->position()), 0.2f);
        EXPECT_EQ(panel->numeroBolasSalen, 2) << "round " << round;
        t.Frames(20);
    }
}

TEST_F(PanelBolasTest, ARestartResetsTubesLidsAndTheSet) {
    panel->Todas();
    Start();
    ASSERT_TRUE(t.RunUntil([&] { return Filled(); }, 60));
    panel->Reiniciar();
    // The new set and the lids are checked after a frame, once the restart has taken effect.
    t.Frames(1);
    for (int p = 0; p < PanelBolas::kTubos; ++p) {
        EXPECT_EQ(panel->tapaTuboOn[p], 0);
        // Opening had made the lid a trigger and hidden it, so it must be solid and visible again
        // to hold the next balls.
        EXPECT_FALSE(panel->tapaTubo[p]->Get<eng::Collider>()->isTrigger());
        EXPECT_TRUE(panel->tapaTubo[p]->Get<eng::MeshRenderer>()->enabled());
    }
    EXPECT_TRUE(panel->tubos->activeSelf());
    EXPECT_TRUE(panel->canvasBolas->activeSelf());
    EXPECT_EQ(panel->numeroBolas, 0);
    EXPECT_EQ(panel->numeroBolasSalen, 0);
    EXPECT_EQ(panel->btnComenZar->color, kRojo);
    eng::Object* set = t.scene().FindWithTag("bolaPadre");
    ASSERT_NE(set, nullptr);
    // The old set went when the drum closed, so these hundred balls belong to a new one.
    EXPECT_EQ(set->children().size(), 100u);
    // Open again: the lid hangs turned half round.
    EXPECT_FALSE(eng::Reached(panel->tapaBombo->localRotation() * eng::Vec3{0, 0, 1}, eng::Vec3{0, 0, 1}));
}

}  // namespace

// Start, recover and the keypad's OK each need a second press after the advert: the first press
// says so in the player's language, and the second, which acts, clears it.
TEST(SecondPress, TheFirstPressSaysWhatTheNextDoes) {
    // Three buttons in four languages make twelve runs, each with its own engine and store so that
    // no gate state carries over.
    const struct {
        const char* boton;
        textos::Clave dice;
    } cases[] = {{"start", textos::Clave::OtraVezComenzar},
                 {"recover", textos::Clave::OtraVezRecuperar},
                 {"keypad", textos::Clave::OtraVezTeclado}};
    for (const auto& c : cases)
        for (int idioma : {0, 1, 2, 3}) {
            SCOPED_TRACE(std::string(c.boton) + " " + std::to_string(idioma));
            TestEngine t;
            // Stored before the scene loads, so that the components find the language when they
            // start.
            keys::SetInt(t.store(), keys::IdiomaSelec, idioma);
            keys::SetInt(t.store(), keys::PrimeraCargaIdioma, 1);
            eng::Scene& scene = testing_support::LoadJuego(t.engine(), 2);
            auto* panel = &testing_support::Component<PanelBolas>(scene);
            auto* teclado = &testing_support::Component<DestruirBolas>(scene);
            auto* tablero = &testing_support::Component<Tablero>(scene);
            // A text of the test's own takes the place of the label, so the message can be read
            // directly.
            eng::Text& dicho = t.scene().Create("otraVez").Add<eng::Text>();
            std::function<void()> pulsar;
            // One side has to be a std::string, since comparing two char pointers would compare
            // addresses and not letters.
            if (c.boton == std::string("start")) {
                panel->Bolas75();
                panel->texOtraVez = &dicho;
                pulsar = [&] { panel->Comenzar(); };
            } else if (c.boton == std::string("recover")) {
                // Marks a game as stored, so that there is something to recover.
                keys::SetInt(t.store(), keys::GuardarPartida, 1);
                tablero->texOtraVez = &dicho;
                pulsar = [&] { tablero->BtnRecuperarPartida(); };
            } else {
                // This call only opens the keypad; the same call inside pulsar is the OK press.
                teclado->SacarTeclado();
                teclado->texHasta->text = "20";
                teclado->texOtraVez = &dicho;
                pulsar = [&] { teclado->SacarTeclado(); };
            }
            pulsar();
            EXPECT_EQ(dicho.text, textos::Texto(c.dice, idioma));
            // The second press acts only with the gate at 2, so the wait has to come between the
            // two.
            ASSERT_TRUE(t.RunUntil([&] { return keys::GetInt(t.store(), keys::Publicidad) == 2; }, 1));
            pulsar();
            EXPECT_EQ(dicho.text, "");
        }
}
