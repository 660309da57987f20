// The ball looks in the game scene: the custom colour mixer, the picture-card captions and the
// normal and gold card sets, through the scene's own controls and materials.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "art/CardArt.h"
#include "art/CardCaptions.h"
#include "control/Tablero.h"
#include "game/Partida.h"
#include "looks/AniFotoTablero.h"
#include "looks/CambioCartas.h"
#include "looks/ColorCuston.h"
#include "looks/TextoCartas.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSystem.h"
#include "state/Keys.h"
#include "support/EnJuego.h"

namespace {

using eng::Color;
using pictures::CardArt;

constexpr Color kMezcla{0.2f, 0.4f, 0.6f, 1};

class Looks : public EnJuego {
protected:
    Looks() : EnJuego({.seed = 4, .cargarAlEmpezar = false, .frames = 1}) {}
    // Starts the game scene on the store as it stands.
    void Open() {
        Cargar();
        mixer = &Get<ColorCuston>();
        board = &Get<Tablero>();
        cards = &Get<CambioCartas>();
        captions = &Get<TextoCartas>();
    }
    void StoreMix(Color c) {
        keys::SetInt(t.store(), keys::InicioColor, 1);
        keys::SetFloat(t.store(), keys::Rojo, c.r);
        keys::SetFloat(t.store(), keys::Verde, c.g);
        keys::SetFloat(t.store(), keys::Azul, c.b);
    }
    void StoreGame(int tipo, int textura, int oro = 0) {
        keys::SetInt(t.store(), keys::TipoBolas, tipo);
        keys::SetInt(t.store(), keys::TexturaBolas, textura);
        keys::SetInt(t.store(), keys::SaveCambiCartas, oro);
    }
    void Press(const std::string& path) {
        eng::Object* o = t.scene().Find(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->activeInHierarchy()) << path;
        o->Get<eng::Button>()->onClick();
        t.RunFor(0.4);  // the material routines and the panel's slide
    }
    // The colours of the three shared materials, numbered, lettered and the plain lettered set's.
    void ExpectMaterials(Color cus, Color abc, Color emi) {
        EXPECT_EQ(mixer->matBolaCus->color, cus);
        EXPECT_EQ(mixer->matBolaABCcus->color, abc);
        EXPECT_EQ(mixer->matBolaEmiABC->color, emi);
    }
    std::string Caption() { return captions->texCartas->text; }

