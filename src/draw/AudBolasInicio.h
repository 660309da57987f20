#pragma once
#include "platform/scene/Component.h"

namespace reg {
class Registry;
}

// Click sound of the intro balls.
class AudBolasInicio : public eng::Behaviour<AudBolasInicio> {
public:
    static void Register(reg::Registry& r);
};
