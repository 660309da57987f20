/*
 * Drives a menu through one animator flag and passes addresses to the platform's opener. The flag
 * is the only record of whether the menu is open: SacarMenu flips it, CerrarMenu clears it and the
 * registered field reads it, so there is no second copy to keep in step.
 */
#include "extras/Ayuda.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/system/Opener.h"
#include "platform/ui/Animator.h"
#include "state/Keys.h"
#include "state/Registry.h"

namespace {
constexpr const char* kAbierto = "ayuda";
}

void Ayuda::SacarMenu() {
    if (eng::Animator* ani = object().Get<eng::Animator>()) ani->SetBool(kAbierto, !ani->GetBool(kAbierto));
    // No check of the mute here: at an effects volume of 0.5 or less the click is silent.
    if (eng::AudioSource* click = object().Get<eng::AudioSource>()) {
        // A stored volume of 0.8 gives a click at about 0.3.
        click->SetVolume(keys::GetFloat(store(), keys::saveAudioFx) - kClickBajo);
        click->Play();
    }
}

void Ayuda::CerrarMenu() {
    eng::Animator* ani = object().Get<eng::Animator>();
    // Closing a menu that is already closed sets nothing, and closing makes no click.
    if (ani && ani->GetBool(kAbierto)) ani->SetBool(kAbierto, false);
}

void Ayuda::AbrirURL(std::string valor) {
    if (eng::Opener* opener = engine().Service<eng::Opener>()) opener->Open(valor);
}

void Ayuda::Register(reg::Registry& r) {
    r.Class<Ayuda>("Ayuda")
        .Op("SacarMenu", &Ayuda::SacarMenu)
        .Op("CerrarMenu", &Ayuda::CerrarMenu)
        .Op("AbrirURL", &Ayuda::AbrirURL)
        .Field("ayuda", [](const Ayuda& a) -> reg::Value {
            const eng::Animator* ani = a.object().Get<eng::Animator>();
            return ani && ani->GetBool(kAbierto);
        });
}
