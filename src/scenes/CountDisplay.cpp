#include "scenes/Building.h"
#include "scenes/HudParts.h"

#include <string>

#include "control/CanvasUI.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace scenes::hud {

using namespace building;
using eng::Vec3;

namespace {

constexpr eng::Color kFondoAviso{0, 0, 0, 0.72f};
constexpr eng::Color kBarraAviso{0.3f, 0.8f, 1, 1};

// Sideways at the top, between the check button and the help button; held upright at the foot
// on the left, under the last ten's strip and left of the automatic button. It stands in a holder of its own,
// which the settings panel hides while open: the count's component shows the notice every frame.
eng::Object& BuildNotice(eng::Scene& s, eng::Object& hud, CanvasUI& ui) {
    eng::Object& avisos = Fill(s, "avisos", hud);
    eng::Object& panel = s.Create("panelAviso", &avisos);
    Lay(panel, {.anchor = kTop,
                .pos = {230, -190},
                .size = {600, 170},
                .upright = Upright{.anchor = kBottom, .pos = {-220, 150}, .size = {600, 190}}});
    Picture(panel, kFondoAviso, "button", false).raycastTarget = false;
    eng::Object& zona = s.Create("texAviso", &panel);
    Rect(zona, {0, 0.32f}, {1, 1}, {0, -8}, {-30, -16});
    ui.texAviso = &MakeLabel(s, {.name = "tex", .parent = &zona, .fill = true, .fontSize = 34});
    ui.texAviso->raycastTarget = false;
    // The time the mixing takes, filled from the left as it goes.
    eng::Object& carril = s.Create("carril", &panel);
    Rect(carril, {0.06f, 0.14f}, {0.94f, 0.3f}, {0, 0}, {0, 0});
    Picture(carril, {1, 1, 1, 0.15f}).raycastTarget = false;
    eng::Object& barra = s.Create("imgAvisoBarra", &carril);
    Rect(barra, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    eng::Image& img = Picture(barra, kBarraAviso);
    img.fillMethod = eng::Image::Fill::Horizontal;
    img.SetFillAmount(0);
    img.raycastTarget = false;
    ui.imgAvisoBarra = &img;
    ui.panelAviso = &panel;
    panel.SetActive(false);
    return avisos;
}

}  // namespace

eng::Object* BuildCountDisplay(eng::Scene& s, const CountLinks& l) {
    CanvasUI& ui = *l.ui;

    // The ball count, turning in the scene.
    eng::Object& cuenta = Place(s, "texBolas3d", l.at);
    auto& texBolas = s.Create("texBolas", &cuenta).Add<eng::Text3D>();
    texBolas.text = std::string("0");  // a literal assigned here meets a false -Wrestrict of GCC 12
    texBolas.fontSize = 72;
    texBolas.characterSize = 0.008f;
    texBolas.color = kCuenta;
    texBolas.bothFaces = true;  // the holder turns: both its faces show the count
    ui.texBolas = &texBolas;
    ui.texBolas3d = &cuenta;
    // Over the count while a limit is in force: "drawn / left to the pause".
    eng::Object& rotulo = Place(s, "texBolasRotulo", {0, 0.42f, 0}, &cuenta);
    auto& texRotulo = rotulo.Add<eng::Text3D>();
    texRotulo.fontSize = 72;
    texRotulo.characterSize = 0.0022f;
    texRotulo.color = kCuenta;
    texRotulo.bothFaces = true;
    rotulo.SetActive(false);
    ui.texBolasRotulo = &texRotulo;
    eng::Object* aviso = l.hud ? &BuildNotice(s, *l.hud, ui) : nullptr;

    // The light ring over the slot of the last drawn ball, a little in front of the board.
    eng::Object& luz = s.Create("luzUltima", l.tablero);
    auto& aniLuz = luz.Add<eng::Animator>();
    {
        eng::Pose grande;
        grande.localScale = Vec3{1.12f, 1.12f, 1.12f};
        grande.duration = 0.5f;
        eng::Pose normal;
        normal.localScale = Vec3::One();
        normal.duration = 0.5f;
        aniLuz.SetEntry({grande, normal}, true);
    }
    eng::Object& anillo = Place(s, "aro", {0, 0, l.tablero ? -2.0f : -0.01f}, &luz);
    auto& lienzo = anillo.Add<eng::Canvas>();
    lienzo.mode = eng::Canvas::Mode::World;
    lienzo.worldSize = {l.slotSize * 1.15f, l.slotSize * 1.15f};
    Picture(Fill(s, "img", anillo), {1, 0.9f, 0.3f, 1}, "lightRing").raycastTarget = false;
    ui.luzUltima = &aniLuz;
    return aviso;
}

}  // namespace scenes::hud
