#pragma once
// The pieces of the HUD, one builder each: the main canvas with its buttons, the settings panel,
// the restart panel and the count display with the light ring. Each creates its objects, wires
// the references it owns next to them and returns what the others need. BuildHud puts them
// together.
#include <memory>
#include <vector>

#include "platform/scene/Math.h"
#include "platform/ui/Graphic.h"

namespace eng {
class Scene;
class Object;
class Canvas;
class Animator;
class Image;
class Text;
}  // namespace eng

class Bombo;
class CantoGrande;
class CanvasUI;
class PantallaTablero;
class CuentaVueltas;
class Speed;
class TipoBombo;

namespace scenes::hud {

// Sizes and colours the HUD's pieces share.
inline constexpr float kBoton = 170;        // the HUD's round buttons
inline constexpr float kBotonAjuste = 180;  // the settings panel's buttons
// Room the HUD's own buttons take: a column down the right edge, a row along the bottom.
inline constexpr float kColumnaDerecha = 440;
inline constexpr float kFilaAbajo = 600;
// Opaque: what the panels cover must not show through them.
inline constexpr eng::Color kPanel{0.16f, 0.2f, 0.34f, 1};
inline constexpr eng::Color kCuenta{1, 0.85f, 0.2f, 1};

struct MainCanvas {
    CanvasUI* ui = nullptr;
    eng::Object* hud = nullptr;  // the main HUD canvas's object
    eng::Canvas* canvaUI = nullptr;
    eng::Canvas* canvaUIbola = nullptr;
    eng::Text* texBolasNombre = nullptr;
};
// The main canvas and the bowl view's: start, automatic mode, settings, restart, the second
// limit button, the ball's name line and the end sign. Sets CanvasUI's fields for them; the HUD
// is the one given (on an object that is never hidden), else made on the main canvas.
MainCanvas BuildMainCanvas(eng::Scene& s, CanvasUI* ui);

struct SettingsLinks {
    CanvasUI* ui = nullptr;                  // required
    CuentaVueltas* cuentaVueltas = nullptr;  // gets the turns button; none: no such button
    Bombo* bombo = nullptr;                  // gets the endless-spin button; none: no such button
    eng::Object* aviso = nullptr;            // hidden while the panel is open
    eng::Object* comprobar = nullptr;        // the check button, which the open panel would half cover
};
// What the open settings panel hides, from the start of its slide in to the end of its slide out:
// what would peek out beside it or be half covered by it. Others add to it once they are made.
using Ocultos = std::shared_ptr<std::vector<eng::Object*>>;

struct Settings {
    eng::Object* ajustes = nullptr;  // the panel, where the other settings controls go
    Ocultos ocultos;
    Speed* speed = nullptr;
    TipoBombo* tipoBombo = nullptr;
    eng::Object* btnSala = nullptr;  // the players' room switch, not bound yet
};
// The settings panel: speed, drum model, turns per draw, endless spin, the other app, the limit.
Settings BuildSettings(eng::Scene& s, eng::Object& hud, const SettingsLinks& l);

struct ScreensLinks {
    PantallaTablero* pantalla = nullptr;  // required
    CantoGrande* canto = nullptr;         // required
    Ocultos ocultos;                      // the call shown big joins them
};
// The settings panel's row for the screens: the board window, the call shown big.
void BuildSettingsScreens(eng::Scene& s, eng::Object& ajustes, const ScreensLinks& l);

struct RestartPanel {
    eng::Object* panelrepetir = nullptr;
    eng::Object* btnRepetirPartida = nullptr;  // bound with the repeat of a game
};
// New game, repeat and close, over everything else of the HUD.
RestartPanel BuildRestartPanel(eng::Scene& s, eng::Object& hud, CanvasUI& ui);

struct CountLinks {
    CanvasUI* ui = nullptr;          // required
    eng::Object* tablero = nullptr;  // the board the light ring moves over
    float slotSize = 100;            // a board slot across, in the board's canvas units
    eng::Vec3 at{};                  // where the count turns, in the world
    eng::Object* hud = nullptr;      // the main HUD canvas, for the notice of what the count waits for
};
// The ball count turning in the scene with what its numbers mean, the light ring over the last
// ball's board slot, and the notice of the mixing or the pause the count waits through.
// The count and the notice of what it waits for; returns the notice's holder (none without a HUD).
eng::Object* BuildCountDisplay(eng::Scene& s, const CountLinks& l);

}  // namespace scenes::hud
