#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace reg {
class Registry;
}

// The intro scene's bowl: loads the game scene once ten balls have landed in it, or when the
// play or skip button asks.
class CuencoIni : public eng::Behaviour<CuencoIni> {
public:
    int contador = 0;  // balls landed so far

    static constexpr int kBolasParaJugar = 10;
    static constexpr float kEsperaUltimaBola = 0.5f;  // seconds after the tenth ball
    static constexpr float kEsperaPlay = 6;           // seconds after the play button

    void OnCollisionEnter(const eng::Collision& c) override;

    void BtnRetardoPlay();
    void BtnExitDemo();
    eng::Routine RetardoCargaJuego(float segundos);

    static void Register(reg::Registry& r);
};
