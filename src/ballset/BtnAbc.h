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
    PanelBolas* scrPanelBolas = nullptr;
    TodosBtnPanelLetras* scrPanelLetras = nullptr;

    static void Register(reg::Registry& r);
};
