// The references each component class declares in the registry: which are missing when it
// starts, the stop that follows, and the remap of a template copy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ballset/PanelBolas.h"
#include "draw/Inicio.h"
#include "draw/RecuperaBola.h"
#include "draw/SacaBola.h"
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

    // The caller and the camera may be absent: only the drum, the bowl's collider and the sound.
    EXPECT_EQ(registry.UnsetRefs(*tobera),
              (Names{"ToberaBola.scrBombo", "ToberaBola.cuenco", "ToberaBola.audMi"}));
    tobera->cuenco = &tobera->object().Add<eng::MeshCollider>();
    tobera->audMi = &tobera->object().Add<eng::AudioSource>();
    EXPECT_EQ(registry.UnsetRefs(*tobera), (Names{"ToberaBola.scrBombo"}));

    // An empty ball is no fault before the first catch.
    EXPECT_EQ(registry.UnsetRefs(*saca), Names{});

    // Each slot of an array is named; an empty list is named once.
    Names unset = registry.UnsetRefs(*panel);
    EXPECT_EQ(unset.size(), 3 + 10 + 10 + 11u);
    EXPECT_EQ(unset.at(3), "PanelBolas.tapaTubo[0]");
    EXPECT_EQ(unset.at(12), "PanelBolas.tapaTubo[9]");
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
