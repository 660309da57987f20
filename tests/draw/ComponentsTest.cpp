/*
 * Tests the component registry, first alone and then against a live draw scene. RegisterComponents
 * fills the one registry reached through Instance(), so each test calls it before looking anything
 * up by name. Bind turns a component and an operation's name into a callable, ClassOf and
 * FieldNamed read a component's fields back, and Wire sets the references that classes declare
 * while a scene is being built.
 */
#include <gtest/gtest.h>

#include "caller/AudioBolas.h"
#include "caller/CantoGrande.h"
#include "draw/DrawRig.h"
#include "game/Partida.h"
#include "scenes/Scenes.h"
#include "state/Registry.h"

namespace draw_test {
namespace {

TEST(Components, EveryComponentIsRegisteredByItsGameName) {
    scenes::RegisterComponents();
    // Registering again must be harmless, because the tests below repeat the call on the same
    // shared instance when they run in one process.
    scenes::RegisterComponents();
    const reg::Registry& r = reg::Registry::Instance();
    for (const char* name : {"Bombo",
                             "CuentaVueltas",
                             "SacaBola",
                             "ToberaBola",
                             "Cuenco",
                             "CamaraMove",
                             "Inicio",
                             "CuencoIni",
                             "TapasTubos",
                             "RecuperaBola",
                             "AudGolpeBolas",
                             "AudBolasInicio",
                             "TipoBombo",
                             "Speed",
                             "CanvasUI",
                             "Tablero",
                             "UltimasDiezBolas",
                             "PanelBolas",
                             "DestruirBolas",
                             "BotonesEdit",
                             "TodosBtnPanelLetras",
                             "BtnAbc",
                             "AudioBolas",
                             "CantaNumeros",
                             "Audio",
                             "ColorCuston",
                             "TextoCartas",
                             "CambioCartas",
                             "AniFotoTablero",
                             "PublicidadOn",
                             "ControlAnuncios",
                             "UrlPelmar",
                             "Ayuda"})
        EXPECT_NE(r.Find(name), nullptr) << name;
    const reg::Operation* op = r.Find("Tablero")->Op("BuscarLaImagen");
    ASSERT_NE(op, nullptr);
    // Comparing whole vectors fixes the number of arguments as well as their types: exactly one, a
    // text here and an integer below.
    EXPECT_EQ(op->args, std::vector<reg::ArgType>{reg::ArgType::Text});
    EXPECT_EQ(r.Find("CanvasUI")->Op("BolasFinJuego")->args, std::vector<reg::ArgType>{reg::ArgType::Int});
}

using RegistryDraw = DrawTest;

TEST_F(RegistryDraw, ControlsAndScriptsReachTheDrawComponents) {
    scenes::RegisterComponents();
    const reg::Registry& r = reg::Registry::Instance();
    Load();
    te.Frames(1);
    // Bind only returns the callable; the second pair of parentheses runs it. One press leaves 2
    // in the store and in the shown text but 6 in nVueltas, so the field is not a copy of the
    // stored number.
    r.Bind(*rig.vueltas, "BtnNumeroVueltas")();
    EXPECT_EQ(keys::GetInt(te.store(), keys::numeroVueltas), 2);
    EXPECT_EQ(r.ClassOf(*rig.vueltas)->FieldNamed("nVueltas")->get(*rig.vueltas), reg::Value{6});
    EXPECT_EQ(r.ClassOf(*rig.vueltas)->FieldNamed("texNvueltas")->get(*rig.vueltas),
              reg::Value{std::string("2")});

    // A delayed routine bound to a control starts on its component.
    r.Bind(*rig.camara, "RetardoCamaraCuenco")();
    // The bound call returns while the routine is still in its delay of about 0.3 s, so the state
    // is waited for, with 0.4 s as the limit.
    Until([&] { return rig.camara->mueveCamara == 3; }, 0.4);
    EXPECT_EQ(r.ClassOf(*rig.camara)->FieldNamed("mueveCamara")->get(*rig.camara), reg::Value{3});
}

// A reach declared as the scene's one component, or as the scene's model, is set by the registry
// from its declaration; an optional one may find nothing, a required one missing stops its
// component before it starts, naming it.
TEST_F(RegistryDraw, TheRegistryWiresWhatEachClassDeclares) {
    scenes::RegisterComponents();
    CantoGrande* canto = nullptr;
    AudioBolas* voz = nullptr;
    ToberaBola* tobera = nullptr;
    te.Load([&](eng::Scene& s) {
        rig.Build(s);  // wires the scene
        canto = &s.Create("canto").Add<CantoGrande>();
        // Both added objects are inactive, so the checks below also show that Wire fills a
        // component on an inactive object and finds one there as a target.
        canto->object().SetActive(false);
        voz = &s.Create("voz").Add<AudioBolas>();
        voz->object().SetActive(false);
        tobera = rig.tobera;
        // Build has already wired the scene; clearing the pointer makes the check below depend on
        // it being set again.
        tobera->partida = nullptr;
        // A second pass is needed because canto and voz did not exist when Build did its wiring.
        reg::Registry::Instance().Wire(s);
    });
    EXPECT_EQ(canto->scrAudioBolas, voz);
    EXPECT_EQ(canto->scrTextoCartas, nullptr) << "none in this scene: optional";
    EXPECT_EQ(canto->partida, &reg::ModeloDe<juego::Partida>(te.scene()));
    EXPECT_EQ(tobera->partida, canto->partida) << "one model per scene";
    EXPECT_TRUE(reg::Registry::Instance().UnsetRefs(*canto).empty())
        << "the registry's own are not the scene's";

    auto sinVoz = [](eng::Scene& s) {
        eng::Object& o = s.Create("canto");
        o.Add<CantoGrande>();
        reg::Registry::Instance().Wire(s);
    };
    // The death test runs its statement in a child process, so the abort does not end the test
    // run. The message is matched as a regular expression, hence the escaped parentheses.
    EXPECT_DEATH(
        {
            te.Load(sinVoz);
            te.Frames(1);
        },
        "bombo: CantoGrande.scrAudioBolas is not set \\(object canto\\)");
}

}  // namespace
}  // namespace draw_test
