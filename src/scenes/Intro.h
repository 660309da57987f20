#pragma once

namespace eng {
class Scene;
}

namespace scenes {

// The intro scene: a few balls drop into a bowl, then the game scene "juego" loads.
void BuildIntro(eng::Scene& scene);

// Seconds of game time before the intro hands over to the game.
inline constexpr double kIntroSeconds = 2.5;

}  // namespace scenes
