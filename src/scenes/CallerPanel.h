#pragma once
// The caller's controls: the language button with its drop-down of flags and the letters button
// on the menu, the caller panel and the sound section beside the settings panel, the overlay of a
// caller-panel run with its stop button, and the labels the language rewrites.

namespace eng {
class Animator;
class Object;
class Scene;
class Text;
}  // namespace eng

class Audio;
class AudioBolas;
class CantaNumeros;

namespace scenes {

struct CallerLinks {
    eng::Object* menu = nullptr;     // the ball set panel's canvas: language and letters buttons
    eng::Object* hud = nullptr;      // the main HUD canvas: labels of its buttons
    eng::Object* ajustes = nullptr;  // the settings panel: the caller panel and the sound section
    eng::Object* tablero = nullptr;  // the board: a highlight on each slot's picture
    AudioBolas* audioBolas = nullptr;
    CantaNumeros* cantaNumeros = nullptr;  // its object carries the panel's "cantaNumero" controller
    Audio* audio = nullptr;
    eng::Text* texCartas = nullptr;  // the card caption on screen
    eng::Text* texMenuRecu = nullptr;
    eng::Text* texMenuRepi = nullptr;
    // The last-ten panel's vertical title and its captions switch, made by that panel's builder.
    eng::Text* ultimasDiez = nullptr;
    eng::Text* texBtnCartas = nullptr;
};

struct CallerParts {
    eng::Object* btnIdioma = nullptr;
    eng::Object* btnLetras = nullptr;
    eng::Object* sonido = nullptr;      // the sound section with the caller panel
    eng::Object* panelCanta = nullptr;  // the overlay of a run
};

// Creates the controls, sets the reference fields of AudioBolas, CantaNumeros and Audio and binds
// each control to its operation. Call it once the HUD is built.
CallerParts BuildCallerPanel(eng::Scene& scene, const CallerLinks& links);

}  // namespace scenes
