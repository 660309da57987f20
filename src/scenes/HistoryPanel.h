#pragma once
// The history panel: the button on the ball-set panel that opens it, and the panel over the menu
// with the list of past games and the replay board.

namespace eng {
class Object;
class Scene;
}  // namespace eng

class HistorialPartidas;
class Tablero;

namespace scenes {

struct HistoryPanelPlaces {
    eng::Object* menu = nullptr;  // the ball-set panel's canvas, where the opening button goes
    Tablero* tablero = nullptr;   // whose ball pictures the replay shows
};

// The widgets and the component, every control bound.
HistorialPartidas& BuildHistoryPanel(eng::Scene& s, const HistoryPanelPlaces& at);

}  // namespace scenes
