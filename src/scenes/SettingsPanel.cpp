#include "scenes/Building.h"
#include "scenes/HudParts.h"

#include "art/IconArt.h"
#include "caller/CantoGrande.h"
#include "control/CanvasUI.h"
#include "control/PantallaTablero.h"
#include "draw/Bombo.h"
#include "draw/CuentaVueltas.h"
#include "draw/Speed.h"
#include "draw/TipoBombo.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Weak.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "state/Registry.h"

namespace scenes::hud {

using namespace building;
using eng::Color;
using eng::Vec2;

namespace {

constexpr float kCelda = 240;  // between the panel's columns
constexpr float kFila = 230;   // between its rows, the captions under the buttons included
constexpr float kBotonPanel = 160;
constexpr int kFilas = 4;
constexpr Vec2 kPanelAjustes{780, kFila* kFilas + 60};
// The advert banner's strip at the top, and held upright the HUD's top row under it.
constexpr float kBanner = 90;
constexpr float kFilaArriba = 360;
// The panel slides in from the right, out of sight when closed whatever the screen.
constexpr Vec2 kAjustesAbierto{-40, 0};
// The panel's right edge is what gets placed, so its left edge ends up kColumnaDerecha + 200 past
// the zone's right side. On a landscape screen the zone stops kColumnaDerecha short of the edge,
// which leaves the panel 200 clear of the screen.
constexpr Vec2 kAjustesCerrado{kPanelAjustes.x + kColumnaDerecha + 200, 0};
constexpr float kDeslizar = 0.3f;  // seconds

// Three columns of four rows about the panel's centre.
Layout Celda(int columna, int fila) {
    return {.anchor = kCentre,
            .pos = {kCelda * (columna - 1), kFila * ((kFilas - 1) * 0.5f - fila)},
            .size = {kBotonPanel, kBotonPanel}};
}

// The bottom row holds four switches, a little smaller, in the same width.
constexpr float kInterruptor = 180;
constexpr float kBotonInterruptor = 150;
Layout Interruptor(int i) {
    const Layout fila = Celda(1, kFilas - 1);
    return {.anchor = kCentre,
            .pos = {kInterruptor * (i - 1.5f), fila.pos.y},
            .size = {kBotonInterruptor, kBotonInterruptor}};
}

// The panel, sliding within a zone that leaves the banner and the start, automatic and settings
// buttons uncovered: left of them on a landscape screen; held upright, under the HUD's top row,
// over the start button on a short screen (the drum pauses while it is open).
eng::Object& SlidingSettings(eng::Scene& s, eng::Object& hud, const SettingsLinks& l, Settings& out) {
    eng::Object& zona = s.Create("zonaAjustes", &hud);
    {
        auto& r = Rect(zona, {0, 0}, {1, 1}, {0, 0}, {-kColumnaDerecha, -kBanner});
        r.pivot = {0, 0};
        r.portrait = eng::Placement{{0, 1}, {1, 1}, {0, -kFilaArriba}, {0, kPanelAjustes.y}, {0.5f, 1}};
    }
    eng::Object& ajustes = s.Create("ajustes", &zona);
    Rect(ajustes, kRight, kAjustesCerrado, kPanelAjustes).pivot = {1, 0.5f};
    Picture(ajustes, kPanel, nullptr);
    auto& aniAjustes = ajustes.Add<eng::Animator>();
    // The notice over the drum would peek out beside the open panel: hidden from the start of
    // the slide in to the end of the slide out.
    out.ocultos = std::make_shared<std::vector<eng::Object*>>();
    for (eng::Object* o : {l.aviso, l.comprobar})
        if (o) out.ocultos->push_back(o);
    auto mostrar = [ocultos = out.ocultos](bool visto) {
        return [ocultos, visto] {
            for (eng::Object* o : *ocultos) o->SetActive(visto);
        };
    };
    eng::Pose cerrado;
    cerrado.anchoredPosition = kAjustesCerrado;
    cerrado.duration = kDeslizar;
    cerrado.onEnd = mostrar(true);
    aniAjustes.SetPose("ajuste", false, cerrado);
    eng::Pose ocultar;
    ocultar.duration = 0;
    ocultar.onEnd = mostrar(false);
    eng::Pose abierto;
    abierto.anchoredPosition = kAjustesAbierto;
    abierto.duration = kDeslizar;
    aniAjustes.SetPoses("ajuste", true, {ocultar, abierto});
    l.ui->panelAjuste = &aniAjustes;
    out.ajustes = &ajustes;
    return ajustes;
}

// The ball limit: the switch, then the tens and units digits, each a step of one.
void LimitButtons(eng::Scene& s, eng::Object& ajustes, CanvasUI& ui) {
    const reg::Registry& registry = reg::Registry::Instance();
    eng::Object& btnLimite = MakeButton(s, {.name = "btnLimite",
                                            .parent = &ajustes,
                                            .at = Celda(0, 2),
                                            .icon = "buttonRing",
                                            .tint = Color::Red(),
                                            .action = registry.Bind(ui, "BtnLImiteDeBolas")});
    ui.texNuLimite = &MakeLabel(s, {.parent = &btnLimite, .fill = true, .text = "OFF", .fontSize = 58});
    ui.imgBtnLimite = btnLimite.Get<eng::Image>();
    MakeButton(s, {.name = "btnLimiteDece",
                   .parent = &ajustes,
                   .at = Celda(1, 2),
                   .icon = "plus",
                   .action = registry.Bind(ui, "BtnLimiteDece", {reg::Value{1}}),
                   .caption = "10"});
    MakeButton(s, {.name = "btnLimiteUni",
                   .parent = &ajustes,
                   .at = Celda(2, 2),
                   .icon = "plus",
                   .action = registry.Bind(ui, "BtnLimiteUni", {reg::Value{1}}),
                   .caption = "1"});
}

}  // namespace

Settings BuildSettings(eng::Scene& s, eng::Object& hud, const SettingsLinks& l) {
    const reg::Registry& registry = reg::Registry::Instance();
    CanvasUI& ui = *l.ui;
    Settings out;
    eng::Object& ajustes = SlidingSettings(s, hud, l, out);

    // Speed: the dial, its coloured ring and the needle.
    eng::Object& btnSpeed = s.Create("btnSpeed", &ajustes);
    Lay(btnSpeed, Celda(0, 0));
    Picture(btnSpeed, Color::White(), "speedDial");
    eng::Image& imgAro = Picture(Fill(s, "aro", btnSpeed), Color{0, 0.55f, 1, 0.9f}, "speedRing");
    eng::Object& aguja = Fill(s, "aguja", btnSpeed);
    Picture(aguja, Color::White(), "speedNeedle");
    Speed& speed = btnSpeed.Add<Speed>();
    Press(btnSpeed, registry.Bind(speed, "BtnSpeed"));
    speed.imgAro = &imgAro;
    speed.aguja = &aguja.transform();
    out.speed = &speed;

    // Drum model: the button shows the model it would switch to.
    eng::Object& btnBombo = s.Create("btnBombo", &ajustes);
    Lay(btnBombo, Celda(1, 0));
    eng::Image& imgBombo = Picture(btnBombo, Color::White(), "drumGlass");
    eng::Text& texColorNuBolas =
        MakeLabel(s, {.name = "texColorNuBolas",
                      .parent = &btnBombo,
                      .at = {.anchor = kBottom, .pos = {0, -30}, .size = {kBotonPanel + 80, 50}},
                      .clave = textos::Clave::Bombo,
                      .fontSize = 36,
                      .color = Color{1, 0, 0.948657f, 0.3568628f}});
    TipoBombo& tipoBombo = btnBombo.Add<TipoBombo>();
    Press(btnBombo, registry.Bind(tipoBombo, "BtnCambioBombo"));
    tipoBombo.imgBtnNormal = pictures::IconArt::Get("drumGlass");
    tipoBombo.imgBtnReja = pictures::IconArt::Get("drumGrille");
    tipoBombo.imgBtnBrasil = pictures::IconArt::Get("drumCrank");
    tipoBombo.btnImg = &imgBombo;
    tipoBombo.texColorNuBolas = &texColorNuBolas;
    out.tipoBombo = &tipoBombo;

    // Turns per draw and endless spinning.
    if (l.cuentaVueltas) {
        eng::Object& b = MakeButton(s, {.name = "btnNumeroVueltas",
                                        .parent = &ajustes,
                                        .at = Celda(2, 0),
                                        .icon = "buttonRound",
                                        .tint = Color{1, 0, 1, 0.9f},
                                        .action = registry.Bind(*l.cuentaVueltas, "BtnNumeroVueltas")});
        l.cuentaVueltas->imgNvueltas = b.Get<eng::Image>();
        l.cuentaVueltas->texNvueltas =
            &MakeLabel(s, {.parent = &b, .fill = true, .text = "1", .fontSize = 80});
    }
    if (l.bombo) {
        eng::Object& b = MakeButton(s, {.name = "btnInfinito",
                                        .parent = &ajustes,
                                        .at = Celda(0, 1),
                                        .icon = "repeat",
                                        .tint = Color::Red(),
                                        .action = registry.Bind(*l.bombo, "BomboInfinito")});
        l.bombo->btnInfinito = b.Get<eng::Image>();
    }
    MakeButton(s, {.name = "btnNewApp",
                   .parent = &ajustes,
                   .at = Celda(1, 1),
                   .icon = "star",
                   .tint = Color{1, 0.85f, 0.2f, 1},
                   .action = registry.Bind(ui, "BtnNewApp")});

    LimitButtons(s, ajustes, ui);
    // The players' room: a switch, bound by the room's own builder.
    out.btnSala = &MakeButton(s, {.name = "btnSala",
                                  .parent = &ajustes,
                                  .at = Interruptor(3),
                                  .icon = "buttonRing",
                                  .tint = Color::Red()});
    MakeLabel(s, {.parent = out.btnSala, .fill = true, .clave = textos::Clave::Qr, .fontSize = 64});
    return out;
}

void BuildSettingsScreens(eng::Scene& s, eng::Object& ajustes, const ScreensLinks& l) {
    const reg::Registry& registry = reg::Registry::Instance();
    // A ring switch with its words inside, red until its owner colours it.
    auto interruptor = [&](const char* name, Layout at, std::function<void()> action, LabelDef texto) {
        eng::Object& b = MakeButton(s, {.name = name,
                                        .parent = &ajustes,
                                        .at = at,
                                        .icon = "buttonRing",
                                        .tint = Color::Red(),
                                        .action = std::move(action)});
        texto.parent = &b;
        texto.fill = true;
        MakeLabel(s, texto);
        return b.Get<eng::Image>();
    };
    // The board on a second window: closed, in a window, full screen.
    l.pantalla->imgBtnPantalla =
        interruptor("btnPantallaTablero", Interruptor(0), registry.Bind(*l.pantalla, "BtnPantallaTablero"),
                    {.text = "TV", .fontSize = 64});
    // The call shown big.
    l.canto->imgBtnCanto =
        interruptor("btnCantoGrande", Interruptor(2), registry.Bind(*l.canto, "BtnCantoGrande"),
                    {.text = "B 12", .fontSize = 46});
    // What the board window lights: the drawn balls, or those still in the drum (its switch green).
    eng::Image* verBombo = interruptor("btnVerBombo", Interruptor(1), nullptr,
                                       {.clave = textos::Clave::VerBombo, .fontSize = 26});
    verBombo->object().Get<eng::Button>()->onClick = [pantalla = eng::Weak<PantallaTablero>(l.pantalla),
                                                      verBombo] {
        if (!pantalla) return;
        pantalla->BtnVerBombo();
        verBombo->color = pantalla->verBombo ? Color::Green() : Color::Red();
    };
    // Left of the panel on a screen narrower than 16:9, it would peek out beside it.
    if (l.ocultos && l.canto->panelCanto) l.ocultos->push_back(l.canto->panelCanto->parent());
}

}  // namespace scenes::hud