    ColorCuston* mixer = nullptr;
    Tablero* board = nullptr;
    CambioCartas* cards = nullptr;
    TextoCartas* captions = nullptr;
};

TEST_F(Looks, FirstStartStoresWhiteAndTheMixerStandsClosed) {
    Open();
    EXPECT_EQ(keys::GetInt(t.store(), keys::InicioColor), 1);
    for (const keys::Key* k : {&keys::Rojo, &keys::Verde, &keys::Azul})
        EXPECT_EQ(keys::GetFloat(t.store(), *k), 1.0f);
    for (const eng::Slider* s : {mixer->sliRogo, mixer->sliVerde, mixer->sliAzul})
        EXPECT_EQ(s->value(), 1.0f);
    ExpectMaterials(Color::White(), Color::White(), Color::White());
    EXPECT_FALSE(mixer->abierto());
    // The three materials are the ones the custom look's balls wear.
    EXPECT_EQ(mixer->matBolaCus, board->matBolasColorEmi);
    EXPECT_EQ(mixer->matBolaEmiABC, board->matBolasABCemi);
    EXPECT_NE(mixer->matBolaABCcus, board->matBolasABCemi);
    EXPECT_EQ(board->instBolaABCcus->children()[0]->Get<eng::MeshRenderer>()->material, mixer->matBolaABCcus);
}

// A stored mix reaches the balls at start only with the custom look, before the panel opens.
TEST_F(Looks, AStoredCustomLookWearsTheStoredMixAtStart) {
    const struct {
        int tipo, textura;
        Color balls, button;
    } cases[] = {{3, 2, kMezcla, kMezcla}, {4, 2, kMezcla, kMezcla}, {0, 0, Color::White(), Color::White()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tipo);
        StoreMix(kMezcla);
        StoreGame(c.tipo, c.textura);
        Open();
        EXPECT_FALSE(mixer->abierto());
        EXPECT_EQ(mixer->sliVerde->value(), kMezcla.g);
        ExpectMaterials(c.balls, c.balls, c.balls);
        EXPECT_EQ(mixer->imgBtnCuston->color, c.button);
        EXPECT_EQ(mixer->imgLinea->color, c.button);
        EXPECT_EQ(mixer->imgLinea1->color, c.button);
    }
}

// The custom-look button opens the mixer with the sliders' colour; a finger on a slider recolours
// every ball of the set at once and the board's picture of a drawn ball; only saving keeps it.
TEST_F(Looks, TheMixerRecoloursTheBallsAsASliderMovesAndSavingKeepsTheMix) {
    Open();
    Press("canvasBolasUI/btnBolasCuston");
    ASSERT_EQ(static_cast<int>(board->tipoBola()), 3);
    EXPECT_TRUE(mixer->abierto());

    eng::UiSystem& ui = t.scene().System<eng::UiSystem>();
    ui.SetScreenSize(1920, 1080);
    eng::Vec2 px;
    ASSERT_TRUE(ui.ScreenPoint(mixer->sliVerde->object(), &px));
    ui.PointerDown(px);  // the slider's middle
    ui.PointerUp(px);
    mixer->sliAzul->SetValue(0);
    const Color mix{1, 0.5f, 0, 1};
    ExpectMaterials(mix, mix, mix);
    EXPECT_EQ(mixer->imgBtnCuston->color, mix);
    t.RunFor(0.1);
    for (eng::Object* ball : t.scene().FindWithTag("bolaPadre")->children())
        ASSERT_EQ(ball->Get<eng::MeshRenderer>()->material->color, mix) << ball->name();
    keys::SetInt(t.store(), keys::TexturaBolas, 2);
    board->BuscarLaImagen("5");
    EXPECT_EQ(t.scene().Find("tablero/T5/imgF/foto")->Get<eng::Image>()->color, mix);
    EXPECT_EQ(keys::GetFloat(t.store(), keys::Verde), 1.0f);  // not saved yet

    Press("canvasBolasUI/zonaColores/colores/btnGuardarColor");
    EXPECT_EQ(keys::GetFloat(t.store(), keys::Rojo), 1.0f);
    EXPECT_EQ(keys::GetFloat(t.store(), keys::Verde), 0.5f);
    EXPECT_EQ(keys::GetFloat(t.store(), keys::Azul), 0.0f);
    mixer->sliRogo->SetValue(0.25f);  // moved after saving: lost with the app
    t.Reopen();
    Open();
    EXPECT_EQ(mixer->sliRogo->value(), 1.0f);
    EXPECT_EQ(mixer->sliVerde->value(), 0.5f);
}

TEST_F(Looks, ResetColorClosesTheMixerAndWhitensTwoMaterialsKeepingTheThird) {
    Open();
    mixer->PonerMezcla(kMezcla.r, kMezcla.g, kMezcla.b);
    mixer->AnimaOnOff();
    ASSERT_TRUE(mixer->abierto());
    mixer->ResetColor();
    EXPECT_FALSE(mixer->abierto());
    ExpectMaterials(Color::White(), Color::White(), kMezcla);
    EXPECT_EQ(mixer->sliAzul->value(), kMezcla.b);
    // Opening again brings the last mix back, whatever the materials were left with.
    mixer->AnimaOnOff();
    EXPECT_TRUE(mixer->abierto());
    ExpectMaterials(kMezcla, kMezcla, kMezcla);
    mixer->EsconderColores();
    EXPECT_FALSE(mixer->abierto());
    mixer->EsconderColores();  // closed stays closed
    EXPECT_FALSE(mixer->abierto());
}

// The mixer slides in beside the look buttons and out of sight again, in both orientations.
TEST_F(Looks, TheMixerSlidesIntoViewAndOut) {
    Open();
    eng::UiSystem& ui = t.scene().System<eng::UiSystem>();
    for (eng::Vec2 screen : {eng::Vec2{1920, 1080}, eng::Vec2{720, 1280}}) {
        SCOPED_TRACE(screen.x);
        ui.SetScreenSize(screen.x, screen.y);
        eng::Vec2 px;
        EXPECT_FALSE(
            ui.ScreenPoint(*t.scene().Find("canvasBolasUI/zonaColores/colores/btnGuardarColor"), &px));
        mixer->AnimaOnOff();
        t.RunFor(0.5);
        for (const char* c : {"sliRogo", "sliVerde", "sliAzul", "btnGuardarColor"}) {
            eng::Object* o = t.scene().Find(std::string("canvasBolasUI/zonaColores/colores/") + c);
            ASSERT_TRUE(ui.ScreenPoint(*o, &px)) << c;
            EXPECT_EQ(ui.HitTest(px), o) << c;
        }
        mixer->AnimaOnOff();
        t.RunFor(0.5);
    }
}

TEST_F(Looks, CaptionsOfTheNormalAndTheGoldSet) {
    StoreGame(2, 0);
    Open();
    const struct {
        bool oro;
        const char* valor;
        const char* caption;
    } cases[] = {{false, "1", "Pan El Alegre"},
                 {false, "75", "Profe Caleb"},
                 {false, "90", "Frida"},
                 {false, "100", "Rodolfo Majestuoso"},
                 {false, "0", "Nulo"},
                 {false, "101", ""},
                 {false, "7x", ""},
                 {true, "1", "Pocahontas"},
                 {true, "75", "Pájaro De Fuego"},
                 {true, "90", "Cantimplora"},
                 {true, "101", "Ninfa"},
                 {true, "102", ""},
                 {true, "-1", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.valor);
        captions->CambioDeTextos(c.oro ? 1 : 0);
        EXPECT_EQ(Caption(), "");  // switching sets clears the caption
        EXPECT_EQ(captions->SacarTextoCarta(c.valor), c.caption);
        EXPECT_EQ(Caption(), c.caption);
    }
    // Any other stored type clears it.
    keys::SetInt(t.store(), keys::TipoBolas, 0);
    EXPECT_EQ(captions->SacarTextoCarta("1"), "");
    EXPECT_EQ(Caption(), "");
}

// The names stay Spanish; the caption on screen is their translation in another language, row for
// row with the names, in both sets.
TEST_F(Looks, ACardsCaptionIsInThePlayersLanguage) {
    StoreGame(2, 0);
    Open();
    const struct {
        int idioma;
        bool oro;
        const char* valor;
        const char* caption;
    } cases[] = {{1, false, "75", "Teacher Caleb"},
                 {2, false, "7", "Dragon Dormeur"},
                 {3, false, "100", "Rodolfo Majestoso"},
                 {1, true, "101", "Nymph"},
                 {2, true, "31", "Œuf D'Or"},
                 {3, true, "1", "Pocahontas"},
                 {0, false, "75", "Profe Caleb"},
                 {1, false, "101", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.valor) + " in " + std::to_string(c.idioma));
        keys::SetInt(t.store(), keys::IdiomaSelec, c.idioma);
        captions->CambioDeTextos(c.oro ? 1 : 0);
        EXPECT_EQ(captions->SacarTextoCarta(c.valor), c.caption);
        EXPECT_EQ(Caption(), c.caption);
    }
    for (bool oro : {false, true})
        for (int idioma = 1; idioma < 4; ++idioma)
            EXPECT_EQ(pictures::CardCaptions::In(oro, idioma).size(), pictures::CardCaptions::Of(oro).size());
}

