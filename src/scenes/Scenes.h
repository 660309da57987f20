#pragma once

namespace eng {
class Engine;
}

namespace scenes {

// Registers every component class with the registry (once per process).
void RegisterComponents();
// Registers the scene builders: the intro (first scene) and "juego".
void RegisterScenes(eng::Engine& engine);
// The name of the scene the app opens when none is asked for.
const char* IntroScene();

}  // namespace scenes
