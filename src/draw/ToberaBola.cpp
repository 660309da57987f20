/*
 * Takes the first ball through the open nozzle as the draw: it plays the sound, switches the
 * bowl's collider on, hands over to the bowl's script when the scene has one, closes the drum's
 * hatch and tells the game it has begun.
 */
#include "draw/ToberaBola.h"

#include "draw/Bombo.h"
#include "draw/CamaraMove.h"
#include "draw/Cuenco.h"
#include "draw/EffectSound.h"
#include "game/Partida.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Object.h"
#include "state/Registry.h"

void ToberaBola::OnTriggerEnter(eng::Collider& other) {
    // A ball that falls in while the nozzle is off is not a draw.
    auto* trigger = object().Get<eng::BoxCollider>();
    if (!trigger || !trigger->enabled() || other.object().tag() != "bola") return;
    fx::Play(*this, audMi);
    // The trigger is also the latch: once off, a second ball is turned away by the test above
    // until other code enables it again.
    trigger->SetEnabled(false);
    cuenco->SetEnabled(true);
    if (scrCuenco) scrCuenco->BolaATablero();
    scrBombo->CierraToberaTapa();
    partida->Empezada();
}

void ToberaBola::Register(reg::Registry& r) {
    r.Class<ToberaBola>("ToberaBola")
        .Modelo("partida", &ToberaBola::partida)
        .Unica("scrBombo", &ToberaBola::scrBombo)
        .Unica("scrCuenco", &ToberaBola::scrCuenco, "a draw scene may run without the bowl")
        .Ref("cuenco", &ToberaBola::cuenco)
        .Ref("audMi", &ToberaBola::audMi)
        .Unica("scrCamaraMove", &ToberaBola::scrCamaraMove, "a draw scene may run without the camera");
}
