#pragma once
#include "platform/scene/Component.h"

namespace reg {
class Registry;
}

// Plays the object's own audio source each time it touches the intro bowl.
class AudBolasInicio : public eng::Behaviour<AudBolasInicio> {
public:
    void OnCollisionEnter(const eng::Collision& c) override;

    static void Register(reg::Registry& r);
};
