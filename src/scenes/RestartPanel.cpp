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
    // Over everything else of the HUD, clear of the last ten's strip and its tab and under the end
    // sign, left of where the settings open; centred held upright.
    eng::Object& repetir = s.Create("panelrepetir", &hud);
    Lay(repetir, {.anchor = kLeft,
                  .pos = {560, -20},
                  .size = {620, 400},
                  .upright = Upright{.anchor = kCentre, .pos = {0, -60}}});
    Picture(repetir, kPanel, nullptr);
    auto boton = [&](const char* name, float x, const char* icon, std::function<void()> action) {
        return &MakeButton(s, {.name = name,
                               .parent = &repetir,
                               .at = {.anchor = kCentre, .pos = {x, 20}, .size = {170, 170}},
                               .icon = icon,
                               .action = std::move(action)});
    };
    boton("btnNuevaPartida", -230, "restart", registry.Bind(ui, "ReinicioJuego1"));
    out.btnRepetirPartida = boton("btnRepetirPartida", 0, "repeat", {});
    boton("btnCerrar", 230, "close", registry.Bind(ui, "CerrarReinicioJuego"));
    repetir.SetActive(false);
    ui.panelrepetir = &repetir;
    out.panelrepetir = &repetir;
    return out;
}

}  // namespace scenes::hud
