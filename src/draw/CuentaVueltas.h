#pragma once
#include "platform/scene/Component.h"

namespace reg {
class Registry;
}
namespace eng {
class BoxCollider;
class MeshCollider;
class Text;
class Image;
}  // namespace eng

class Bombo;
class CamaraMove;

// The lap counter: starts a draw, counts paddle passes through its trigger and arms the nozzle
// when the turns per draw are done.
class CuentaVueltas : public eng::Behaviour<CuentaVueltas> {
public:
    Bombo* scrBombo = nullptr;
    eng::BoxCollider* tobera = nullptr;
    eng::MeshCollider* cuenco = nullptr;
    eng::Text* texNvueltas = nullptr;
    eng::Image* imgNvueltas = nullptr;
    int nVueltas = 0;
    int nVueltasPor = 0;
    int tiradas = 0;  // draws begun since start-up: what is shown of a draw ends when the next begins
    CamaraMove* scrCamaraMove = nullptr;

    void Start() override;
    void OnTriggerEnter(eng::Collider& other) override;

    void BtnIniciaBombo();
    void BtnNumeroVueltas();
    eng::Routine RetardoTrigger();
    eng::Routine RetardoParar();

    static void Register(reg::Registry& r);

private:
    // Each turn of the setting is three paddle passes.
    static constexpr int kPasesPorVuelta = 3;
    void MostrarVueltas();
    eng::BoxCollider* Trigger() const;
};
