#pragma once
#include "platform/scene/Component.h"

namespace reg {
class Registry;
}

// The drum model switch.
class TipoBombo : public eng::Behaviour<TipoBombo> {
public:
    static void Register(reg::Registry& r);
};
