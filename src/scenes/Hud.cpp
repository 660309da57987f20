/*
 * Puts the HUD together by calling one builder per piece and handing what each returns to the
 * next. HudLinks carries data both ways: the caller's scene references are read from it, and the
 * objects made here are written back. The CanvasUI comes first because the count display, the
 * settings and the restart panel all take it.
 */
#include "scenes/Hud.h"

#include "ballset/PanelBolas.h"
#include "control/CanvasUI.h"
#include "draw/CamaraMove.h"
#include "draw/Speed.h"
#include "draw/TipoBombo.h"
#include "platform/scene/Object.h"
#include "scenes/CheckPanel.h"
#include "scenes/Drum.h"
#include "scenes/DrumLayout.h"
#include "scenes/HudParts.h"
#include "scenes/PlayersPanel.h"
#include "scenes/Scenes.h"
#include "scenes/SealBadge.h"
#include "scenes/TableroAlto.h"

namespace scenes {

void BuildHud(eng::Scene& s, HudLinks& l) {
    RegisterComponents();
    hud::MainCanvas main = hud::BuildMainCanvas(s, l.canvasUI);
    CanvasUI& ui = *main.ui;
    // Written back so a caller that passed none gets the one made on the HUD canvas.
    l.canvasUI = &ui;
    l.hud = main.hud;
    l.canvaUI = main.canvaUI;
    l.canvaUIbola = main.canvaUIbola;
    l.texBolasNombre = main.texBolasNombre;

    // Made before the settings and the restart panel, so that either covers them when open.
    eng::Object* aviso = hud::BuildCountDisplay(
        s,
        {.ui = &ui, .tablero = l.tablero, .slotSize = l.slotSize, .at = l.cuentaPosicion, .hud = main.hud});

    // Held upright, the board takes the room below the stand.
    if (l.tablero && l.camara && l.camara->lente) {
        auto& alto = l.tablero->Add<TableroAlto>();
        alto.lente = l.camara->lente;
        alto.vista = l.camara->targetDefault;
        alto.mira = l.camara->targetDefaultRotar;
        alto.menu = l.camara->targetMenu;
        // The underside of the drum's outer wall: centre height less radius and wall thickness.
        alto.techo = drum::kCentre.y - drum::kRadius - drum::kWall;
        alto.tablero = &l.tablero->transform();
        alto.cuenta = ui.texBolas3d ? &ui.texBolas3d->transform() : nullptr;
    }

    // Made ahead of the settings, which take its address to hide it while they are open.
    eng::Object& comprobar = BuildCheckButton(s, *main.hud);
    hud::BuildSealBadge(s, *main.hud);

    hud::Settings settings = hud::BuildSettings(s, *main.hud,
                                                {.ui = &ui,
                                                 .cuentaVueltas = l.cuentaVueltas,
                                                 .bombo = l.bombo,
                                                 .aviso = aviso,
                                                 .comprobar = &comprobar});
    l.avisos = aviso;
    l.ajustes = settings.ajustes;
    // A shared list, so what is added through the links later reaches the settings panel too.
    l.ocultosAjustes = settings.ocultos;
    l.speed = settings.speed;
    l.tipoBombo = settings.tipoBombo;
    if (l.drum) settings.tipoBombo->looks = l.drum->looks;

    hud::RestartPanel restart = hud::BuildRestartPanel(s, *main.hud, ui);
    l.panelrepetir = restart.panelrepetir;
    l.btnRepetirPartida = restart.btnRepetirPartida;
    BuildCheckPanel(s, {.boton = &comprobar});
    // Has to follow BuildSettings, which makes btnSala and leaves it unbound.
    BuildPlayersPanel(s, {.hud = main.hud, .btnSala = settings.btnSala});

    // Copied as they stand, null included, so the caller must fill them before this call.
    ui.cantaNume = l.cantaNume;
    ui.btnRecupera = l.btnRecupera;
    ui.btnRepetir = l.btnRepetir;
}

}  // namespace scenes
