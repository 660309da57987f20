#pragma once
// The controls of the ball looks on the menu: the colour mixer that slides in beside the look
// buttons, and the normal and gold buttons of the picture cards. Wires the mixer, the card switch
// and the captions to the shared ball materials, the card textures and the caption tables.

namespace eng {
class Scene;
class Object;
}  // namespace eng

class CambioCartas;
class ColorCuston;
class TextoCartas;

namespace scenes {

struct BallSets;

struct LooksLinks {
    eng::Object* menu = nullptr;  // the menu canvas that holds the look buttons
    const BallSets* sets = nullptr;
    ColorCuston* colorCuston = nullptr;
    CambioCartas* cambioCartas = nullptr;
    TextoCartas* textoCartas = nullptr;
};

void BuildLooksPanel(eng::Scene& scene, const LooksLinks& l);

}  // namespace scenes
