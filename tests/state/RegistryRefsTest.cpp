// The references each component class declares in the registry: which are missing when it
// starts, the stop that follows, and the remap of a template copy.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "ballset/PanelBolas.h"
#include "draw/Bombo.h"
#include "draw/Inicio.h"
#include "draw/RecuperaBola.h"
#include "draw/SacaBola.h"
#include "draw/TapasTubos.h"
#include "draw/ToberaBola.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "state/Registry.h"
#include "support/TestEngine.h"

namespace {

using Names = std::vector<std::string>;

class RegistryRefs : public ::testing::Test {
protected:
    const reg::Registry& registry = reg::Registry::Instance();  // the test engine registers the game
    testing_support::TestEngine te;
};

TEST_F(RegistryRefs, UnsetNamesOnlyTheRequiredOnesWithTheirSlots) {
    ToberaBola* tobera = nullptr;
    PanelBolas* panel = nullptr;
    Inicio* inicio = nullptr;
    SacaBola* saca = nullptr;
    te.Load([&](eng::Scene& s) {
        tobera = &s.Create("tobera").Add<ToberaBola>();
        panel = &s.Create("panel").Add<PanelBolas>();
        inicio = &s.Create("inicio").Add<Inicio>();
        saca = &s.Create("saca").Add<SacaBola>();
        // Hidden, so nothing starts and the test reads the names itself.
        for (eng::Object* o : {&tobera->object(), &panel->object(), &inicio->object(), &saca->object()})
            o->SetActive(false);
    });

    // The drum, the bowl and the camera the scene wires itself: only the bowl's collider and the
    // sound are the builder's.
    EXPECT_EQ(registry.UnsetRefs(*tobera), (Names{"ToberaBola.cuenco", "ToberaBola.audMi"}));
    tobera->cuenco = &tobera->object().Add<eng::MeshCollider>();
    EXPECT_EQ(registry.UnsetRefs(*tobera), (Names{"ToberaBola.audMi"}));

    // An empty ball is no fault before the first catch.
    EXPECT_EQ(registry.UnsetRefs(*saca), Names{});

    // Each slot of an array is named; an empty list is named once.
    Names unset = registry.UnsetRefs(*panel);
    EXPECT_EQ(unset.size(), 1 + 10 + 10 + 11u);
    EXPECT_EQ(unset.at(1), "PanelBolas.tapaTubo[0]");
    EXPECT_EQ(unset.at(10), "PanelBolas.tapaTubo[9]");
    inicio->bolas.assign(11, &inicio->object());
    inicio->bolas[4] = nullptr;
    EXPECT_EQ(registry.UnsetRefs(*inicio),
              (Names{"Inicio.bolas[4]", "Inicio.tapas", "Inicio.camara", "Inicio.canva", "Inicio.btnExit"}));
}

TEST_F(RegistryRefs, AComponentLackingANeededReferenceStopsBeforeItStarts) {
    auto build = [](eng::Scene& s) {
        eng::Object& o = s.Create("tobera");
        o.Add<ToberaBola>().audMi = &o.Add<eng::AudioSource>();
    };
    EXPECT_DEATH(
        {
            te.Load(build);
            te.Frames(1);
        },
        "bombo: ToberaBola.scrBombo is not set \\(object tobera\\)");
}

// A second ball-set panel, as a scene built twice over would hold.
class OtroPanel : public eng::Behaviour<OtroPanel>, public TapasTubos::Panel {
public:
    bool TecladoColoca() const override { return false; }
    void EnBombo(int) override {}
};

TEST_F(RegistryRefs, TheScenesOneComponentOfAClassOrAnInterfaceIsWiredUnlessSetByHand) {
    TapasTubos* tapas = nullptr;
    PanelBolas* panel = nullptr;
    ToberaBola* tobera = nullptr;
    ToberaBola* aMano = nullptr;
    Bombo* bombo = nullptr;
    Bombo* otro = nullptr;
    te.Load([&](eng::Scene& s) {
        tapas = &s.Create("tapas").Add<TapasTubos>();
        panel = &s.Create("panel").Add<PanelBolas>();
        tobera = &s.Create("tobera").Add<ToberaBola>();
        aMano = &s.Create("aMano").Add<ToberaBola>();
        bombo = &s.Create("bombo").Add<Bombo>();
        // Not the scene's: a template's component is no candidate.
        otro = &s.CreateTemplate("plantilla").Add<Bombo>();
        aMano->scrBombo = otro;
        for (eng::Component* c : std::initializer_list<eng::Component*>{tapas, panel, tobera, aMano, bombo})
            c->object().SetActive(false);
        registry.Wire(s);
    });
    EXPECT_EQ(tapas->scrPanelBolas, static_cast<TapasTubos::Panel*>(panel));  // by its interface
    EXPECT_EQ(tobera->scrBombo, bombo);
    EXPECT_EQ(aMano->scrBombo, otro);
    // A scene without the camera leaves an optional one empty.
    EXPECT_EQ(tobera->scrCamaraMove, nullptr);
}

TEST_F(RegistryRefs, TwoComponentsForTheScenesOneOfAnInterfaceAreRefusedNamingBoth) {
    reg::Registry::Instance().Class<OtroPanel>("OtroPanel");
    auto build = [this](eng::Scene& s) {
        s.Create("tapas").Add<TapasTubos>();
        s.Create("panel").Add<PanelBolas>();
        s.Create("otro").Add<OtroPanel>();
        for (eng::Object* o : {s.Find("tapas"), s.Find("panel")}) o->SetActive(false);
        registry.Wire(s);
    };
    EXPECT_DEATH(te.Load(build),
                 "bombo: TapasTubos.scrPanelBolas takes the scene's one component of its kind, and there "
                 "are 2: PanelBolas \\(object panel\\), OtroPanel \\(object otro\\)");
}

TEST_F(RegistryRefs, ATemplateCopyPointsItsDeclaredReferencesIntoTheCopy) {
    const eng::Object* plantilla = nullptr;
    PanelBolas* fuera = nullptr;
    te.Load([&](eng::Scene& s) {
        fuera = &s.Create("panel").Add<PanelBolas>();
        fuera->object().SetActive(false);
        eng::Object& t = s.CreateTemplate("plantilla");
        eng::Object& sitio = s.Create("sitio", &t);
        auto& recupera = t.Add<RecuperaBola>();
        recupera.target = &sitio.transform();
        recupera.scrPanelBolas = fuera;
        eng::Object& bola = s.Create("bola", &t);
        auto& saca = t.Add<SacaBola>();
        saca.bola = &bola.Add<eng::Rigidbody>();
        plantilla = &t;
    });
    eng::Object& copia = te.scene().Instantiate(*plantilla);
    const auto& recupera = *copia.Get<RecuperaBola>();
    EXPECT_EQ(recupera.target, &copia.Child("sitio")->transform());
    EXPECT_EQ(recupera.scrPanelBolas, fuera);  // outside the template: kept
    EXPECT_EQ(copia.Get<SacaBola>()->bola.get(), copia.Child("bola")->Get<eng::Rigidbody>());
    EXPECT_EQ(plantilla->Get<SacaBola>()->bola.get(), plantilla->Child("bola")->Get<eng::Rigidbody>());
}

}  // namespace
