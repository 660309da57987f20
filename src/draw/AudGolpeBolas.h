#pragma once
#include "platform/scene/Component.h"

namespace reg {
class Registry;
}

// Click sounds of the balls.
class AudGolpeBolas : public eng::Behaviour<AudGolpeBolas> {
public:
    static void Register(reg::Registry& r);
};
