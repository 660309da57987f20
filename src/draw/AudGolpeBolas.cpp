/*
 * Sorts collisions by the other object's tag into three sound behaviours. Contacts with audBola
 * pass a gate of two flags: audOn closes at each click and a timed routine reopens it, while
 * audOff drops at the first bombo contact and only Start raises it again here. Contacts with
 * audBolaIni bypass both flags.
 */
#include "draw/AudGolpeBolas.h"

#include "draw/EffectSound.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "state/Registry.h"

void AudGolpeBolas::Start() {
    audOn = false;
    audOff = true;
    StartRoutine(RetardoAudOn(static_cast<float>(kSilencioInicial)));
}

bool AudGolpeBolas::Listo() const {
    return fx::ListenerOn(*this) && audOn && audOff;
}

void AudGolpeBolas::OnCollisionEnter(const eng::Collision& c) {
    if (!c.object) return;
    const std::string& tag = c.object->tag();
    if (tag == "audBola") {
        if (Listo()) Audio();
    } else if (tag == "bombo") {
        if (audOff) DestruirAud();
    } else if (tag == "audBolaIni") {
        // Landing in the intro bowl: every touch sounds, at the source's own volume.
        if (eng::AudioSource* fuente = object().Get<eng::AudioSource>()) fuente->Play();
    }
}

void AudGolpeBolas::Audio() {
    eng::AudioSource* fuente = object().Get<eng::AudioSource>();
    if (!fuente || !Listo()) return;
    audOn = false;
    fx::Play(*this, fuente);
    StartRoutine(RetardoAudOn(static_cast<float>(kPausaClic)));
}

void AudGolpeBolas::DestruirAud() {
    eng::AudioSource* fuente = object().Get<eng::AudioSource>();
    if (!fuente) return;
    // This may stay silent, when the listener is off or the pause is still running, and the
    // removal goes ahead regardless.
    Audio();
    // Cleared only after Audio(), whose Listo() check needs it still true. From here on a pending
    // RetardoAudOn can reopen audOn without letting a click through.
    audOff = false;
    // A clip of 0.2 s is removed 0.5 s after the contact.
    StartRoutine(RetardoQuitarAudio(static_cast<float>(fuente->clipLength() + kMargenRetiro)));
}

eng::Routine AudGolpeBolas::RetardoAudOn(float segundos) {
    co_await eng::Wait(segundos);
    audOn = true;
}

eng::Routine AudGolpeBolas::RetardoQuitarAudio(float segundos) {
    co_await eng::Wait(segundos);
    if (eng::AudioSource* fuente = object().Get<eng::AudioSource>()) scene().Destroy(*fuente);
}

void AudGolpeBolas::Register(reg::Registry& r) {
    r.Class<AudGolpeBolas>("AudGolpeBolas")
        .Op("Audio", &AudGolpeBolas::Audio)
        .Op("DestruirAud", &AudGolpeBolas::DestruirAud)
        .Op("RetardoAudOn", &AudGolpeBolas::RetardoAudOn)
        .Op("RetardoQuitarAudio", &AudGolpeBolas::RetardoQuitarAudio)
        .Field("audOn", &AudGolpeBolas::audOn)
        .Field("audOff", &AudGolpeBolas::audOff);
}
