#pragma once
// The board of drawn balls: a panel in the scene beside the drum with the slots "T1" to "T100",
// ten to a row, each with its lights "luces", its frame "imgF" and the drawn ball's picture
// "imgF/foto".

#include <vector>

namespace eng {
class Scene;
class Object;
}  // namespace eng

namespace scenes {

namespace board {
inline constexpr float kCanvas = 1000;        // canvas units across the board
inline constexpr float kSlot = kCanvas / 10;  // between slot centres
}  // namespace board

struct BoardParts {
    eng::Object* tablero = nullptr;
    eng::Object* tableroABC = nullptr;  // covers the slots a letter set never uses
    std::vector<eng::Object*> ranuras;  // the slots, ball n's at n - 1
};

BoardParts BuildBoard(eng::Scene& scene);

}  // namespace scenes
