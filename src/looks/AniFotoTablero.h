#pragma once
#include "platform/scene/Component.h"

namespace reg {
class Registry;
}

// Ends the highlight animation of a board slot.
class AniFotoTablero : public eng::Behaviour<AniFotoTablero> {
public:
    static void Register(reg::Registry& r);
};
