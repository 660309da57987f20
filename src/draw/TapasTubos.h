#pragma once
#include "platform/scene/Component.h"

namespace reg {
class Registry;
}

class PanelBolas;

// The tube-lid trigger: marks each ball falling into the drum as in play.
class TapasTubos : public eng::Behaviour<TapasTubos> {
public:
    PanelBolas* scrPanelBolas = nullptr;

    void OnTriggerEnter(eng::Collider& other) override;
    static void Register(reg::Registry& r);
};
