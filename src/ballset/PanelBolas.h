#pragma once
#include "platform/scene/Component.h"

namespace reg {
class Registry;
}
namespace eng {
class Text;
class Button;
}  // namespace eng

class Bombo;
class CamaraMove;
class TodosBtnPanelLetras;

// The ball set panel: presets, tubes and the filling of the drum.
class PanelBolas : public eng::Behaviour<PanelBolas> {
public:
    Bombo* scrBombo = nullptr;
    CamaraMove* scrCamaraMove = nullptr;
    TodosBtnPanelLetras* scrBtnPaLe = nullptr;
    int numeroBolas = 0;
    int numeroBolasSalen = 0;
    eng::Text* texTotalBolas = nullptr;
    bool repetirOn = false;
    eng::Button* btnRepiteUp = nullptr;
    int toqueTubo = 0;

    void RemapRefs(const eng::RefMap& m) override;

    void BolasABC();
    void ComenzarDeTeclado(int nBolas);
    void CuentaLasBolasDeTuboOf();
    void Ninguna();
    void RecuperarPartida();
    void Reiniciar();
    eng::Routine SacarBolas();

    static void Register(reg::Registry& r);
};
