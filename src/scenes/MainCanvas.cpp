#include "scenes/Building.h"
#include "scenes/HudParts.h"

#include <functional>

#include "control/CanvasUI.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "state/Registry.h"

namespace scenes::hud {

using namespace building;
using eng::Color;
using eng::Vec2;
using eng::Vec3;

namespace {
// Both automatic-mode buttons: sideways in the right-hand column above start, clear of the
// board's corner on a narrow screen; held upright, at the foot left of the settings.
constexpr Vec2 kPosAuto{-180, 640};
constexpr Upright kAutoAlto{.anchor = kBottomRight, .pos = {-360, 140}};
constexpr Vec2 kBotonHud{kBoton, kBoton};

// What each part of the main canvas is built on: the HUD, its canvas and the component its
// buttons call.
struct CanvasDef {
    eng::Scene* scene = nullptr;
    eng::Object* hud = nullptr;
    CanvasUI* ui = nullptr;
};

std::function<void()> Bind(const CanvasDef& c, const char* op) {
    return reg::Registry::Instance().Bind(*c.ui, op);
}

// The canvas of the bowl view: only the switch that ends automatic mode, where the main
// canvas has its own, so a finger that reaches for the settings never meets it.
eng::Canvas& BuildBowlCanvas(const CanvasDef& c) {
    eng::Scene& s = *c.scene;
    eng::Object& bola = ScreenCanvas(s, "canvasUIbola", 1);
    auto& canvas = *bola.Get<eng::Canvas>();
    canvas.SetEnabled(false);
    eng::Object& btnAuto1 = MakeButton(
        s, {.name = "btnAuto1",
            .parent = &bola,
            .at = {.anchor = kBottomRight, .pos = kPosAuto, .size = kBotonHud, .upright = kAutoAlto},
            .icon = "auto",
            .tint = Color::Red(),
            .action = Bind(c, "Btn2AutoOnOff")});
    btnAuto1.SetActive(false);
    c.ui->btnAuto1 = &btnAuto1;
    return canvas;
}

// The ball's name line, below the advert banner, which takes the top 90 units at most.
eng::Text& BuildNameLine(const CanvasDef& c) {
    return MakeLabel(*c.scene,
                     {.name = "texBolasNombre",
                      .parent = c.hud,
                      .at = {.anchor = kTop,
                             .pos = {0, -170},
                             .size = {900, 130},
                             .upright = Upright{.anchor = kTop, .pos = {0, -330}, .size = {1000, 130}}},
                      .fontSize = 64});
}

// The end sign sounds each time it is shown; hidden from the start so it is silent until then.
// Above the board's first row and the restart panel, below the banner, right of the tick.
void BuildEndSign(const CanvasDef& c) {
    eng::Scene& s = *c.scene;
    eng::Object& fin = s.Create("texFinJuego", c.hud);
    Rect(fin, kCentre, {100, 310}, {640, 240});
    Picture(fin, kPanel, nullptr);
    MakeLabel(s,
              {.parent = &fin, .fill = true, .clave = textos::Clave::Fin, .fontSize = 150, .color = kCuenta});
    fin.Add<eng::AudioSource>(Clip(s, "fx/fin")).SetPlayOnAwake(true);
    fin.SetActive(false);
    c.ui->texFinJuego = &fin;
}

// Start, automatic mode and the settings, down the right-hand column.
void BuildPlayButtons(const CanvasDef& c) {
    eng::Scene& s = *c.scene;
    c.ui->btnGoo = &MakeButton(s, {.name = "btnGoo",
                                   .parent = c.hud,
                                   // Held upright, bottom left, below the last ten's strip and left of the
                                   // open settings panel: the board takes the right below the stand.
                                   .at = {.anchor = kBottomRight,
                                          .pos = {-180, 400},
                                          .size = {220, 220},
                                          .upright = Upright{.anchor = kBottomLeft, .pos = {185, 400}}},
                                   .icon = "play",
                                   .tint = {0.25f, 0.85f, 0.35f, 1},
                                   .action = Bind(c, "BtnComienza")});
    c.ui->btnAuto = &MakeButton(
        s, {.name = "btnAuto",
            .parent = c.hud,
            .at = {.anchor = kBottomRight, .pos = kPosAuto, .size = kBotonHud, .upright = kAutoAlto},
            .icon = "auto",
            .tint = Color::Red(),
            .action = Bind(c, "BtnAutoOnOff")});
    MakeButton(s, {.name = "btnAjustes",
                   .parent = c.hud,
                   .at = {.anchor = kBottomRight, .pos = {-140, 140}, .size = kBotonHud},
                   .icon = "settings",
                   .action = Bind(c, "BtnAjustes")});
}

// The restart button, which swells and warms while the restart panel is open.
void BuildRestartButton(const CanvasDef& c) {
    eng::Object& reinicio =
        MakeButton(*c.scene, {.name = "btnReinicio",
                              .parent = c.hud,
                              .at = {.anchor = kTopLeft, .pos = {160, -200}, .size = kBotonHud},
                              .icon = "restart",
                              .action = Bind(c, "BtnReinicio")});
    auto& aniReinicio = reinicio.Add<eng::Animator>();
    eng::Pose reposo;
    reposo.localScale = Vec3::One();
    reposo.tint = Color::White();
    aniReinicio.SetPose("btnReset", false, reposo);
    eng::Pose activo;
    activo.localScale = Vec3{1.15f, 1.15f, 1.15f};
    activo.tint = Color{1, 0.6f, 0.2f, 1};
    aniReinicio.SetPose("btnReset", true, activo);
    c.ui->BtnReset = &aniReinicio;
}

// The limit's value while playing; pressing it switches the limit as the panel's does.
void BuildLimitButton(const CanvasDef& c) {
    eng::Object& limiteSalir =
        MakeButton(*c.scene, {.name = "btnLimiteSalir",
                              .parent = c.hud,
                              .at = {.anchor = kTopLeft, .pos = {360, -200}, .size = kBotonHud},
                              .icon = "buttonRing",
                              .tint = Color::Red(),
                              .action = Bind(c, "BtnLImiteDeBolas")});
    c.ui->texNuLimiteSalir =
        &MakeLabel(*c.scene, {.parent = &limiteSalir, .fill = true, .text = "OFF", .fontSize = 54});
    c.ui->imgBtnLimiteSalir = limiteSalir.Get<eng::Image>();
}

}  // namespace

MainCanvas BuildMainCanvas(eng::Scene& s, CanvasUI* given) {
    MainCanvas m;
    // The main HUD canvas is off until the drum has been filled and the camera is back.
    eng::Object& hud = ScreenCanvas(s, "canvasUI", 0);
    m.hud = &hud;
    m.canvaUI = hud.Get<eng::Canvas>();
    m.canvaUI->SetEnabled(false);
    CanvasUI& ui = given ? *given : hud.Add<CanvasUI>();
    m.ui = &ui;
    const CanvasDef c{.scene = &s, .hud = &hud, .ui = &ui};

    m.canvaUIbola = &BuildBowlCanvas(c);
    m.texBolasNombre = &BuildNameLine(c);
    BuildEndSign(c);
    BuildPlayButtons(c);
    BuildRestartButton(c);
    BuildLimitButton(c);

    ui.canvaUI = m.canvaUI;
    ui.canvaUIbola = m.canvaUIbola;
    ui.texBolasNombre = m.texBolasNombre;
    return m;
}

}  // namespace scenes::hud
