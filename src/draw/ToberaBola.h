#pragma once
#include "platform/scene/Component.h"

namespace reg {
class Registry;
}
namespace eng {
class MeshCollider;
class BoxCollider;
class AudioSource;
}  // namespace eng

namespace juego {
class Partida;
}

class Bombo;
class Cuenco;
class CamaraMove;

// The nozzle trigger: the ball falling through it ends the drum's part of the draw and hands
// over to the bowl.
class ToberaBola : public eng::Behaviour<ToberaBola> {
public:
    juego::Partida* partida = nullptr;  // the game that starts with its first ball
    Bombo* scrBombo = nullptr;
    Cuenco* scrCuenco = nullptr;
    eng::MeshCollider* cuenco = nullptr;
    eng::AudioSource* audMi = nullptr;
    CamaraMove* scrCamaraMove = nullptr;

    void OnTriggerEnter(eng::Collider& other) override;

    static void Register(reg::Registry& r);
};
