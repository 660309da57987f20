/*
 * Ends a draw at the nozzle: the first ball through the enabled trigger plays the sound, enables
 * the bowl's collider, notifies Cuenco if it is set and has Bombo close the lid.
 */
#include "draw/ToberaBola.h"

#include "draw/Bombo.h"
#include "draw/CamaraMove.h"
#include "draw/Cuenco.h"
#include "draw/EffectSound.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Object.h"
#include "state/Keys.h"
#include "state/Registry.h"

void ToberaBola::OnTriggerEnter(eng::Collider& other) {
    // A ball that falls in while the nozzle is off is not a draw.
    auto* trigger = object().Get<eng::BoxCollider>();
    if (!trigger || !trigger->enabled() || other.object().tag() != "bola") return;
    fx::Play(*this, audMi);
    // Switched off before the calls below, so a second ball reported in the same step stops at the
    // enabled() test.
    trigger->SetEnabled(false);
    cuenco->SetEnabled(true);
    if (scrCuenco) scrCuenco->BolaATablero();
    scrBombo->CierraToberaTapa();
    // Only 0 becomes 1; later balls leave the stored value alone.
    if (keys::GetInt(store(), keys::GuardarPartida) == 0) keys::SetInt(store(), keys::GuardarPartida, 1);
}

void ToberaBola::Register(reg::Registry& r) {
    r.Class<ToberaBola>("ToberaBola")
        .Ref("scrBombo", &ToberaBola::scrBombo)
        .OptionalRef("scrCuenco", &ToberaBola::scrCuenco)
        .Ref("cuenco", &ToberaBola::cuenco)
        .Ref("audMi", &ToberaBola::audMi)
        .OptionalRef("scrCamaraMove", &ToberaBola::scrCamaraMove);
}
