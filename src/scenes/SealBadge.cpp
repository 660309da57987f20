#include "scenes/SealBadge.h"

#include "control/SelloPartida.h"
#include "game/Partida.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphic.h"
#include "scenes/Building.h"
#include "state/Registry.h"

namespace scenes::hud {

using namespace building;

namespace {
constexpr eng::Color kFondoSello{0, 0, 0, 0.6f};
constexpr eng::Color kTinta{0.85f, 0.95f, 1, 1};
}  // namespace

SelloPartida& BuildSealBadge(eng::Scene& s, eng::Object& hud) {
    // The component stands on a holder never hidden, so it keeps watching the game.
    eng::Object& sello = Fill(s, "sello", hud);
    auto& c = sello.Add<SelloPartida>();
    c.partida = &reg::ModeloDe<juego::Partida>(s);

    // Landscape, in the right-hand column between the help and the automatic mode's button (the
    // advert banner spans the top); upright, in the bottom left corner under the notices.
    eng::Object& panel = s.Create("panelSello", &sello);
    Lay(panel, {.anchor = kTopRight,
                .pos = {-150, -310},
                .size = {240, 84},
                .upright = Upright{.anchor = kBottomLeft, .pos = {185, 85}}});
    c.fondoSello = &Picture(panel, kFondoSello, "button", false);
    Press(panel, [&c] { c.BtnSello(); });
    c.texSello =
        &MakeLabel(s, {.name = "texSello", .parent = &panel, .fill = true, .fontSize = 26, .color = kTinta});
    c.texSello->raycastTarget = false;
    c.panelSello = &panel;

    // Beside the badge while asked for: over the board's corner, never over a control.
    eng::Object& entero = s.Create("panelEntero", &sello);
    Lay(entero, {.anchor = kTopRight,
                 .pos = {-540, -420},
                 .size = {470, 320},
                 .upright = Upright{.anchor = kBottomLeft, .pos = {560, 380}}});
    Picture(entero, kFondoSello, "button", false).raycastTarget = false;
    c.texEntero = &MakeLabel(
        s, {.name = "texEntero", .parent = &entero, .fill = true, .fontSize = 26, .color = kTinta});
    c.texEntero->raycastTarget = false;
    c.panelEntero = &entero;
    panel.SetActive(false);
    entero.SetActive(false);
    return c;
}

}  // namespace scenes::hud
