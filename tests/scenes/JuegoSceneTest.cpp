// The game scene as its builder lays it out: named parts, components that start, the drum's
// physics and the fixture that fills it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "art/BallArt.h"
#include "art/CardArt.h"
#include "ballset/PanelBolas.h"
#include "control/CanvasUI.h"
#include "control/Tablero.h"
#include "draw/Bombo.h"
#include "draw/Cuenco.h"
#include "draw/CuentaVueltas.h"
#include "draw/SacaBola.h"
#include "draw/ToberaBola.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphic.h"
#include "scenes/Demo.h"
#include "scenes/DrumLayout.h"
#include "scenes/Juego.h"
#include "state/Keys.h"
#include "state/Registry.h"
#include "support/BallsInDrum.h"
#include "support/EnJuego.h"

namespace {

using testing_support::TestEngine;

// The scene as built, before its first frame.
class JuegoScene : public EnJuego {
protected:
    JuegoScene() : EnJuego({.seed = 3, .cargarAlEmpezar = true, .frames = 0}) {}
    eng::Scene& scene() { return t.scene(); }
    eng::Object& Named(const char* path) {
        eng::Object* o = scene().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    template <class T>
    T& Only() {
        std::vector<T*> all = scene().FindComponents<T>();
        EXPECT_EQ(all.size(), 1u);
        return *all.at(0);
    }
};

TEST_F(JuegoScene, NamedPartsAreThereAndOnlyTheGlassModelShows) {
    for (const char* name :
         {"palas", "palasInte", "cristal", "toberaMadera", "bordeMadera", "adornoMaderaTras",
          "adorMadeCuenUp", "adorMadeCuen", "targetBola1", "targetBola2", "targetMenu", "targetBolaCae",
          "targetDefault", "targetDefaultRotar", "targetBolaCuenco", "camara"})
        EXPECT_TRUE(Named(name).activeInHierarchy()) << name;
    EXPECT_FALSE(Named("reja").activeSelf());
    EXPECT_FALSE(Named("brasil").activeSelf());
}

TEST_F(JuegoScene, BoardHasAHundredSlotsInTenRows) {
    eng::Object& board = Named("tablero");
    EXPECT_NE(board.Get<Tablero>(), nullptr);
    for (int n = 1; n <= 100; ++n) {
        const std::string slot = "T" + std::to_string(n);
        eng::Object* s = board.Child(slot);
        ASSERT_NE(s, nullptr) << slot;
        // The board's code shows the lights and enables the two pictures.
        for (const char* part : {"luces", "imgF", "imgF/foto"}) {
            ASSERT_NE(s->Find(part), nullptr) << slot << "/" << part;
            EXPECT_NE(s->Find(part)->Get<eng::Image>(), nullptr) << slot << "/" << part;
        }
    }
    // Slots a row apart are a fixed step apart in the world, so a ball flies to where its slot is drawn.
    const eng::Vec3 step =
        board.Child("T11")->transform().position() - board.Child("T1")->transform().position();
    const eng::Vec3 across =
        board.Child("T2")->transform().position() - board.Child("T1")->transform().position();
    EXPECT_NEAR(step.Length(), across.Length(), 1e-4);
    EXPECT_LT(step.y, 0);
    EXPECT_GT(across.x, 0);
    for (int n : {1, 10, 91, 100})
        EXPECT_LT(eng::Distance(board.Child("T" + std::to_string(n))->transform().position(),
                                Named("targetBola2").transform().position()),
                  3.0f);
}

TEST_F(JuegoScene, NumberedSetTemplateHoldsBallsOneToAHundred) {
    const eng::Object* set = nullptr;
    for (auto& o : scene().objects())
        if (o->isTemplate() && !o->parent() && o->name() == scenes::kNumberedSet) set = o.get();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->tag(), "bolaPadre");
    ASSERT_EQ(set->children().size(), 100u);
    for (std::size_t i = 0; i < 100; ++i) {
        const eng::Object& ball = *set->children()[i];
        EXPECT_EQ(ball.name(), std::to_string(i + 1));
        EXPECT_EQ(ball.tag(), "bola");
        const auto* body = ball.Get<eng::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_GE(body->mass(), 1.0f);
        EXPECT_LE(body->mass(), 3.0f);
        const auto* sphere = ball.Get<eng::SphereCollider>();
        ASSERT_NE(sphere, nullptr);
        EXPECT_FLOAT_EQ(sphere->radius(), scenes::drum::kBallRadius);
        EXPECT_NE(ball.Get<eng::AudioSource>(), nullptr);
        EXPECT_NE(ball.Get<eng::MeshRenderer>(), nullptr);
        EXPECT_NE(ball.Child("Hijo"), nullptr);
    }
}

TEST_F(JuegoScene, EveryComponentStartsAndTheDrawHoldsItsOwnColliders) {
    t.Frames(1);  // Start takes the bodies and the camera
    auto& bombo = Only<Bombo>();
    auto& vueltas = Only<CuentaVueltas>();
    auto& tobera = Only<ToberaBola>();
    auto& cuenco = Only<Cuenco>();
    auto& saca = Only<SacaBola>();

    // A component on a hidden object would never wake or start (nor publish its instancia). The
    // balls the board laid out in the first frame start in the next.
    t.Frames(1);
    const reg::Registry& registry = reg::Registry::Instance();
    int game = 0;
    for (auto& o : scene().objects())
        if (!o->isTemplate() && !o->destroyed())
            for (auto& c : o->components())
                if (const reg::ClassInfo* cls = registry.ClassOf(*c)) {
                    // A label in a closed panel writes its words when the panel first shows.
                    if (cls->name == "Rotulo") continue;
                    ++game;
                    EXPECT_TRUE(c->started()) << cls->name << " on " << o->name();
                }
    EXPECT_GE(game, 25);

    // The colliders are the ones the components switch on themselves.
    EXPECT_EQ(bombo.sacaBolas, saca.object().Get<eng::BoxCollider>());
    EXPECT_TRUE(bombo.sacaBolas->isTrigger());
    EXPECT_FALSE(bombo.sacaBolas->enabled());
    EXPECT_EQ(vueltas.tobera, tobera.object().Get<eng::BoxCollider>());
    EXPECT_EQ(vueltas.cuenco, cuenco.object().Get<eng::MeshCollider>());
    EXPECT_EQ(tobera.cuenco, vueltas.cuenco);
    EXPECT_EQ(bombo.palas, &Named("palas").transform());
    EXPECT_EQ(bombo.palasInte, &Named("palasInte").transform());
}

TEST_F(JuegoScene, EachPaddleSetIsOneKinematicBodyOfPaddleColliders) {
    for (const char* name : {"palas", "palasInte"}) {
        eng::Object& set = Named(name);
        std::vector<eng::Rigidbody*> bodies;
        set.GetAllInChildren(bodies);
        ASSERT_EQ(bodies.size(), 1u) << name;
        EXPECT_EQ(&bodies[0]->object(), &set);
        EXPECT_TRUE(bodies[0]->isKinematic());
        std::vector<eng::Collider*> colliders;
        set.GetAllInChildren(colliders);
        EXPECT_GE(colliders.size(), 3u);
        for (eng::Collider* c : colliders) {
            EXPECT_EQ(c->object().tag(), "palas") << c->object().name();
            EXPECT_FALSE(c->isTrigger());
        }
    }
}

TEST_F(JuegoScene, BallOnTheStandIsALittleLargerThanLife) {
    const float standScale = Named("targetBola2").transform().lossyScale().x;
    const float shown = Cuenco::kEscalaBola * standScale * 2 * scenes::drum::kBallRadius;
    EXPECT_GT(shown, 2 * scenes::drum::kBallRadius * 1.1f);
    EXPECT_LT(shown, 2 * scenes::drum::kBallRadius * 2.0f);
}

// Two balls resting on the wall touch it at least this far apart; a pull-out trigger smaller than
// that can never hold two, so which ball is caught never depends on the order of the report.
TEST_F(JuegoScene, PullOutTriggerCanHoldOnlyOneBallAtATime) {
    const eng::BoxCollider& t = *Only<SacaBola>().object().Get<eng::BoxCollider>();
    const float r = scenes::drum::kBallRadius, R = scenes::drum::kRadius;
    const eng::Vec3 size = t.size();
    const float thin = std::min({size.x, size.y, size.z});
    const float footprint = std::sqrt(size.x * size.x + size.y * size.y + size.z * size.z - thin * thin);
    const float reach = std::sqrt(r * r - (r - thin) * (r - thin));  // of a ball sunk `thin` into it
    EXPECT_LT(footprint + 2 * reach, 2 * r * R / (R - r));
}

// Three paddle passes per turn: the drum stops after as many full turns of the outer set as the
// setting says, so the inner set never passes the lap trigger.
TEST_F(JuegoScene, DrumStopsAfterTheChosenNumberOfTurns) {
    t.Frames(1);
    auto& bombo = Only<Bombo>();
    auto& vueltas = Only<CuentaVueltas>();
    for (int turns : {1, 2, 5}) {
        while (vueltas.nVueltasPor != turns) vueltas.BtnNumeroVueltas();
        const double start = t.engine().time().time;
        vueltas.BtnIniciaBombo();
        const float rate = bombo.rRotacion.y;
        ASSERT_TRUE(t.RunUntil([&] { return !bombo.bomboOn; }, 10.0 * turns));
        const double degrees = rate * (t.engine().time().time - start);
        EXPECT_GT(degrees, 360.0 * turns - 30) << turns << " turns";
        EXPECT_LT(degrees, 360.0 * turns + 20) << turns << " turns";
        // Let the nozzle wait end as a ball would end it.
        bombo.CierraToberaTapa();
        t.Frames(2);
    }
}

TEST_F(JuegoScene, FixtureLaysBallsApartInsideTheDrumAndTheyStayIn) {
    t.Frames(1);
    std::vector<eng::Object*> balls = scenes::LayBallsInDrum(scene(), 100);
    ASSERT_EQ(balls.size(), 100u);
    for (std::size_t i = 0; i < balls.size(); ++i)
        for (std::size_t j = i + 1; j < balls.size(); ++j)
            ASSERT_GE(eng::Distance(balls[i]->transform().position(), balls[j]->transform().position()),
                      2 * scenes::drum::kBallRadius)
                << balls[i]->name() << " and " << balls[j]->name();
    t.Frames(1);
    EXPECT_EQ(scene().FindWithTag("bolaPadre"), nullptr);
    EXPECT_EQ(scene().FindAllWithTag("bola").size(), 100u);
    for (int n = 1; n <= 100; ++n)
        EXPECT_EQ(keys::GetInt(t.store(), keys::NumerosBombo, std::to_string(n)), 1);
    t.RunFor(2);
    for (eng::Object* b : balls) {
        EXPECT_EQ(b->parent(), nullptr);
        EXPECT_EQ(b->Child("Hijo"), nullptr);
        EXPECT_TRUE(scenes::drum::InsideCage(b->transform().position())) << b->name();
    }
}

// The demo plays as a player in automatic mode would see it: the HUD draws ball after ball and the
// game ends with the end sign and automatic mode off.
TEST(Demo, PlaysASmallAutomaticGameToTheEndSignAndRefusesABadCount) {
    TestEngine t(5);
    std::ostringstream log;
    EXPECT_EQ(scenes::RunDemo(t.engine(), 3, log), 0) << log.str();
    int draws = 0;
    std::istringstream in(log.str());
    for (std::string line; std::getline(in, line);)
        if (line.rfind("draw ", 0) == 0 && line.find(": ball ") != std::string::npos) ++draws;
    EXPECT_EQ(draws, 3) << log.str();
    EXPECT_NE(log.str().find("end sign at "), std::string::npos) << log.str();
    CanvasUI* ui = CanvasUI::instancia;
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->texFinJuego->activeSelf());
    EXPECT_FALSE(ui->btnAutoOn);
    EXPECT_EQ(ui->cuentaBolas, 3);
    EXPECT_EQ(ui->cuentaBolasFin, 0);
    EXPECT_EQ(keys::GetInt(t.store(), keys::BolasAnSalido), 3);
    for (int bad : {0, 101}) {
        std::ostringstream out;
        EXPECT_EQ(scenes::RunDemo(t.engine(), bad, out), 2);
        EXPECT_NE(out.str().find("1 to 100"), std::string::npos);
    }
}

// Letters and picture cards go through the drum, the bowl and the stand as the numbers do (cards
// are drawn smaller and scaled up, so their colliders are scaled too), and land in their slots
// with their own pictures.
TEST(Demo, LettersAndCardsAreDrawnToTheirSlots) {
    const struct {
        int tipo;
        std::vector<std::shared_ptr<eng::Sprite>> pictures;
    } cases[] = {
        {1, pictures::BallArt::Get(pictures::BallSet::Letters).Pictures(pictures::Look::Color)},
        {2, pictures::CardArt::Get(false).Pictures()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tipo);
        TestEngine t(6);
        keys::SetInt(t.store(), keys::TipoBolas, c.tipo);
        std::ostringstream log;
        ASSERT_EQ(scenes::RunDemo(t.engine(), 3, log), 0) << log.str();
        for (int n = 1; n <= 3; ++n) {
            eng::Object* slot = t.scene().Find("tablero/T" + std::to_string(n));
            ASSERT_NE(slot, nullptr);
            const auto* foto = slot->Find("imgF/foto")->Get<eng::Image>();
            EXPECT_TRUE(foto->enabled()) << n;
            EXPECT_EQ(foto->sprite, c.pictures[n]) << n;
        }
    }
}

}  // namespace
