#pragma once
#include "platform/scene/Component.h"

namespace reg {
class Registry;
}

class PanelBolas;

// Puts back balls that leave the playfield.
class RecuperaBola : public eng::Behaviour<RecuperaBola> {
public:
    PanelBolas* scrPanelBolas = nullptr;

    void RemapRefs(const eng::RefMap& m) override;
    static void Register(reg::Registry& r);
};
