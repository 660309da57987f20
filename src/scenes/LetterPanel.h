#pragma once
// The letter panel of the menu view: the 27 letter buttons, all on and all off, the panel's own
// count, and the button on the ball-set panel that opens and closes it.

namespace eng {
class Object;
class Scene;
}  // namespace eng

class TodosBtnPanelLetras;

namespace scenes {

struct LetterPanelPlaces {
    eng::Object* menu = nullptr;  // the canvas of what goes with the set
    eng::Object* set = nullptr;   // the canvas of the set itself, where the opening button goes
};

// The widgets and components, every control bound.
TodosBtnPanelLetras& BuildLetterPanel(eng::Scene& s, const LetterPanelPlaces& at);

}  // namespace scenes
