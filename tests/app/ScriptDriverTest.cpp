/*
 * Runs short scripts against an app opened in this process, then checks the exit code, the text on
 * both streams and the state the app is left in. A test owns one Rig, and Run opens a new app on
 * the same store file, so saved keys carry over from one Run to the next while components and the
 * clock begin again. Code 0 means the script reached its end, 1 that a line did not come true or
 * its target could not be reached, 2 that the script itself cannot work.
 */
#include "app/ScriptDriver.h"

#include <gtest/gtest.h>

#include "ScriptRig.h"

namespace {

using script_rig::Rig;

// Matches a part of a message, so the wording around it may change. An empty `part` is found in
// any text and would check nothing.
bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(ScriptDriverTest, UntilStopsAtTheFirstFrameItHoldsAndFailsAtItsLimit) {
    Rig rig;
    // `listo` turns on in the Update of the frame that reaches 2 s of game time.
    auto r = rig.Run("until PruebaContador.listo == 1 within 3\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NEAR(rig.now(), 2.0, 1e-6);

    // The waits end at 0.25 + 1.5 = 1.75 s, short of the 2 s at which `listo` turns on, so the
    // until must fail and the call after it must not run.
    r = rig.Run("wait 0.25\nuntil PruebaContador.listo == 1 within 1.5\ncall PruebaContador.Sumar 1\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_NEAR(rig.now(), 1.75, 1e-6) << "gave up when its time was out";
    EXPECT_TRUE(Has(r.err, "prueba.txt:2: ")) << r.err;
    EXPECT_TRUE(Has(r.err, "until PruebaContador.listo == 1 within 1.5")) << r.err;
    // A bool field is shown as a number, so false reads 0.
    EXPECT_TRUE(Has(r.err, "seen: 0")) << r.err;
    EXPECT_EQ(rig.contador()->pulsos, 0) << "nothing after a failed line runs";

    // Without `within` it waits up to ten minutes of game time.
    r = rig.Run("until PruebaContador.pulsos == 1\n");
    // No line of this script calls Sumar, so `pulsos` stays 0 and only the time limit can end the
    // wait.
    EXPECT_EQ(r.code, 1);
    EXPECT_NEAR(rig.now(), 600, 1e-3);
    EXPECT_TRUE(Has(r.err, "600 s")) << r.err;

    // Waits count game time: at twice the speed, half the frames (and one, taking no time, in
    // which the scene started).
    r = rig.Run("wait 1\ncall PruebaContador.Velocidad 2\nwait 1\n");
    ASSERT_EQ(r.code, 0) << r.err;
    // At 60 frames a second the first wait takes 60 frames and the second, at double speed, 30;
    // the starting frame makes 91.
    EXPECT_EQ(rig.app().engine().time().frameCount, 91u);
}

TEST(ScriptDriverTest, ExpectFailureShowsLineAndValue) {
    Rig rig;
    auto r = rig.Run(
        "# comment\n"
        "\n"
        "call PruebaContador.Sumar 2\n"
        "expect PruebaContador.pulsos == 3\n"
        "call PruebaContador.Sumar 5\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(Has(r.err, "prueba.txt:4: ")) << r.err;
    EXPECT_TRUE(Has(r.err, "expect PruebaContador.pulsos == 3")) << r.err;
    EXPECT_TRUE(Has(r.err, "seen: 2")) << r.err;
    EXPECT_EQ(rig.contador()->pulsos, 2);
}

TEST(ScriptDriverTest, MalformedScriptRunsNothing) {
    Rig rig;
    std::string text = "call PruebaContador.Sumar 1\nwait 30\n";
    for (int i = 3; i < 40; ++i) text += "expect PruebaContador.pulsos >= 0\n";
    text += "expect store.GuardarPartid == 1\n";
    auto r = rig.Run(text);
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(Has(r.err, "prueba.txt:40: unknown key \"GuardarPartid\"")) << r.err;
    EXPECT_EQ(rig.contador()->pulsos, 0);
    EXPECT_EQ(rig.now(), 0);
}

TEST(ScriptDriverTest, CallsTakeTypedArgumentsAndTextsCompareAsTexts) {
    Rig rig;
    // Nombrar and Ajustar each write a field and a store key, so both kinds of operand are checked
    // against the same value. Texts order by character: "T17 # dos" is above its own prefix "T1"
    // and below "T2", since 1 comes before 2. The value 0.1 is held as a float, which widened to
    // double is not the double 0.1, yet == has to hold.
    auto r = rig.Run(
        "call PruebaContador.Sumar -2\n"
        "call PruebaContador.Nombrar \"T17 # dos\"\n"
        "call PruebaContador.Ajustar 0.1 true\n"
        "expect PruebaContador.pulsos == -2\n"
        "expect PruebaContador.pulsos < 0\n"
        "expect PruebaContador.nombre == \"T17 # dos\"\n"
        "expect PruebaContador.nombre != \"T17\"\n"
        "expect PruebaContador.nombre > \"T1\"\n"
        "expect store.UltimaPosi == \"T17 # dos\"\n"
        "expect store.UltimaPosi <= \"T2\"\n"
        "expect PruebaContador.marcado == 1\n"
        "expect PruebaContador.nivel == 0.1\n"
        "expect store.saveAudio == 0.1\n"
        "expect store.saveAudio > 0.09\n"
        "call PruebaContador.RetardoMarca\n"
        "until PruebaContador.marcado == 1 within 1\n");
    EXPECT_EQ(r.code, 0) << r.err;

    // This is a new app, but the text that Nombrar saved in the first run is still in the store.
    r = rig.Run("expect store.UltimaPosi == \"T17\"\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(Has(r.err, "seen: \"T17 # dos\"")) << r.err;

    // A field's kind is only known when it is read: a mismatch is the script's mistake.
    r = rig.Run("expect PruebaContador.nombre == 17\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(Has(r.err, "prueba.txt:1: PruebaContador.nombre is a text")) << r.err;
}

TEST(ScriptDriverTest, PrintAndDumpWriteValues) {
    Rig rig;
    auto r = rig.Run(
        "call PruebaContador.Nombrar \"a \\\"b\\\"\"\n"
        "call PruebaContador.Ajustar 0.3 false\n"
        "wait 0.05\n"
        "print store.UltimaPosi\n"
        "print store.GuardarPartida\n"
        "print PruebaContador.nivel\n"
        "print PruebaContador.listo\n"
        "dump store\n");
    ASSERT_EQ(r.code, 0) << r.err;
    // print quotes and escapes a text, while dump writes it raw after its kind. GuardarPartida
    // prints as 0 without having been written, and so has no line in the dump. The float 0.3 comes
    // out in its short form, not with the digits of its widened value.
    EXPECT_EQ(r.out,
              "store.UltimaPosi = \"a \\\"b\\\"\"\n"
              "store.GuardarPartida = 0\n"
              "PruebaContador.nivel = 0.3\n"
              "PruebaContador.listo = 0\n"
              "BolasAnSalido int 1\n"
              "UltimaPosi text a \"b\"\n"
              "saveAudio float 0.3\n");
}

// A range holds when every key in it does, and names the first that does not.
TEST(ScriptDriverTest, RangesCheckEveryKey) {
    Rig rig;
    {
        // Seeds the file before any app is opened on it. The braces end this handle's life before
        // Run opens the same store.
        std::string error;
        auto store = eng::Store::Open(rig.storePath(), &error);
        ASSERT_TRUE(store) << error;
        for (int n = 1; n <= 3; ++n) keys::SetInt(*store, keys::NumerosBombo, n, 2);
    }
    // Both ends of a range belong to it: 3..4 prints two lines. Keys 4 to 100 were not written and
    // read as 0.
    auto r = rig.Run(
        "expect store.NumerosBombo1..3 == 2\n"
        "expect store.NumerosBombo4..100 == 0\n"
        "until store.NumerosBombo2..3 >= 2 within 0.1\n"
        "print store.NumerosBombo3..4\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "store.NumerosBombo3 = 2\nstore.NumerosBombo4 = 0\n");

    // Keys 1 to 3 still hold 2 from the seeding, so key 4 is the first to differ.
    r = rig.Run("expect store.NumerosBombo1..75 == 2\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(Has(r.err, "seen: store.NumerosBombo4 = 0")) << r.err;
}

TEST(ScriptDriverTest, RestartKeepsTheStoreAndOpensTheFirstSceneAgain) {
    Rig rig;
    // Start adds 1 to BolasAnSalido each time the scene opens, which makes it a count of launches:
    // 1 before the restart, 2 after. The move to "vacia" shows that restart goes back to the scene
    // the app was opened on, not to the current one.
    auto r = rig.Run(
        "wait 0.1\n"
        "expect store.BolasAnSalido == 1\n"
        "call PruebaContador.Sumar 3\n"
        "call PruebaContador.Nombrar \"antes\"\n"
        "call PruebaContador.IrA \"vacia\"\n"
        "wait 0.1\n"
        "restart\n"
        "expect PruebaContador.pulsos == 0\n"
        "wait 0.1\n"
        "expect store.BolasAnSalido == 2\n"
        "expect store.UltimaPosi == \"antes\"\n");
    EXPECT_EQ(r.code, 0) << r.err;
    // The waits add up to 0.3 s, but only the 0.1 s after the restart is on this clock.
    EXPECT_LT(rig.now(), 0.2) << "a new engine, with its own clock";

    // The store outlives the app too.
    r = rig.Run("wait 0.1\nexpect store.BolasAnSalido == 3\n");
    EXPECT_EQ(r.code, 0) << r.err;
}

TEST(ScriptDriverTest, ComponentMustBeInTheSceneOnce) {
    Rig rig;
    // With two counters in the scene the name does not say which one to call, so the script is at
    // fault and the code is 2.
    auto r = rig.Run("call PruebaContador.Sumar 1\n", "doble");
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(Has(r.err, "prueba.txt:1: the scene \"doble\" has 2 PruebaContador")) << r.err;

    // PruebaContador is a registered class, so the name itself is accepted; its absence shows only
    // against the scene that is open.
    r = rig.Run("wait 0.1\nprint PruebaContador.pulsos\n", "vacia");
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(Has(r.err, "prueba.txt:2: the scene \"vacia\" has no PruebaContador")) << r.err;

    // An until waits for a component that comes with a later scene, and says so if it never does.
    r = rig.Run("call PruebaContador.IrA \"vacia\"\nuntil PruebaContador.pulsos == 0 within 0.5\n");
    // The same absence gives 1 here, because to an until it is a condition not yet met.
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(Has(r.err, "has no PruebaContador")) << r.err;
}

// Presses go where a finger's would: through the interface, at the control's pixel.
TEST(ScriptDriverTest, PressHoldAndTapGoThroughTheInterface) {
    Rig rig;
    // Boton adds 1 per click. Muerto is not interactable, so its handler, which would add 100,
    // stays silent and the press is still no error. The hold ends in a click too, taking `pulsos`
    // to 2.
    auto r = rig.Run(
        "wait 0.05\n"
        "press Panel/Boton\n"
        "expect PruebaContador.pulsos == 1\n"
        "press Panel/Muerto\n"
        "expect PruebaContador.pulsos == 1\n"
        "wait 0.1\n"
        "hold Panel/Boton 0.5\n"
        "expect PruebaContador.pulsos == 2\n"
        "tap bola\n"
        "expect PruebaContador.tocado == 1\n");
    ASSERT_EQ(r.code, 0) << r.err;
    // Points into the app that the next Run replaces, so it must be read before the loop below.
    script_rig::Contador* c = rig.contador();
    EXPECT_NEAR(c->soltadoEn - c->pulsadoEn, 0.5, 1e-6);

    // Code 1 is for an object that exists but cannot be touched now, 2 for a path that leads to no
    // object.
    struct Case {
        const char* line;
        int code;
        const char* says;
    } cases[] = {{"press Panel/Oculto", 1, "Panel/Oculto is hidden"},
                 {"press Panel/NoHay", 2, "no object at \"Panel/NoHay\""},
                 {"tap camara", 1, "camara is not in view"}};
    for (const Case& k : cases) {
        r = rig.Run(std::string("wait 0.05\n") + k.line + "\n");
        EXPECT_EQ(r.code, k.code) << k.line;
        EXPECT_TRUE(Has(r.err, std::string("prueba.txt:2: ") + k.says)) << r.err;
    }
}

TEST(ScriptDriverTest, ScreenshotNeedsAPictureContext) {
    Rig rig;
    // The rig opens its apps headless. The wait comes first so that a clock still at 0 proves the
    // screenshot was refused before the script began.
    auto r = rig.Run("wait 1\nscreenshot shot.png\n");
    EXPECT_EQ(r.code, 2) << "an app opened without pictures cannot draw";
    EXPECT_TRUE(Has(r.err, "prueba.txt:2: ")) << r.err;
    EXPECT_EQ(rig.now(), 0) << "found before running";
}

}  // namespace
