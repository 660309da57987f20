/*
 * Exercises the name-based registry that lets controls and scripts reach components without
 * knowing their C++ type. The first test only looks up classes and operation signatures, so it
 * needs no scene. The second builds the small draw scene, calls operations through bound callables
 * and reads fields back as generic values. Both register the components themselves before using
 * the shared registry instance, so neither depends on the other having run.
 */
#include <gtest/gtest.h>

#include "draw/DrawRig.h"
#include "scenes/Scenes.h"
#include "state/Registry.h"

namespace draw_test {
namespace {

TEST(Components, EveryComponentIsRegisteredByItsGameName) {
    // Registering twice on purpose: the lookups below must still work when registration is
    // repeated within one process.
    scenes::RegisterComponents();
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
    // ASSERT rather than EXPECT, because the next check dereferences op.
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->args, std::vector<reg::ArgType>{reg::ArgType::Text});
    EXPECT_EQ(r.Find("CanvasUI")->Op("BolasFinJuego")->args, std::vector<reg::ArgType>{reg::ArgType::Int});
}

using RegistryDraw = DrawTest;

TEST_F(RegistryDraw, ControlsAndScriptsReachTheDrawComponents) {
    scenes::RegisterComponents();
    const reg::Registry& r = reg::Registry::Instance();
    Load();
    // One frame lets the lap counter start and store its default of one turn, which the button
    // press below then raises to 2.
    te.Frames(1);
    r.Bind(*rig.vueltas, "BtnNumeroVueltas")();
    EXPECT_EQ(keys::GetInt(te.store(), keys::numeroVueltas), 2);
    // Three passes make one turn, so a setting of 2 turns gives 6 passes. The text field, a
    // pointer in the component, reads back as the string it displays.
    EXPECT_EQ(r.ClassOf(*rig.vueltas)->FieldNamed("nVueltas")->get(*rig.vueltas), reg::Value{6});
    EXPECT_EQ(r.ClassOf(*rig.vueltas)->FieldNamed("texNvueltas")->get(*rig.vueltas),
              reg::Value{std::string("2")});

    // A delayed routine bound to a control starts on its component.
    r.Bind(*rig.camara, "RetardoCamaraCuenco")();
    // The routine sets the value only after its delay, so the test polls for up to 0.4 seconds
    // instead of checking at once.
    Until([&] { return rig.camara->mueveCamara == 3; }, 0.4);
    EXPECT_EQ(r.ClassOf(*rig.camara)->FieldNamed("mueveCamara")->get(*rig.camara), reg::Value{3});
}

}  // namespace
}  // namespace draw_test
