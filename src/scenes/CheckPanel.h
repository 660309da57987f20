#pragma once
// The check panel over the whole screen: the card held against the draw, its keypad, the mode,
// ball-count, print and close buttons, and the HUD button that opens it.

namespace eng {
class Object;
class Scene;
}  // namespace eng

class CompruebaCarton;

namespace scenes {

// The HUD button that opens the panel, not bound yet: made before the HUD's panels, so that
// they cover it when open.
eng::Object& BuildCheckButton(eng::Scene& s, eng::Object& hud);

struct CheckPanelPlaces {
    eng::Object* boton = nullptr;  // the check button, bound here
};

// The widgets and the component, every control bound.
CompruebaCarton& BuildCheckPanel(eng::Scene& s, const CheckPanelPlaces& at);

}  // namespace scenes
