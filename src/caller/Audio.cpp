#include "caller/Audio.h"

#include "state/Keys.h"
#include "state/Registry.h"

void Audio::Start() {
    Inicio();
}

void Audio::Inicio() {
    if (keys::GetInt(store(), keys::InicioAudio) != 0) return;
    keys::SetInt(store(), keys::InicioAudio, 1);
    keys::SetFloat(store(), keys::saveAudio, 1.0f);
    keys::SetFloat(store(), keys::saveAudioFx, 1.0f);
}

void Audio::Register(reg::Registry& r) {
    r.Class<Audio>("Audio").Op("Inicio", &Audio::Inicio);
}
