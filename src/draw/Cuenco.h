#pragma once
#include <memory>
#include <vector>

#include "game/Bola.h"
#include "platform/scene/Component.h"

namespace reg {
class Registry;
}
namespace eng {
class AudioClip;
class AudioSource;
class MeshRenderer;
struct PhysicMaterial;
}  // namespace eng

namespace juego {
class Partida;
}

class CamaraMove;

// The bowl: records the drawn ball, lifts it onto the turning display stand and later sends it
// on its flight into its board slot. Also applies the game speed.
class Cuenco : public eng::Behaviour<Cuenco> {
public:
    // What the bowl tells the parts above it as a drawn ball goes on: it stands on show, it flies
    // to the board (each frame of the flight), it has landed in its slot.
    struct Oyente {
        virtual void EnSoporte(const juego::Bola&) {}
        virtual void EnVuelo(const juego::Bola&) {}
        virtual void EnTablero(const juego::Bola&) {}

    protected:
        ~Oyente() = default;
    };

    juego::Partida* partida = nullptr;  // the game the caught ball is drawn in
    Oyente* scrCantaNumeros = nullptr;  // the caller panel: a card's caption as it flies
    std::vector<Oyente*> oyentes;       // the others, told in this order
    std::shared_ptr<eng::AudioClip> audLanzar;
    std::shared_ptr<eng::AudioClip> audBola;
    std::shared_ptr<eng::AudioClip> audTablero;
    eng::AudioSource* audMi = nullptr;
    std::shared_ptr<eng::PhysicMaterial> bolaCuenco;
    CamaraMove* scrCamaraMove = nullptr;
    eng::Transform* targetBola1 = nullptr;
    eng::Transform* targetBola2 = nullptr;
    eng::Transform* targetTablero = nullptr;
    // The board's slots a drawn ball flies to: ball n's at n - 1.
    std::vector<eng::Transform*> ranuras;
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
    // Degrees between the shown ball's printed face and the way to the camera; -1 with none shown.
    float caraAlOjo = -1;

    // The shown ball turns its number to the camera at most this fast, once it lies still.
    static constexpr float kGiroCara = 240;   // degrees per second
    static constexpr float kQuieta = 0.3f;    // units per second: a ball this slow in the bowl lies still
    static constexpr double kAsentada = 1.0;  // seconds after the catch it counts as still anyway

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
    void Contar(void (Oyente::*que)(const juego::Bola&), const juego::Bola& bola);
    bool BolaEnSoporte();
    // The number faces the camera: the ball in the bowl through a double of its look (its body is
    // left to the physics), then the ball itself on its way up and on the stand.
    void Cara();
    void CaraEnCuenco(eng::Transform& bola, eng::Vec3 ojo, eng::Vec3 arriba);
    void SoltarVista();

    bool enCuenco_ = false;  // the caught ball lies in the bowl, its body still free
    double captura_ = 0;     // game time of the catch
    eng::Quat cara_{};       // the rotation the shown ball shows
    eng::Object* vista_ = nullptr;
    eng::MeshRenderer* vistaRender_ = nullptr;
    eng::Weak<eng::MeshRenderer> oculto_;  // the bowl ball's own look, hidden behind its double
    juego::Bola atrapada_;                 // the ball caught last, as a value
    juego::Bola enSoporte_;                // the ball on the stand or flying to the board
};
