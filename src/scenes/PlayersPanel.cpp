#include "scenes/PlayersPanel.h"

#include "control/SalaJugadores.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "scenes/Building.h"
#include "scenes/HudParts.h"
#include "state/Registry.h"

namespace scenes {

using namespace building;
using eng::Color;

namespace {

// The players panel, below the advert banner's strip whichever way the screen is held.
constexpr float kPanel = 820;
constexpr float kAlto = 900;
constexpr float kQr = 520;

}  // namespace

SalaJugadores& BuildPlayersPanel(eng::Scene& s, const PlayersPlaces& at) {
    const reg::Registry& registry = reg::Registry::Instance();
    // On an object that is always shown, so the room follows the game with every panel closed.
    auto& sala = s.Create("salaJugadores", at.hud).Add<SalaJugadores>();
    if (at.btnSala) {
        at.btnSala->Get<eng::Button>()->onClick = registry.Bind(sala, "BtnSala");
        sala.imgBtnSala = at.btnSala->Get<eng::Image>();
    }
    // Above the check button on a landscape screen, clear of the stand down to 4:3; held upright,
    // after it in the top row.
    eng::Object& boton = MakeButton(
        s, {.name = "btnJugadores",
            .parent = at.hud,
            .at = {.anchor = kBottomLeft,
                   .pos = {250, 250},
                   .size = {110, 110},
                   .upright =
                       Upright{.anchor = kTopLeft, .pos = {770, -200}, .size = {hud::kBoton, hud::kBoton}}},
            .icon = "buttonRound",
            .tint = Color{0, 0.55f, 0.3f, 1},
            .action = registry.Bind(sala, "BtnJugadores")});
    MakeLabel(s, {.parent = &boton, .fill = true, .clave = textos::Clave::Qr, .fontSize = 44});
    sala.btnJugadores = &boton;

    // The banner of a confirmed claim, on a plate across the middle of the screen until the next
    // ball; taps go through it.
    eng::Object& plate = s.Create("bingo", at.hud);
    Lay(plate, {.pos = {0, -60}, .size = {1200, 150}});
    Picture(plate, Color{0.02f, 0.03f, 0.08f, 0.92f}).raycastTarget = false;
    sala.texBingo = &MakeLabel(
        s, {.name = "texBingo", .parent = &plate, .fill = true, .fontSize = 84, .color = hud::kCuenta});
    sala.texBingo->bold = true;
    sala.texBingo->raycastTarget = false;
    s.System<eng::UiSystem>().FitToBox(*sala.texBingo);

    // The panel over the HUD, whichever way the screen is held; a tap anywhere on it closes it.
    eng::Object& canvas = ScreenCanvas(s, "canvasSala", 41);
    eng::Object& panel = s.Create("panelSala", &canvas);
    Lay(panel, {.pos = {0, -40}, .size = {kPanel, kAlto}});
    Picture(panel, Color{hud::kPanel.r, hud::kPanel.g, hud::kPanel.b, 1});
    Press(panel, registry.Bind(sala, "BtnJugadores"));
    MakeLabel(s, {.name = "titulo",
                  .parent = &panel,
                  .at = {.anchor = kTop, .pos = {0, -55}, .size = {kPanel - 80, 80}},
                  .clave = textos::Clave::Jugadores,
                  .fontSize = 56,
                  .color = hud::kCuenta});
    eng::Object& qr = s.Create("qr", &panel);
    Lay(qr, {.anchor = kTop, .pos = {0, -105 - kQr * 0.5f}, .size = {kQr, kQr}});
    sala.imgQr = &Picture(qr, Color::White());
    sala.texDireccion = &MakeLabel(s, {.name = "direccion",
                                       .parent = &panel,
                                       .at = {.anchor = kBottom, .pos = {0, 160}, .size = {kPanel - 60, 110}},
                                       .fontSize = 34});
    sala.texTelefonos = &MakeLabel(s, {.name = "telefonos",
                                       .parent = &panel,
                                       .at = {.anchor = kBottom, .pos = {0, 60}, .size = {kPanel - 60, 70}},
                                       .fontSize = 44});
    s.System<eng::UiSystem>().FitToBox(*sala.texDireccion);
    sala.panelSala = &panel;
    panel.SetActive(false);
    return sala;
}

}  // namespace scenes