TEST_F(Looks, GoldCardsOnlyWithPictureCards) {
    Open();
    ASSERT_EQ(static_cast<int>(board->tipoBola()), 0);
    eng::Object* pair = t.scene().Find("canvasBolasUI/btnsCartas");
    t.Frames(1);
    EXPECT_FALSE(pair->activeSelf());
    captions->texCartas->text = "Santa";
    cards->ActivaCartasOro();
    EXPECT_FALSE(cards->btnOroOn);
    EXPECT_FALSE(cards->btnOroToque);
    EXPECT_EQ(captions->texBolas[1], "Pan El Alegre");
    EXPECT_EQ(Caption(), "Santa");

    Press("canvasBolasUI/btnBolasCartas");
    ASSERT_EQ(static_cast<int>(board->tipoBola()), 2);
    EXPECT_TRUE(pair->activeSelf());
    for (bool oro : {true, false}) {
        SCOPED_TRACE(oro);
        captions->texCartas->text = "Santa";
        Press(oro ? "canvasBolasUI/btnsCartas/btnCartasOro" : "canvasBolasUI/btnsCartas/btnCartasNormal");
        EXPECT_EQ(cards->btnOroOn, oro);
        EXPECT_EQ(cards->btnOroToque, oro);
        EXPECT_EQ(captions->texBolas[1], oro ? "Pocahontas" : "Pan El Alegre");
        EXPECT_EQ(Caption(), "");
        for (int atlas : {0, 1})
            EXPECT_EQ((atlas == 0 ? cards->matTextu63 : cards->matTextu75)->mainTexture,
                      CardArt::Get(oro).BallAtlas(atlas));
    }
}

// A saved gold game comes back gold: the switch loads it when created, the captions follow when
// it starts, and the card balls' textures when the board lays out its set.
TEST_F(Looks, AStoredGoldSetComesBack) {
    StoreGame(2, 0, 1);
    Open();
    EXPECT_TRUE(cards->btnOroOn);
    EXPECT_EQ(captions->texBolas[1], "Pocahontas");
    t.RunFor(0.1);
    EXPECT_EQ(cards->matTextu63->mainTexture, CardArt::Get(true).BallAtlas(0));
    const auto& ball = *t.scene().FindWithTag("bolaPadre")->children()[70];
    EXPECT_EQ(ball.Get<eng::MeshRenderer>()->material->mainTexture, CardArt::Get(true).BallAtlas(1));
}

// A slot's highlight plays once and stops its controller; enabling it again replays it.
TEST_F(Looks, ASlotsHighlightEndsByItself) {
    Open();
    eng::Object* frame = t.scene().Find("tablero/T9/imgF");
    ASSERT_NE(frame->Get<AniFotoTablero>(), nullptr);
    auto* ani = frame->Get<eng::Animator>();
    frame->SetActive(false);
    frame->SetActive(true);
    ASSERT_TRUE(ani->enabled());
    EXPECT_TRUE(t.RunUntil([&] { return !ani->enabled(); }, 2));
    frame->SetActive(false);
    ani->SetEnabled(true);
    frame->SetActive(true);
    EXPECT_TRUE(ani->animating());
}

}  // namespace
