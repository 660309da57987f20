// The letter panel on the real game scene: the count of the letters switched on, the refusal to
// close with none, the letters taken out of the set, and the count after a restart of the app.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ballset/BtnAbc.h"
#include "ballset/PanelBolas.h"
#include "ballset/TodosBtnPanelLetras.h"
#include "control/Tablero.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Graphic.h"
#include "state/Keys.h"
#include "support/EnJuego.h"

namespace {

class LetrasTest : public EnJuego {
protected:
    void SetUp() override {
        EnJuego::SetUp();
        Instancia();
    }
    // Called again after Cargar, because the pointer taken earlier belongs to the scene loaded
    // before.
    void Instancia() {
        letras = TodosBtnPanelLetras::instancia;
        ASSERT_NE(letras, nullptr);
    }
    // The change to letters takes time to settle, so the clock runs 1.5 s before a test reads any
    // count.
    void Letras() {
        Tablero::instancia->BolasABC();
        t.RunFor(1.5);
    }
    // Buttons are named by the letter's index from 0, while the balls are named from 1: index 5 is
    // ball "6".
    BtnAbc& Boton(int i) { return *letras->object().Child(std::to_string(i))->Get<BtnAbc>(); }
    bool Abierto() const { return letras->btnAbc->GetBool("panelAbc"); }
    // 1 means the letter is switched off, 0 that it is in play.
    int Apagada(int i) { return keys::GetInt(t.store(), keys::EliminaLetra, i); }
    TodosBtnPanelLetras* letras = nullptr;
};

TEST_F(LetrasTest, TwoLettersOffPlayTwentyFive) {
    Letras();
    // The same call opens the panel and, when pressed again, closes it.
    letras->BtnAjusteAbc();
    ASSERT_TRUE(Abierto());
    EXPECT_EQ(panel->numeroBolas, 27);
    // Two of the 27 letters go, so both texts must read 25; in the set they are balls "1" and "6".
    Boton(0).BtnOnOff();
    Boton(5).BtnOnOff();
    EXPECT_EQ(panel->texTotalBolas->text, "25");
    EXPECT_EQ(letras->texNumBolas->text, "25");
    EXPECT_TRUE(letras->ImgOff(5)->activeSelf());
    letras->BtnAjusteAbc();
    EXPECT_FALSE(Abierto());
    EXPECT_EQ(Apagada(0), 1);
    EXPECT_EQ(Apagada(5), 1);
    EXPECT_EQ(Apagada(1), 0);
    EXPECT_EQ(keys::GetInt(t.store(), keys::GuaradNumBolasABC), 25);
    // The 25 balls left still need three tubes of ten, so the selection is that of the full
    // alphabet.
    for (int p = 0; p < PanelBolas::kTubos; ++p) EXPECT_EQ(panel->tapaTuboOn[p], p <= 2 ? 1 : 0) << p;
    letras->DestruirBolasABC();
    // The removal shows among the set's children only after a frame.
    t.Frames(1);
    std::vector<std::string> bolas;
    for (eng::Object* b : t.scene().FindWithTag("bolaPadre")->children()) bolas.push_back(b->name());
    EXPECT_EQ(bolas.size(), 25u);
    EXPECT_EQ(std::count(bolas.begin(), bolas.end(), "1"), 0);
    EXPECT_EQ(std::count(bolas.begin(), bolas.end(), "6"), 0);
    // The panel is already shut here: the stored state and the off marker follow the button
    // itself, without another closing.
    Boton(5).BtnOnOff();  // back on
    EXPECT_EQ(Apagada(5), 0);
    EXPECT_FALSE(letras->ImgOff(5)->activeSelf());
}

TEST_F(LetrasTest, ClosingNeedsOneLetter) {
    Letras();
    letras->BtnAjusteAbc();
    letras->TodasOf();
    EXPECT_EQ(panel->texTotalBolas->text, "0");
    letras->BtnAjusteAbc();
    EXPECT_TRUE(Abierto()) << "refused with no letter on";
    // Closing was refused, yet the store already has all the letters off.
    for (int i = 0; i < TodosBtnPanelLetras::kLetras; ++i) EXPECT_EQ(Apagada(i), 1) << i;
    letras->TodasOn();
    letras->BtnAjusteAbc();
    EXPECT_FALSE(Abierto());
    EXPECT_EQ(panel->numeroBolas, 27);
    // Zero with all 27 letters on, so this isn't the number of letters in play.
    EXPECT_EQ(letras->nuBtnActivo, 0);
}

TEST_F(LetrasTest, OnlyTheLetteredTypeOpensThePanel) {
    // Letras() has not been called, so the scene still has its numbered set.
    letras->BtnAjusteAbc();  // numbered balls
    EXPECT_FALSE(Abierto());
}

TEST_F(LetrasTest, ARestartCountsTheStoredLetters) {
    Letras();
    // Written straight to the store, as an earlier run would have left it. Cargar keeps the store,
    // and index 26, the last letter, covers the end of the range.
    keys::SetInt(t.store(), keys::TipoBolas, 1);
    for (int i : {3, 26}) keys::SetInt(t.store(), keys::EliminaLetra, i, 1);
    Cargar();
    Instancia();
    // The restored count arrives with a delay, so it is read only after 1.2 s.
    t.RunFor(1.2);
    EXPECT_EQ(panel->texTotalBolas->text, "25");
    EXPECT_EQ(letras->texNumBolas->text, "25");
    EXPECT_EQ(keys::GetInt(t.store(), keys::GuaradNumBolasABC), 25);
    for (int p = 0; p < PanelBolas::kTubos; ++p) EXPECT_EQ(panel->tapaTuboOn[p], p <= 2 ? 1 : 0) << p;
    EXPECT_TRUE(letras->ImgOff(26)->activeSelf());
    EXPECT_FALSE(letras->ImgOff(2)->activeSelf());
}

}  // namespace
