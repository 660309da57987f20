// The ball editor on the real game scene: taking balls out and putting them back, the panels
// following the tube switches, the list stored at the first filling pass only, and the new game.
#include <gtest/gtest.h>

#include <string>

#include "ballset/BotonesEdit.h"
#include "ballset/PanelBolas.h"
#include "control/Tablero.h"
#include "game/Partida.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "state/Keys.h"
#include "support/EnJuego.h"

namespace {

const eng::Color kRojo{1, 0, 0, 1};
const eng::Color kBlanco{1, 1, 1, 1};

// EnJuego loads the scene and finds panel; the editor is fetched after that, once the scene has
// set its instance.
class BotonesEditTest : public EnJuego {
protected:
    void SetUp() override {
        EnJuego::SetUp();
        e = BotonesEdit::instancia;
        ASSERT_NE(e, nullptr);
    }
    int Get(const keys::Key& k) { return keys::GetInt(t.store(), k); }
    // Looks the ball up by its number among the children of the set, so the set has to be in the
    // scene. After a removal the tests run a frame before asking.
    bool Existe(int bola) {
        return t.scene().FindWithTag("bolaPadre")->Child(std::to_string(bola)) != nullptr;
    }
    BotonesEdit* e = nullptr;
};

// Tube 3 holds balls 31 to 40, so taking 37 out leaves 9 of 10, and a second tap restores both the
// count and the colour.
TEST_F(BotonesEditTest, TappingABallTakesItOutAndBack) {
    panel->BtnSelecTubo(3);
    EXPECT_TRUE(e->panelBtnEdit[3]->activeSelf());
    e->BtnEditBola(37);
    EXPECT_EQ(e->Circulo(37)->color, kRojo);
    EXPECT_EQ(e->Circulo(37)->object().parent()->parent(), e->panelBtnEdit[3]);
    EXPECT_EQ(panel->numeroBolas, 9);
    EXPECT_EQ(panel->texTotalBolas->text, "9");
    EXPECT_EQ(e->nuBolasBorrar, 1);
    EXPECT_EQ(Get(keys::GuardaToqueTubo), 1);
    e->BtnEditBola(37);
    EXPECT_EQ(e->Circulo(37)->color, kBlanco);
    EXPECT_EQ(panel->numeroBolas, 10);
    EXPECT_EQ(e->nuBolasBorrar, 0);
    EXPECT_TRUE(e->numEditar.empty());
}

TEST_F(BotonesEditTest, ATubeSwitchedOffCountsItsBallsBack) {
    panel->BtnSelecTubo(4);
    for (int b : {41, 45, 50}) e->BtnEditBola(b);
    EXPECT_EQ(panel->numeroBolas, 7);
    // Taking ten straight from the 7 left would give -3, so the edited balls have to be counted
    // back first.
    panel->BtnSelecTubo(4);
    EXPECT_EQ(panel->numeroBolas, 0) << "three back to ten, then the tube's ten go";
    EXPECT_FALSE(e->panelBtnEdit[4]->activeSelf());
    EXPECT_EQ(e->Circulo(45)->color, kBlanco);
    EXPECT_TRUE(e->numEditar.empty());
}

TEST_F(BotonesEditTest, PanelsStayShutForPresetCountsAndLetters) {
    for (auto preset : {&PanelBolas::Bolas75, &PanelBolas::Bolas90, &PanelBolas::Todas}) {
        (panel->*preset)();
        // Forced on, so that the preset in force is what keeps the panel shut.
        e->editarOn = true;
        e->PanelEditSelect(8);
        EXPECT_FALSE(e->panelBtnEdit[8]->activeSelf()) << panel->numeroBolas;
    }
    // Drops the last preset, so the check that follows is about the lettered type.
    panel->Ninguna();
    Tablero::instancia->partida->PonerTipo(juego::TipoBolas::Letras);
    e->PanelEditSelect(0);
    EXPECT_FALSE(e->panelBtnEdit[0]->activeSelf());
}

TEST_F(BotonesEditTest, TheFirstFillingPassStoresTheListTheNextErasesIt) {
    panel->BtnSelecTubo(0);
    panel->BtnSelecTubo(1);
    e->BtnEditBola(3);
    e->BtnEditBola(17);
    // The first pass stores the count and then each number by its index, 3 at 0 and 17 at 1, and
    // takes those balls out of the set.
    e->SacarBolas();
    EXPECT_EQ(Get(keys::SaveNuLista), 2);
    EXPECT_EQ(keys::GetInt(t.store(), keys::SaveNuEditar, 0), 3);
    EXPECT_EQ(keys::GetInt(t.store(), keys::SaveNuEditar, 1), 17);
    t.Frames(1);
    EXPECT_FALSE(Existe(3));
    EXPECT_FALSE(Existe(17));
    EXPECT_TRUE(Existe(4));
    e->SacarBolas();  // a second pass within the guard's 5 s
    // Only the stored count is reset; the two numbers in memory are left alone.
    EXPECT_EQ(Get(keys::SaveNuLista), 0);
    EXPECT_EQ(e->numEditar.size(), 2u) << "the list in memory stays";
    // Runs past the guard's 5 s, after which eliminarBolasOn is true again.
    t.RunFor(5.5);
    EXPECT_TRUE(e->eliminarBolasOn);
}

TEST_F(BotonesEditTest, APresetGameClearsTheList) {
    panel->BtnSelecTubo(0);
    e->BtnEditBola(3);
    panel->Bolas90();
    // With toqueTubo at 0 the pass drops the edits instead of applying them, so ball 3 stays in
    // the set.
    panel->toqueTubo = 0;
    e->SacarBolas();
    EXPECT_TRUE(e->numEditar.empty());
    EXPECT_EQ(Get(keys::SaveNuLista), 0);
    EXPECT_TRUE(Existe(3));
}

TEST_F(BotonesEditTest, NewGameFreesTheRepeatButtonWhenNothingIsStored) {
    struct Case {
        int gate, lista;
        bool usable;
    };
    for (const Case& c : {Case{2, 0, true}, Case{2, 3, false}}) {
        // Starts from the opposite of what is expected, so both cases pass only if BtnNuevo writes
        // the value itself.
        e->btnRepiteArriba->interactable = !c.usable;
        keys::SetInt(t.store(), keys::Publicidad, c.gate);
        keys::SetInt(t.store(), keys::SaveNuLista, c.lista);
        e->BtnNuevo();
        EXPECT_EQ(e->btnRepiteArriba->interactable, c.usable) << c.lista;
        EXPECT_EQ(Get(keys::SaveNuLista), 0) << "cleared after the check";
    }
    // The stored list is empty by now, which freed the button with the gate at 2; at 1 the button
    // must stay as it was.
    keys::SetInt(t.store(), keys::Publicidad, 1);
    e->btnRepiteArriba->interactable = false;
    e->BtnNuevo();
    EXPECT_FALSE(e->btnRepiteArriba->interactable) << "the gate is closed";
}

}  // namespace

