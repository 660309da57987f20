#pragma once
// The draw's components on the drum's pieces (drum, lap counter, pull-out, nozzle, bowl) with
// their sounds, and the waypoint and display stand of the drawn ball.

namespace eng {
class Scene;
}

class Bombo;
class CuentaVueltas;
class ToberaBola;
class Cuenco;

namespace scenes {

struct DrumParts;

struct DrawCycle {
    Bombo* bombo = nullptr;
    CuentaVueltas* cuentaVueltas = nullptr;
    ToberaBola* tobera = nullptr;
    Cuenco* cuenco = nullptr;
};

// Adds the components and sets the references they hold to one another and to the drum.
DrawCycle BuildDrawCycle(eng::Scene& scene, const DrumParts& drum);

// Where the ball on show stands, and the target that takes a tap on it.
void BuildStandTap(eng::Scene& scene, Cuenco& cuenco);

}  // namespace scenes
