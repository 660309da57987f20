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

void BuildCountDisplay(eng::Scene& s, const CountLinks& l) {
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
}

}  // namespace scenes::hud
