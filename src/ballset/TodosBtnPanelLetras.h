#pragma once
#include "platform/scene/Component.h"

namespace reg {
class Registry;
}

class PanelBolas;

// The letter panel: which of the 27 letter balls play.
class TodosBtnPanelLetras : public eng::Behaviour<TodosBtnPanelLetras> {
public:
    static inline TodosBtnPanelLetras* instancia = nullptr;

    PanelBolas* scrPanelBolas = nullptr;

    ~TodosBtnPanelLetras() override;
    void Start() override;

    void BtnAjusteAbc();
    void DestruirBolasABC();
    void InicioTableroABC();

    static void Register(reg::Registry& r);
};
