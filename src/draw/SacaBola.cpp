/*
 * Catches one ball in a trigger, carries it in a straight line to this object's position and lets
 * it fall. OnTriggerEnter takes the ball from the physics and sets bolaMueve; Update then moves it
 * each frame until it arrives, and TiraBola hands it back to the physics.
 */
#include "draw/SacaBola.h"

#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Object.h"
#include "platform/scene/Time.h"
#include "state/Registry.h"

void SacaBola::Start() {
    bolaMueve = false;
}

void SacaBola::Update() {
    if (!bolaMueve) return;
    // The weak reference is empty once the ball is destroyed on the way, so the carry ends without
    // a release.
    if (!bola) {
        bola = nullptr;
        bolaMueve = false;
        return;
    }
    eng::Transform& t = bola->transform();
    const eng::Vec3 destino = transform().position();
    // The step follows game time: a frame of 0.02 seconds moves the ball at most 0.3 units.
    const eng::Vec3 p = eng::MoveTowards(t.position(), destino, kVelocidad * time().deltaTime);
    t.SetPosition(p);
    if (eng::Reached(p, destino)) {
        bolaMueve = false;
        TiraBola();
    }
}

void SacaBola::OnTriggerEnter(eng::Collider& other) {
    // Only the first ball is caught: later ones reported in the same step find the trigger off.
    auto* trigger = Trigger();
    if (!trigger || !trigger->enabled() || other.object().tag() != "bola") return;
    trigger->SetEnabled(false);
    eng::Object& ball = other.object();
    if (auto* s = ball.Get<eng::AudioSource>()) s->SetVolume(0.3f);
    bola = ball.Get<eng::Rigidbody>();
    if (bola) {
        bola->SetKinematic(true);
        bola->SetVelocity(eng::Vec3::Zero());
    }
    ball.Detach();
    bolaMueve = bola != nullptr;
}

eng::BoxCollider* SacaBola::Trigger() const {
    return object().Get<eng::BoxCollider>();
}

void SacaBola::TiraBola() {
    if (bola) bola->SetKinematic(false);
}

void SacaBola::Register(reg::Registry& r) {
    r.Class<SacaBola>("SacaBola")
        .OptionalRef("bola", &SacaBola::bola, "set by play: the ball being carried")
        .Op("TiraBola", &SacaBola::TiraBola)
        .Field("bolaMueve", &SacaBola::bolaMueve);
}
