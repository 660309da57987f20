#pragma once
// The ball editor's ten panels of the menu view, one under each tube: its edit button, its ten
// circles and its close control; and the HUD's count of the balls of the game.

#include <functional>
#include <span>

namespace eng {
class Object;
class Scene;
}  // namespace eng

class BotonesEdit;

namespace scenes {

// `first`, then what the control (a button or a tappable object) did before.
void Antes(std::function<void()>& action, std::function<void()> first);
void Antes(eng::Object* control, std::function<void()> first);

struct EditorPlaces {
    eng::Object* menu = nullptr;             // the canvas of what goes with the set
    eng::Object* hud = nullptr;              // the main HUD canvas
    eng::Object* btnRepiteArriba = nullptr;  // the editor's repeat button on the ball-set panel
};

// Builds the panels and the HUD count, sets the editor's references and binds its controls.
void BuildEditorPanels(eng::Scene& s, BotonesEdit& editor, const EditorPlaces& at);

// The controls of the menu and the HUD that act on the editor before their own action, once
// those actions are bound.
struct EditorControls {
    eng::Object* presets[3] = {};         // switch the editor off and clear it
    std::span<eng::Object* const> tubos;  // a tap on a tube switches the editor on
    eng::Object* teclado = nullptr;       // the keypad puts every ball back
    eng::Object* letras = nullptr;        // the lettered look closes the panels
    eng::Object* repiteUp = nullptr;      // the repeat from the start turns the circles white
    eng::Object* nuevaPartida = nullptr;  // the HUD's new game
};
void BindEditorControls(BotonesEdit& editor, const EditorControls& c);

}  // namespace scenes