namespace {

// The editor's repeat button: with a stored list the next filling takes the balls out and lowers
// the count again; with none it clears the editor.
TEST_F(BotonesEditTest, TheRepeatButtonAsksTheNextFillingToSubtract) {
    panel->BtnSelecTubo(6);
    e->BtnEditBola(61);
    e->BtnEditBola(62);
    keys::SetInt(t.store(), keys::SaveNuLista, 2);
    // Puts the count back to a full tube while 61 and 62 are still listed, so the next pass has 10
    // - 2 = 8 to arrive at.
    panel->PonerBolas(10);  // as the stored tubes come back
    // Zero, so the button has to raise it: a pass at zero would clear the list, as
    // APresetGameClearsTheList shows.
    panel->toqueTubo = 0;
    e->BtnRepetirPartidaArriba();
    EXPECT_TRUE(e->repiteArriba);
    EXPECT_EQ(panel->toqueTubo, 1);
    e->SacarBolas();
    EXPECT_EQ(panel->numeroBolas, 8);
    // The pass uses up the request, so a later one won't subtract the same balls again.
    EXPECT_FALSE(e->repiteArriba);
    t.Frames(1);
    EXPECT_FALSE(Existe(61));
    EXPECT_FALSE(Existe(62));

    // With nothing stored the same button leaves the request off and empties the list in memory.
    keys::SetInt(t.store(), keys::SaveNuLista, 0);
    e->BtnRepetirPartidaArriba();
    EXPECT_FALSE(e->repiteArriba);
    EXPECT_EQ(panel->toqueTubo, 0);
    EXPECT_TRUE(e->numEditar.empty());
}

}  // namespace
