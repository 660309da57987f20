#pragma once
#include "platform/scene/Component.h"

namespace reg {
class Registry;
}
namespace eng {
class Animator;
}

class PanelBolas;

// The range keypad and the removal of balls outside the chosen set.
class DestruirBolas : public eng::Behaviour<DestruirBolas> {
public:
    static inline DestruirBolas* instancia = nullptr;

    PanelBolas* scrPanelBolas = nullptr;
    eng::Animator* aniTeclado = nullptr;
    bool btnIntroOk = false;
    int bolas = 0;  // the cut count: balls the set keeps, by position, when the filling starts; 0 keeps all

    ~DestruirBolas() override;
    void Start() override;

    void BtnSelecBolas(int valor);
    void DestruirBolasNoSelec();
    void OcultarTecladoNoIntro();
    void SacarTeclado();

    static void Register(reg::Registry& r);

private:
    // The balls past the cut leave the tubes' view at once, so the player sees the set the
    // filling will pour; all come back when the cut is lifted.
    void MostrarCorte();
};
