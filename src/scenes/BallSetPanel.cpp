#include "scenes/BallSetPanel.h"

#include "ballset/PanelBolas.h"
#include "control/Tablero.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSystem.h"
#include "scenes/BallSets.h"
#include "scenes/Building.h"
#include "scenes/Drum.h"
#include "state/Registry.h"

namespace scenes {

namespace {

using namespace building;
using eng::Color;
using eng::Vec2;

// Each row holds the object's name, its icon and the method bound to it on the board. Row order is
// screen order: down the left edge from y 360 to -360 in steps of 180, or held upright from x -400
// to 400 in steps of 200.
constexpr const char* kLookButtons[5][3] = {{"btnBolasColores", "lookColor", "BolasColores"},
                                            {"btnBolasABC", "lookLetters", "BolasABC"},
                                            {"btnBolasCartas", "cards", "BolasCartas"},
                                            {"btnBolasMadera", "lookWood", "BolasMadera"},
                                            {"btnBolasCuston", "lookCustom", "BolasCuston"}};
// Here the middle column is the caption, not an icon, and the methods belong to the panel
// component. The row order must stay 75, 90, 100, since the wiring hands out the labels by index.
constexpr const char* kPresets[3][3] = {
    {"btn75", "75", "Bolas75"}, {"btn90", "90", "Bolas90"}, {"btn100", "100", "Todas"}};
constexpr Vec2 kIcono{150, 150};

// A round icon button of the panel, its action bound when the panel is wired.
eng::Object& Icono(eng::Scene& s, const char* name, eng::Object& parent, Layout at, const char* icon) {
    // Overwrites whatever size the caller's layout carries, so the round buttons all come out
    // alike.
    at.size = kIcono;
    return MakeButton(s, {.name = name, .parent = &parent, .at = at, .icon = icon});
}

eng::Text& Pie(eng::Scene& s, eng::Object& boton, const char* name, const char* text) {
    // The caption is a child of its button, so it moves and hides with it. At 260 it is wider than
    // the 150 icon, which leaves room for longer words.
    return MakeLabel(s, {.name = name,
                         .parent = &boton,
                         .at = {.anchor = kBottom, .pos = {0, -30}, .size = {260, 50}},
                         .text = text,
                         .fontSize = 36});
}

}  // namespace

BallSetPanel BuildBallSetPanel(eng::Scene& s) {
    BallSetPanel m;
    m.canvasBolas = &ScreenCanvas(s, "canvasBolas", 20);
    eng::Object& set = *m.canvasBolas;
    // Down the right edge: the count, the presets under it and the start button; held upright,
    // the presets and the count run along the top and the start button stands at the bottom.
    m.texTotalBolas =
        &MakeLabel(s, {.name = "texTotalBolas",
                       .parent = &set,
                       .at = {.anchor = kRight,
                              .pos = {-310, 360},
                              .size = {420, 140},
                              .upright = Upright{.anchor = kTop, .pos = {300, -490}, .size = {300, 140}}},
                       .fontSize = 120,
                       .color = {1, 0.85f, 0.2f, 1}});
    // The number presets, which a lettered set hides.
    m.panIzqNumBolas = &s.Create("panIzqNumBolas", &set);
    Rect(*m.panIzqNumBolas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    for (int i = 0; i < 3; ++i) {
        eng::Object& b = s.Create(kPresets[i][0], m.panIzqNumBolas);
        Lay(b, {.anchor = kRight,
                .pos = {-430.0f + 160 * i, 180},
                .size = {140, 110},
                .upright = Upright{.anchor = kTop, .pos = {-330.0f + 160 * i, -490}}});
        Picture(b, {0.12f, 0.16f, 0.3f, 0.92f}, "button", false);
        m.texBtn[i] = &MakeLabel(
            s, {.name = "texto", .parent = &b, .fill = true, .text = kPresets[i][1], .fontSize = 60});
        m.presets[i] = &b;
    }
    m.btnComenZar = &s.Create("btnComenZar", &set);
    Lay(*m.btnComenZar,
        {.anchor = kRight,
         .pos = {-270, -40},
         .size = {230, 230},
         .upright = Upright{.anchor = kBottom, .pos = {0, kFilaComenzar}, .size = {220, 220}}});
    Picture(*m.btnComenZar, {1, 0, 0, 1}, "play");

    m.canvasBolasUI = &ScreenCanvas(s, "canvasBolasUI", 21);
    eng::Object& panel = *m.canvasBolasUI;
    // The looks, down the left edge; held upright, along the top above the presets.
    for (int i = 0; i < 5; ++i)
        m.looks[i] = &Icono(s, kLookButtons[i][0], panel,
                            {.anchor = kLeft,
                             .pos = {110, 360 - 180.0f * i},
                             .upright = Upright{.anchor = kTop, .pos = {-400 + 200.0f * i, -320}}},
                            kLookButtons[i][1]);
    m.imgBtnCuston = m.looks[4]->Get<eng::Image>();

    m.btnRecupera = &Icono(s, "btnRecupera", panel, {.anchor = kBottomRight, .pos = {-420, 150}}, "recover");
    m.texRecupera = &Pie(s, *m.btnRecupera, "texRecupera", "Recuperar");
    m.btnRepiteUp = &Icono(s, "btnRepiteUp", panel, {.anchor = kBottomRight, .pos = {-180, 150}}, "repeat");
    m.texRepetir = &Pie(s, *m.btnRepiteUp, "texRepetir", "Repetir");
    m.btnRepiteArriba = &s.Create("btnRepiteArriba", &panel);
    // Clear of the count and the presets on a landscape screen; in the top corner held upright.
    Lay(*m.btnRepiteArriba, {.anchor = kTopRight,
                             .pos = {-620, -150},
                             .size = {240, 120},
                             .upright = Upright{.anchor = kTopRight, .pos = {-200, -150}}});
    Picture(*m.btnRepiteArriba, Color::Clear());
    return m;
}

// Empty until the first of a button's two presses.
eng::Text& OtraVez(eng::Object& boton) {
    eng::Text& t = MakeLabel(
        boton.scene(), {.name = "texOtraVez",
                        .parent = &boton,
                        .at = {.anchor = kLeft,
                               .pos = {-230, 0},
                               .size = {300, 160},
                               .upright = Upright{.anchor = kBottom, .pos = {0, -32}, .size = {700, 56}}},
                        .fontSize = 36,
                        .color = eng::Color{1, 0.85f, 0.2f, 1}});
    t.raycastTarget = false;  // words, not a control: a press goes to the button
    return t;
}

void WireBallSetPanel(const BallSetPanel& m, const BallSetPanelLinks& l) {
    const reg::Registry& registry = reg::Registry::Instance();
    PanelBolas& p = *l.panel;
    const TubeParts& tubos = *l.tubos;
    p.tubos = tubos.tubos;
    for (int i = 0; i < tubes::kTubes; ++i) {
        p.tapaTubo[i] = tubos.tapaTubo[i];
        p.tapaTuboSelec[i] = tubos.tapaTuboSelec[i];
    }
    p.cuentaVueltas = l.drum->cuentaVueltas->Get<eng::BoxCollider>();
    p.tapaBombo = &l.drum->tapaBombo->transform();
    p.canvasBolas = m.canvasBolas;
    p.canvasBolasUI = m.canvasBolasUI;
    p.canvasUI = l.hud->Get<eng::Canvas>();
    p.texBtn75 = m.texBtn[0];
    p.texBtn90 = m.texBtn[1];
    p.texBtn100 = m.texBtn[2];
    p.texTotalBolas = m.texTotalBolas;
    p.btnComenZar = m.btnComenZar->Get<eng::Image>();
    p.btnRepiteUp = m.btnRepiteUp->Get<eng::Button>();
    // What the second press of start or of recover does, beside start once one was pressed: the
    // two share the advert between their presses, so only one says so at a time.
    p.texOtraVez = l.tablero->texOtraVez = &OtraVez(*m.btnComenZar);

    for (int i = 0; i < 5; ++i)
        m.looks[i]->Get<eng::Button>()->onClick = registry.Bind(*l.tablero, kLookButtons[i][2]);
    m.btnRecupera->Get<eng::Button>()->onClick = registry.Bind(*l.tablero, "BtnRecuperarPartida");
    m.btnRepiteUp->Get<eng::Button>()->onClick = registry.Bind(p, "RepetirPartidaDeInicio");
    for (int i = 0; i < 3; ++i) Press(*m.presets[i], registry.Bind(p, kPresets[i][2]));
    Press(*m.btnComenZar, registry.Bind(p, "Comenzar"));
    // A tap on a tube switches it.
    for (int i = 0; i < tubes::kTubes; ++i)
        tubos.frente[i]->Add<eng::Tappable>().onTap = registry.Bind(p, "BtnSelecTubo", {i});
}

}  // namespace scenes
