/*
 * Ties the scene names to their builder functions; IntroScene has to return a name that
 * RegisterScenes registers.
 */
#include "scenes/Scenes.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "scenes/Intro.h"
#include "scenes/Juego.h"

namespace scenes {

const char* IntroScene() {
    return "intro";
}

void RegisterScenes(eng::Engine& engine) {
    engine.RegisterScene("intro", BuildIntro);
    engine.RegisterScene("juego", BuildJuego);
}

}  // namespace scenes
