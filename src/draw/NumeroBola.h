#pragma once
#include "platform/scene/Component.h"

namespace reg {
class Registry;
}

// The number a ball carries, whatever its object is named: ball n of its set, 1 to 100 (the
// lettered balls 1 to 27).
class NumeroBola : public eng::Behaviour<NumeroBola> {
public:
    int numero = 0;

    // The number of a ball object; 0 for an object that carries none.
    static int De(const eng::Object& bola);

    static void Register(reg::Registry& r);
};
