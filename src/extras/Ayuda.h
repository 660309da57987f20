#pragma once
#include <string>

#include "platform/scene/Component.h"

namespace reg {
class Registry;
}

// The help menu: it slides in and out (the animation parameter "ayuda" of its own controller)
// and opens the addresses its link buttons carry.
class Ayuda : public eng::Behaviour<Ayuda> {
public:
    // The click sounds this much below the effects volume.
    static constexpr float kClickBajo = 0.5f;

    void SacarMenu();
    void CerrarMenu();
    void AbrirURL(std::string valor);

    static void Register(reg::Registry& r);
};
