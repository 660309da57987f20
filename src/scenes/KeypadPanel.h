#pragma once
// The range keypad of the menu view: the lower and upper fields, the digit keys, delete and enter,
// and the button on the ball-set panel that calls it up.

namespace eng {
class Image;
class Object;
class Scene;
class Text;
}  // namespace eng

class DestruirBolas;

namespace scenes {

struct Keypad {
    eng::Object* teclado = nullptr;  // slides in from below the screen behind "teclado"
    eng::Object* campos[2] = {};     // the lower and the upper field
    eng::Text* texDesde = nullptr;
    eng::Text* texHasta = nullptr;
    eng::Object* digitos[10] = {};
    eng::Object* btnAtras = nullptr;
    eng::Object* btnIntro = nullptr;
    eng::Object* btnTeclado = nullptr;  // on the panel of the set, beside the start button
};

struct KeypadPlaces {
    eng::Object* menu = nullptr;  // the canvas of what goes with the set
    eng::Object* set = nullptr;   // the canvas of the set itself
};

// The widgets, with the keypad's animation; the keys are bound by WireKeypad.
Keypad BuildKeypad(eng::Scene& s, const KeypadPlaces& at);
// Puts the keypad's component on its panel with its references, and binds every key.
DestruirBolas& WireKeypad(eng::Scene& s, const Keypad& k);

}  // namespace scenes
