#pragma once
#include <memory>

#include "platform/scene/Component.h"

namespace reg {
class Registry;
}
namespace eng {
class AudioClip;
class AudioSource;
struct PhysicMaterial;
}  // namespace eng

class CantaNumeros;
class CamaraMove;

// The bowl: records the drawn ball, lifts it onto the turning display stand and later sends it
// on its flight into its board slot. Also applies the game speed.
class Cuenco : public eng::Behaviour<Cuenco> {
public:
    CantaNumeros* scrCantaNumeros = nullptr;
    std::shared_ptr<eng::AudioClip> audLanzar;
    std::shared_ptr<eng::AudioClip> audBola;
    std::shared_ptr<eng::AudioClip> audTablero;
    eng::AudioSource* audMi = nullptr;
    std::shared_ptr<eng::PhysicMaterial> bolaCuenco;
    CamaraMove* scrCamaraMove = nullptr;
    eng::Transform* targetBola1 = nullptr;
    eng::Transform* targetBola2 = nullptr;
    eng::Transform* targetTablero = nullptr;
    bool contactoOn = true;
    eng::Weak<eng::Transform> moveBola;
    eng::Weak<eng::Transform> moveBola2;
    bool moverOn = false;
    bool moverOn2 = false;
    bool toqueAtablero = false;
    bool rotaTarget2 = false;
    int movePosi = 0;
    float sumaScala = 50;
    float speed = 1;

    // Uniform local scales of a ball as a child of the stand.
    static constexpr float kEscalaSubida = 21370.15f;
    static constexpr float kEscalaCartas = 21370.15f;
    static constexpr float kEscalaBola = 802.962f;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const eng::Collision& c) override;

    void BolaATablero();
    void btnToqueBola();
    void Velocidad();
    eng::Routine RetardoMueveCamara();
    void RotaTarget2();
    void AudioLanzar();
    void AudioBolaGolpe();
    void AudioTablero();

    static void Register(reg::Registry& r);

private:
    void Subida();
    void Vuelo();
    void Sonar(const std::shared_ptr<eng::AudioClip>& clip);
    bool BolaEnSoporte();
};
