#pragma once

namespace eng {
class Scene;
}

namespace scenes {

// The intro scene: numbered balls appear one by one on six lids above a bowl; the play button
// opens the lids, the camera follows the balls down, and once ten have landed the game scene
// "juego" loads. A skip button, shown from the second start on, loads it at once.
void BuildIntro(eng::Scene& scene);

}  // namespace scenes
