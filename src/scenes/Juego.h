#pragma once

namespace eng {
class Scene;
}

namespace scenes {

// The game scene "juego": drum, bowl, stand, board, camera and its viewpoints, the ball-set
// templates and every component with its references.
void BuildJuego(eng::Scene& scene);

// Name of the template of the numbered ball set (tagged "bolaPadre").
inline constexpr const char* kNumberedSet = "instBolaColor";

}  // namespace scenes
