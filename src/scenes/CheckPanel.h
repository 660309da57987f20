#pragma once
// The check panel over the whole screen: the card held against the draw, its keypad, the mode,
// ball-count, print and close buttons, and the HUD button that opens it.

namespace eng {
class Object;
class Scene;
}  // namespace eng

class CompruebaCarton;

namespace scenes {

struct CheckPanelPlaces {
    eng::Object* hud = nullptr;  // the main HUD canvas, where the check button goes
};

// The widgets and the component, every control bound.
CompruebaCarton& BuildCheckPanel(eng::Scene& s, const CheckPanelPlaces& at);

}  // namespace scenes
