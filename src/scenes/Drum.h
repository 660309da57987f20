#pragma once
// The drum of the game scene: cage, paddles, triggers, nozzle and bowl, with their colliders and
// looks. The game components are added and wired by the scene builder.
#include "draw/TipoBombo.h"

namespace eng {
class Scene;
class Object;
class MeshRenderer;
}  // namespace eng

namespace scenes {

struct DrumParts {
    eng::Object* bombo = nullptr;          // the drum's root; carries its sound
    eng::Object* palas = nullptr;          // outer paddle set: one kinematic body
    eng::Object* palasInte = nullptr;      // inner paddle set
    eng::Object* cuentaVueltas = nullptr;  // the lap trigger, swept once by each outer paddle
    eng::Object* sacaBola = nullptr;       // the pull-out point, its trigger reaching into the drum
    eng::Object* toberaBola = nullptr;     // the nozzle trigger
    eng::Object* cuenco = nullptr;         // the bowl and its mesh collider
    eng::Object* tapaBombo = nullptr;      // the walls that close the top, where the tubes pour in
    DrumLooks looks;                       // the pieces the three drum models show and hide
};

DrumParts BuildDrum(eng::Scene& scene);

}  // namespace scenes
