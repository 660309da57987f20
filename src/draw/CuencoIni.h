#pragma once
#include "platform/scene/Component.h"

namespace reg {
class Registry;
}

// The intro scene's bowl, which loads the game scene.
class CuencoIni : public eng::Behaviour<CuencoIni> {
public:
    static void Register(reg::Registry& r);
};
