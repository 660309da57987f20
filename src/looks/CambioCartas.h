#pragma once
#include "platform/scene/Component.h"

namespace reg {
class Registry;
}

class PanelBolas;
class TextoCartas;

// The switch between the normal and the gold picture-card set.
class CambioCartas : public eng::Behaviour<CambioCartas> {
public:
    static inline CambioCartas* instancia = nullptr;

    bool btnOroOn = false;
    bool btnOroToque = false;
    bool teclaActi = false;
    PanelBolas* scrPanelBolas = nullptr;
    TextoCartas* scrTexCartas = nullptr;

    ~CambioCartas() override;
    void Awake() override;

    eng::Routine RetardoRecuperaMaterialOro();

    static void Register(reg::Registry& r);
};
