#pragma once
#include "platform/scene/Component.h"

namespace reg {
class Registry;
}

class PanelBolas;

// Puts back balls that leave the playfield.
class RecuperaBola : public eng::Behaviour<RecuperaBola> {
public:
    eng::Transform* target = nullptr;  // where a stray ball is put back
    PanelBolas* scrPanelBolas = nullptr;

    void OnTriggerEnter(eng::Collider& other) override;
    void OnCollisionEnter(const eng::Collision& c) override;
    static void Register(reg::Registry& r);

private:
    void PonerEnSuSitio(eng::Object& bola);
};
