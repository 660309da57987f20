// The last-ten list on the game scene's own panel: the row and its shift, the stored numbers,
// the captions and their button, and the sliding panel.
#include "control/UltimasDiezBolas.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "control/CanvasUI.h"
#include "control/PartidaRig.h"
#include "control/Tablero.h"
#include "game/Partida.h"
#include "looks/TextoCartas.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "state/Keys.h"
#include "support/EnJuego.h"

namespace {

using namespace partida_test;

constexpr eng::Color kOn{0, 1, 0, 0.7f};
constexpr eng::Color kOff{1, 0, 0, 0.7f};

class Ultimas : public EnJuego {
protected:
    Ultimas() : EnJuego({.seed = 1, .cargarAlEmpezar = false, .frames = 1}) {}
    void Abrir() {
        Cargar();
        u = &Get<UltimasDiezBolas>();
        tablero = &Get<Tablero>();
    }
    // Ball n drawn as play draws it: it touches the bowl (stored, counted), then lands on the board.
    void Dibujar(int n) {
        Get<CanvasUI>().partida->Sacar(n);
        Get<CanvasUI>().SumaBolas();
        tablero->BuscarLaImagen(std::to_string(n));
    }
    std::vector<int> Uno(int desde, int hasta) {
        std::vector<int> v(static_cast<std::size_t>(hasta - desde + 1));
        std::iota(v.begin(), v.end(), desde);
        return v;
    }
    eng::Button& Boton() { return *u->imgBtnColor->object().Get<eng::Button>(); }

