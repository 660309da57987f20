#pragma once
#include "platform/scene/Component.h"

namespace reg {
class Registry;
}

// The connection probe, the connection notice and the advert schedule.
class PublicidadOn : public eng::Behaviour<PublicidadOn> {
public:
    static inline PublicidadOn* instancia = nullptr;

    ~PublicidadOn() override;
    void Awake() override;

    static void Register(reg::Registry& r);
};
