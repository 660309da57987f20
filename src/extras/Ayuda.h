#pragma once
#include "platform/scene/Component.h"

namespace reg {
class Registry;
}

// The help menu.
class Ayuda : public eng::Behaviour<Ayuda> {
public:
    static void Register(reg::Registry& r);
};
