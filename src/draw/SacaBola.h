#pragma once
#include "platform/scene/Component.h"

namespace reg {
class Registry;
}
namespace eng {
class Rigidbody;
class BoxCollider;
}  // namespace eng

// The pull-out point: catches one ball once the drum stops and carries it to the point, from
// where it drops into the nozzle.
class SacaBola : public eng::Behaviour<SacaBola> {
public:
    eng::Weak<eng::Rigidbody> bola;
    bool bolaMueve = false;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider& other) override;

    void TiraBola();

    static void Register(reg::Registry& r);

private:
    static constexpr float kVelocidad = 15;  // units per second of game time
    eng::BoxCollider* Trigger() const;
};
