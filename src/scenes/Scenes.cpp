#include "scenes/Scenes.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace scenes {

const char* IntroScene() { return "intro"; }

void RegisterScenes(eng::Engine& engine) {
    engine.RegisterScene("intro", [](eng::Scene&) {});
    engine.RegisterScene("juego", [](eng::Scene&) {});
}

}  // namespace scenes
