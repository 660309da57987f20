#pragma once
#include "platform/scene/Component.h"

namespace reg {
class Registry;
}

// Ends the highlight animation of a board slot: the animation's last step calls AnimaOff, and the
// caller panel enables the controller again to replay it.
class AniFotoTablero : public eng::Behaviour<AniFotoTablero> {
public:
    void AnimaOff();

    static void Register(reg::Registry& r);
};
