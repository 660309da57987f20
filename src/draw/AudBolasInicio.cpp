/*
 * Turns a collision with an object tagged audBolaIni into one playback of this object's own audio
 * source, ignoring contacts with anything else.
 */
#include "draw/AudBolasInicio.h"

#include "draw/EffectSound.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Object.h"
#include "state/Registry.h"

void AudBolasInicio::OnCollisionEnter(const eng::Collision& c) {
    if (!c.object || c.object->tag() != "audBolaIni") return;
    fx::Play(*this, object().Get<eng::AudioSource>());
}

void AudBolasInicio::Register(reg::Registry& r) {
    r.Class<AudBolasInicio>("AudBolasInicio");
}
