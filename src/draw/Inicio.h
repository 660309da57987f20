#pragma once
#include "platform/scene/Component.h"

namespace reg {
class Registry;
}

// The intro scene's ball show.
class Inicio : public eng::Behaviour<Inicio> {
public:
    static void Register(reg::Registry& r);
};
