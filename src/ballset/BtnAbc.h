#pragma once
#include "platform/scene/Component.h"

namespace reg {
class Registry;
}

class PanelBolas;
class TodosBtnPanelLetras;

// One letter button of the letter panel.
class BtnAbc : public eng::Behaviour<BtnAbc> {
public:
    int numero = 0;  // its letter's index, 0 to 26
    PanelBolas* scrPanelBolas = nullptr;
    TodosBtnPanelLetras* scrPanelLetras = nullptr;

    void Start() override;
    void BtnOnOff();

    static void Register(reg::Registry& r);
};