    UltimasDiezBolas* u = nullptr;
    Tablero* tablero = nullptr;
};

TEST_F(Ultimas, TheRowFillsThenTheEleventhBallShiftsItAndANewGameEmptiesIt) {
    Abrir();
    for (int n = 1; n <= 10; ++n) Dibujar(n);
    EXPECT_EQ(FilaMostrada(*u, *tablero), Uno(1, 10));
    EXPECT_EQ(FilaGuardada(t.store()), Uno(1, 10));
    // With ten places taken, ball 1 drops out and the rest move one place along, so 1..10 becomes
    // 2..11 and the count stays at 10.
    Dibujar(11);
    EXPECT_EQ(FilaMostrada(*u, *tablero), Uno(2, 11));
    EXPECT_EQ(FilaGuardada(t.store()), Uno(2, 11));
    EXPECT_EQ(keys::GetInt(t.store(), keys::diezCount), 10);

    // Clearing has to reach the store and the pictures alike: a zero count, zero in each stored
    // place, no sprites, and each picture back at kVacia.
    u->BorrarNumeros();
    EXPECT_EQ(keys::GetInt(t.store(), keys::diezCount), 0);
    for (int i = 0; i < UltimasDiezBolas::kFilas; ++i) {
        EXPECT_EQ(keys::GetInt(t.store(), keys::GuardaNumeDiez, i), 0);
        const eng::Image& img = *u->diezUltimaImg[static_cast<std::size_t>(i)];
        EXPECT_EQ(img.sprite, nullptr);
        EXPECT_EQ(img.object().Get<eng::RectTransform>()->anchoredPosition.x, UltimasDiezBolas::kVacia);
    }
    Dibujar(40);
    EXPECT_EQ(FilaMostrada(*u, *tablero), std::vector<int>{40});
}

// A ball stands in the stored row from the moment it is drawn, before its picture lands.
TEST_F(Ultimas, ADrawnBallIsStoredBeforeItLands) {
    Abrir();
    Dibujar(5);
    CanvasUI::instancia->partida->Sacar(9);
    CanvasUI::instancia->SumaBolas();
    EXPECT_EQ(FilaGuardada(t.store()), (std::vector<int>{5, 9}));
    EXPECT_EQ(FilaMostrada(*u, *tablero), std::vector<int>{5});
    tablero->BuscarLaImagen("9");
    EXPECT_EQ(FilaMostrada(*u, *tablero), (std::vector<int>{5, 9}));
    EXPECT_EQ(FilaGuardada(t.store()), (std::vector<int>{5, 9}));
}

TEST_F(Ultimas, TheCaptionsButtonServesPictureCardsOnly) {
    keys::SetInt(t.store(), keys::TipoBolas, 2);
    keys::SetInt(t.store(), keys::SaveTexUltimas, 1);
    Abrir();
    EXPECT_TRUE(Boton().interactable);
    EXPECT_EQ(u->imgBtnColor->color, kOn);
    for (eng::Text* tx : u->texUltima) {
        EXPECT_TRUE(tx->enabled());
        tx->text = "El gallo";
    }
    // A restart empties the captions; the button keeps its colour.
    CanvasUI::instancia->ReinicioJuego1();
    for (eng::Text* tx : u->texUltima) EXPECT_EQ(tx->text, "");
    EXPECT_EQ(u->imgBtnColor->color, kOn);

    u->BtnTextoUltmasBolasOnOff();
    EXPECT_EQ(u->imgBtnColor->color, kOff);
    EXPECT_EQ(keys::GetInt(t.store(), keys::SaveTexUltimas), 0);
    for (eng::Text* tx : u->texUltima) EXPECT_FALSE(tx->enabled());

    // Another type: white and unusable, and its press changes nothing.
    tablero->BolasColores();
    EXPECT_FALSE(Boton().interactable);
    EXPECT_EQ(u->imgBtnColor->color, eng::Color::White());
    // Calling the handler directly skips the button's interactable flag, so the method itself has
    // to refuse while the type is not picture cards.
    u->BtnTextoUltmasBolasOnOff();
    EXPECT_EQ(keys::GetInt(t.store(), keys::SaveTexUltimas), 0);
    // Back to picture cards: the stored choice again.
    tablero->BolasCartas();
    EXPECT_TRUE(Boton().interactable);
    EXPECT_EQ(u->imgBtnColor->color, kOff);
}

// The card on show keeps its caption while the cards before it land in the strip with theirs.
TEST_F(Ultimas, ACardLandingInTheStripLeavesTheMainCaptionAlone) {
    keys::SetInt(t.store(), keys::TipoBolas, 2);
    keys::SetInt(t.store(), keys::SaveTexUltimas, 1);
    Abrir();
    auto* captions = t.scene().FindComponent<TextoCartas>();
    ASSERT_NE(captions, nullptr);
    ASSERT_GT(captions->texBolas.size(), 40u);
    // Twelve cards: the strip fills with ten, then shifts with the eleventh.
    const std::vector<int> cartas{3, 12, 7, 40, 1, 22, 9, 31, 5, 17, 28, 11};
    auto texto = [&](int n) { return captions->texBolas[static_cast<std::size_t>(n)]; };
    for (std::size_t k = 0; k < cartas.size(); ++k) {
        CanvasUI::instancia->partida->Sacar(cartas[k]);  // card k reaches the bowl: its caption shows
        if (k > 0) tablero->BuscarLaImagen(std::to_string(cartas[k - 1]));  // and the one before it lands
        EXPECT_EQ(captions->texCartas->text, texto(cartas[k])) << k;
    }
    for (std::size_t i = 0; i < UltimasDiezBolas::kFilas; ++i)
        EXPECT_EQ(u->texUltima[i]->text, texto(cartas[i + 1])) << "slot " << i;
}

TEST_F(Ultimas, ThePanelOpensAtStartUpWhenItWasOpen) {
    Abrir();
    EXPECT_FALSE(u->tableroImg->GetBool("panelDiez"));
    u->AnimaPanel();
    EXPECT_TRUE(u->tableroImg->GetBool("panelDiez"));
    EXPECT_EQ(keys::GetInt(t.store(), keys::SavePanel), 1);
    // SavePanel holds 1 here, and after Reopen the panel must be open without another AnimaPanel
    // call.
    t.Reopen();
    Abrir();
    EXPECT_TRUE(u->tableroImg->GetBool("panelDiez"));
    // The first press after a restart closes the panel, so the toggle starts from the restored
    // state and not from closed.
    u->AnimaPanel();
    EXPECT_FALSE(u->tableroImg->GetBool("panelDiez"));
    EXPECT_EQ(keys::GetInt(t.store(), keys::SavePanel), 0);
}

}  // namespace
