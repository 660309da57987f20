/*
 * Returns a ball to the target point whether it entered a trigger or hit a collider, since both
 * events end in the same method. While fewer balls are poured than the set holds, each return is
 * also reported to the panel.
 */
#include "draw/RecuperaBola.h"

#include "game/Partida.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "state/Registry.h"

void RecuperaBola::OnTriggerEnter(eng::Collider& other) {
    PonerEnSuSitio(other.object());
}

void RecuperaBola::OnCollisionEnter(const eng::Collision& c) {
    if (c.object) PonerEnSuSitio(*c.object);
}

void RecuperaBola::PonerEnSuSitio(eng::Object& bola) {
    if (bola.tag() != "bola") return;
    auto* body = bola.Get<eng::Rigidbody>();
    if (body) body->SetKinematic(true);
    bola.transform().SetPosition(target->position());
    if (body) {
        // Without this the ball would leave the target with the speed it strayed at.
        body->SetVelocity(eng::Vec3::Zero());
        body->SetKinematic(false);
    }
    if (partida->vertidas() < partida->bolas()) scrPanelBolas->CuentaLasBolasDeTuboOf();
}

void RecuperaBola::Register(reg::Registry& r) {
    r.Class<RecuperaBola>("RecuperaBola")
        .Modelo("partida", &RecuperaBola::partida)
        .Ref("target", &RecuperaBola::target)
        .Unica("scrPanelBolas", &RecuperaBola::scrPanelBolas);
}
