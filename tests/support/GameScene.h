#pragma once
// The real game scene "juego" for tests and benchmarks: the game's components and scenes
// registered, the scene loaded, and the components a caller needs handed out.
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace testing_support {

// Registers the game's components and scenes on `engine`, loads "juego" and runs `frames` frames of
// 1/60 s: one starts every component, a second the board's ball set as well. Loading again is the
// app started again on the same store.
eng::Scene& LoadJuego(eng::Engine& engine, int frames = 1);

// The scene's component T; the caller stops, naming T, when the scene has none.
template <class T>
T& Component(const eng::Scene& s) {
    if (T* c = s.FindComponent<T>()) return *c;
    throw std::logic_error(std::string("the game scene has no component ") + typeid(T).name());
}

}  // namespace testing_support
