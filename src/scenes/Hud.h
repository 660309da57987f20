#pragma once
// The game scene's controls: the main HUD canvas, the canvas of the bowl view, the settings
// panel with its setting buttons, the restart panel, the end sign, the spinning ball count and
// the light ring of the last ball on the board.
#include <memory>
#include <vector>

#include "platform/scene/Math.h"

namespace eng {
class Scene;
class Object;
class Canvas;
class Animator;
class Text;
}  // namespace eng

class CanvasUI;
class Bombo;
class Cuenco;
class CuentaVueltas;
class CamaraMove;
class PanelBolas;
class Speed;
class TipoBombo;

namespace scenes {

struct DrumParts;

struct HudLinks {
    // Filled by the caller before BuildHud; any may be left empty.
    CanvasUI* canvasUI = nullptr;  // on an object that is never hidden; empty: made on the HUD canvas
    Bombo* bombo = nullptr;
    Cuenco* cuenco = nullptr;
    CuentaVueltas* cuentaVueltas = nullptr;
    CamaraMove* camara = nullptr;  // its scrSpeed is pointed at the speed control
    PanelBolas* panelBolas = nullptr;
    const DrumParts* drum = nullptr;               // the pieces the drum-model button shows and hides
    eng::Object* tablero = nullptr;                // the board: the light ring moves over its slots
    float slotSize = 100;                          // a board slot across, in the board's canvas units
    eng::Vec3 cuentaPosicion{-2.6f, 1.5f, -1.6f};  // where the ball count turns, in the world
    eng::Animator* cantaNume = nullptr;            // the caller panel, parameter "cantaNumero"
    eng::Text* btnRecupera = nullptr;  // labels of the ball set panel's recover and repeat buttons
    eng::Text* btnRepetir = nullptr;

    // Made by BuildHud.
    eng::Object* hud = nullptr;  // the main HUD canvas's object
    // What the settings panel hides while open, under the HUD's panels: the notices; what goes
    // with them (a card's caption) is made here.
    eng::Object* avisos = nullptr;
    eng::Canvas* canvaUI = nullptr;
    eng::Canvas* canvaUIbola = nullptr;
    eng::Object* ajustes = nullptr;  // the settings panel: room for the other settings controls
    // What the open settings panel hides (hud::Ocultos), for the settings made later to add to.
    std::shared_ptr<std::vector<eng::Object*>> ocultosAjustes;
    eng::Text* texBolasNombre = nullptr;
    Speed* speed = nullptr;
    TipoBombo* tipoBombo = nullptr;
    eng::Object* panelrepetir = nullptr;
    eng::Object* btnRepetirPartida = nullptr;  // on the restart panel; bound with the repeat of a game
};

// Creates the controls, sets every reference field of CanvasUI, Speed and TipoBombo, the turns
// and endless-mode images of the lap counter and the drum, and binds each button to its
// operation. Call it while the scene is being built.
void BuildHud(eng::Scene& scene, HudLinks& links);

}  // namespace scenes
