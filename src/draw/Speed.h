#pragma once
#include "platform/scene/Component.h"

namespace reg {
class Registry;
}

class Cuenco;

// The game speed control.
class Speed : public eng::Behaviour<Speed> {
public:
    Cuenco* scrCuenco = nullptr;

    void RemapRefs(const eng::RefMap& m) override;

    void IniSpeed();

    static void Register(reg::Registry& r);
};
