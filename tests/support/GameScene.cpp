/*
 * Brings up "juego" by name, so registration comes first; with frames at 0 the scene returns
 * unstepped.
 */
#include "support/GameScene.h"

#include "scenes/Scenes.h"

namespace testing_support {

eng::Scene& LoadJuego(eng::Engine& engine, int frames) {
    scenes::RegisterComponents();
    scenes::RegisterScenes(engine);
    engine.LoadScene("juego");
    for (int i = 0; i < frames; ++i) engine.Frame(1.0 / 60.0);
    return *engine.scene();
}

}  // namespace testing_support
