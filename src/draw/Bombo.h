#pragma once
#include "platform/scene/Component.h"

namespace reg {
class Registry;
}
namespace eng {
class BoxCollider;
class Image;
class Rigidbody;
class AudioSource;
}  // namespace eng

namespace juego {
class Partida;
}

// The drum: turns its two paddle sets, plays the drum sound and opens the pull-out trigger when
// the paddles stop.
class Bombo : public eng::Behaviour<Bombo> {
public:
    juego::Partida* partida = nullptr;  // the game told when the poured set is mixed
    eng::Transform* palas = nullptr;
    eng::Transform* palasInte = nullptr;
    eng::BoxCollider* sacaBolas = nullptr;
    eng::Image* btnInfinito = nullptr;
    eng::Rigidbody* rPalas = nullptr;
    eng::Rigidbody* rPalasInte = nullptr;
    eng::Vec3 rRotacion{};
    eng::Vec3 rRotacion1{};
    bool bomboOn = false;
    bool bomboInfinito = false;
    bool preInfinito = false;
    int espera = 0;
    // Game seconds the paddles still turn to mix a set just poured in: tube by tube, its balls
    // lie where they fell until then. No pass of the first draw counts before it ends.
    float mezcla = 0;
    bool mezclaEnPausa = false;  // the settings panel is open
    static constexpr float kMezcla = 20;
    // The paddles are turning back to their rest angles; nothing else turns them meanwhile.
    bool aReposo = false;
    // Degrees per second of that turn: no faster than they spin, so that a blade meeting a ball
    // pushes it aside rather than through the wall.
    static constexpr float kGiroReposo = 125;
    // Each set looks the same every this many degrees, so it rests at the nearest of those angles.
    static constexpr float kReposoCada = 120;

    bool Mezclando() const { return mezcla > 0; }

    void Start() override;
    void FixedUpdate() override;

    void BomboActivo();
    void BomboDesActivo();
    void AbreToberaTapa();
    eng::Routine RetardoEsperaBola();
    void CierraToberaTapa();
    void ActivarPalas();
    void DesActivarPalas();
    void BomboInfinito();
    void ParaBomboDeMenu();
    void ActivaBomboDeMenu();
    void ParaBomboFin();

    static void Register(reg::Registry& r);

private:
    void NuevasVueltas();
    void PalasEnReposo();
    bool GiraAReposo();
    eng::Routine AbreEnReposo();
    eng::AudioSource* Sonido() const;
};
