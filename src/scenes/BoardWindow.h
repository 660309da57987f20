#pragma once
#include <memory>

#include "control/BoardModel.h"

namespace eng {
class Engine;
class Object;
class Scene;
}  // namespace eng
class PantallaTablero;
class TextoCartas;

namespace scenes {

// Sizes of the board window's layout at its 1920x1080 reference, in canvas units.
struct BoardWindowSizes {
    static constexpr int kNumberFont = 60;   // a slot's number: above 1/20 of 1080
    static constexpr int kLetterFont = 96;   // a letter set's slots are larger
    static constexpr int kLastFont = 220;    // the last ball
    static constexpr int kColumnFont = 110;  // its column letter
    static constexpr int kTenFont = 56;      // the last ten
    static constexpr int kCountFont = 96;
    static constexpr int kCaptionFont = 56;
    static constexpr int kSealFont = 40;  // the commitment and the seed, under the board
};

// The view of the board window: a canvas of its own, which a model is shown on.
std::unique_ptr<BoardView> MakeBoardWindowView(eng::Engine& engine);

// The board window's component in the game scene, which the settings panel's buttons reach.
PantallaTablero& BuildBoardWindow(eng::Scene& s, TextoCartas* textoCartas);

}  // namespace scenes
