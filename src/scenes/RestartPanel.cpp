#include "scenes/Building.h"
#include "scenes/HudParts.h"

#include "control/CanvasUI.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "state/Registry.h"

namespace scenes::hud {

using namespace building;

RestartPanel BuildRestartPanel(eng::Scene& s, eng::Object& hud, CanvasUI& ui) {
    const reg::Registry& registry = reg::Registry::Instance();
    RestartPanel out;
    // Over everything else of the HUD, left of where the settings open; centred held upright.
    eng::Object& repetir = s.Create("panelrepetir", &hud);
    Lay(repetir, {.anchor = kCentre,
                  .pos = {-420, 60},
                  .size = {860, 400},
                  .upright = Upright{.anchor = kCentre, .pos = {0, 60}}});
    Picture(repetir, kPanel, nullptr);
    auto boton = [&](const char* name, float x, const char* icon, std::function<void()> action) {
        return &MakeButton(s, {.name = name,
                               .parent = &repetir,
                               .at = {.anchor = kCentre, .pos = {x, 0}, .size = {200, 200}},
                               .icon = icon,
                               .action = std::move(action)});
    };
    boton("btnNuevaPartida", -260, "restart", registry.Bind(ui, "ReinicioJuego1"));
    out.btnRepetirPartida = boton("btnRepetirPartida", 0, "repeat", {});
    boton("btnCerrar", 260, "close", registry.Bind(ui, "CerrarReinicioJuego"));
    repetir.SetActive(false);
    ui.panelrepetir = &repetir;
    out.panelrepetir = &repetir;
    return out;
}

}  // namespace scenes::hud
