#pragma once
// The ball-set panel of the menu view, in two canvases: the set itself (its count, the presets and
// the start button) and what goes with it (the looks, the recover and repeat buttons).

namespace eng {
class Scene;
class Object;
class Image;
class Text;
}  // namespace eng

class PanelBolas;
class Tablero;

namespace scenes {

struct TubeParts;
struct DrumParts;

struct BallSetPanel {
    eng::Object* canvasBolas = nullptr;
    eng::Object* canvasBolasUI = nullptr;
    eng::Text* texTotalBolas = nullptr;
    eng::Text* texBtn[3] = {};  // 75, 90, 100
    eng::Object* panIzqNumBolas = nullptr;
    eng::Object* presets[3] = {};
    eng::Object* btnComenZar = nullptr;
    eng::Object* btnRepiteUp = nullptr;
    eng::Object* btnRepiteArriba = nullptr;
    eng::Object* btnRecupera = nullptr;
    eng::Text* texRecupera = nullptr;
    eng::Text* texRepetir = nullptr;
    eng::Object* looks[5] = {};
    eng::Image* imgBtnCuston = nullptr;
};

// The panel's widgets, made before the components they serve.
BallSetPanel BuildBallSetPanel(eng::Scene& scene);

struct BallSetPanelLinks {
    PanelBolas* panel = nullptr;  // required
    Tablero* tablero = nullptr;   // required: the looks and the recover button act on the board
    const TubeParts* tubos = nullptr;
    const DrumParts* drum = nullptr;
    eng::Object* hud = nullptr;  // the main HUD canvas, which the panel switches on after a filling
};
// Sets the panel's references to its widgets, tubes, lids and drum, and binds its controls and
// the taps on the tubes.
void WireBallSetPanel(const BallSetPanel& widgets, const BallSetPanelLinks& l);

}  // namespace scenes
