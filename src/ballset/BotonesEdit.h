#pragma once
#include "platform/scene/Component.h"

namespace reg {
class Registry;
}
namespace eng {
class Button;
}

class PanelBolas;

// The ball editor: single balls taken out of the chosen tubes.
class BotonesEdit : public eng::Behaviour<BotonesEdit> {
public:
    static inline BotonesEdit* instancia = nullptr;

    int nuBolasBorrar = 0;
    bool editarOn = false;
    bool repiteAbajo = false;
    bool repiteArriba = false;
    eng::Button* btnRepiteArriba = nullptr;
    PanelBolas* scrPanelBolas = nullptr;

    ~BotonesEdit() override;
    void Awake() override;

    void ActualizarTexNuBolas();
    void BorradoTotal();
    void BtnRepetirPartidaAbajo();
    void PanelEditSelect(int p);
    void SacarBolas();

    static void Register(reg::Registry& r);
};
