/*
 * Turns presses on the sound controls into a voice volume, an effect volume, a mute and the
 * once-or-twice setting. A plus or minus raises a flag that Update serves on each frame until
 * GuardarAudio or GuardarFx drops it and stores the result, so a press needs its release. The two
 * volumes live in this component and in the store, while the mute is read from the engine's
 * listener volume and is not stored here.
 */
#include "caller/Audio.h"

#include <algorithm>

#include "caller/AudioBolas.h"
#include "draw/EffectSound.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Time.h"
#include "platform/ui/Graphic.h"
#include "state/Keys.h"
#include "state/Registry.h"

namespace {

constexpr eng::Color kFondoOn{0, 0, 0, 0.65f};
constexpr eng::Color kFondoOff{1, 0, 0, 0.65f};

void Llenar(eng::Image* img, float v) {
    if (img) img->SetFillAmount(v);
}
// Without a bar the value is limited here instead, so a stored 1.4 becomes 1 either way.
float Lleno(const eng::Image* img, float v) {
    return img ? img->fillAmount() : std::clamp(v, 0.0f, 1.0f);
}
void Mostrar(eng::Object* o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

void Audio::Start() {
    audMas = audMenos = audfxMas = audFxMenos = false;
    Inicio();
}

// With no audio service the sound counts as on, at full volume.
float Audio::Global() const {
    const eng::Audio* audio = engine().Service<eng::Audio>();
    return audio ? audio->listenerVolume() : 1.0f;
}

void Audio::SetGlobal(float v) {
    if (eng::Audio* audio = engine().Service<eng::Audio>()) audio->SetListenerVolume(v);
}

// The switch green and the background dark while sound is on; red both while muted.
void Audio::Encendido(bool on) {
    if (imgAudioOn) imgAudioOn->color = on ? eng::Color::Green() : eng::Color::Red();
    if (imgFondo) imgFondo->color = on ? kFondoOn : kFondoOff;
}

// The stored 1 means said once and shows imgX1; 0 means said twice and shows imgX2. Another value
// leaves both marks as they are.
void Audio::Marcas(int xdos) {
    if (xdos != 0 && xdos != 1) return;
    Mostrar(imgX1, xdos == 1);
    Mostrar(imgX2, xdos == 0);
}

void Audio::Inicio() {
    eng::Store& s = store();
    // The flag tells a first run from a volume the player has turned down to 0, which later runs
    // must keep.
    if (keys::GetInt(s, keys::InicioAudio) == 0) {
        keys::SetInt(s, keys::InicioAudio, 1);
        keys::SetFloat(s, keys::saveAudio, 1.0f);
        keys::SetFloat(s, keys::saveAudioFx, 1.0f);
    }
    // The bars limit a stored value to 0..1, and the volumes are read back from them.
    const float voz = keys::GetFloat(s, keys::saveAudio);
    Llenar(imgAudio, voz);
    audVolumen = Lleno(imgAudio, voz);
    const float efectos = keys::GetFloat(s, keys::saveAudioFx);
    Llenar(imgAudioFx, efectos);
    audVolumenFx = Lleno(imgAudioFx, efectos);
    Encendido(Global() > 0);
    Marcas(keys::GetInt(s, keys::SaveAusXdos));
}

// Plus and minus of one volume are separate flags: while both are up, the two steps of a frame
// cancel out, except at the ends of the range.
void Audio::Update() {
    if (audMas) AudioMas();
    if (audMenos) AudioMenos();
    if (audfxMas) AudioFxMas();
    if (audFxMenos) AudioFxMenos();
}

void Audio::AudioMas() {
    // The call that starts the hold already makes one step, and raising the flag again from Update
    // changes nothing. At 0.2 a second, a bar at 0.5 is full after 2.5 seconds, whatever the frame
    // rate.
    audMas = true;
    audVolumen = std::min(audVolumen + kPaso * time().deltaTime, 1.0f);
    Llenar(imgAudio, audVolumen);
    Encendido(true);
}

void Audio::AudioMenos() {
    audMenos = true;
    audVolumen -= kPaso * time().deltaTime;
    if (audVolumen <= 0) audVolumen = 0;
    if (imgAudioOn) imgAudioOn->color = eng::Color::Green();
    Llenar(imgAudio, audVolumen);
}

void Audio::AudioFxMas() {
    audfxMas = true;
    audVolumenFx = std::min(audVolumenFx + kPaso * time().deltaTime, 1.0f);
    Llenar(imgAudioFx, audVolumenFx);
}

void Audio::AudioFxMenos() {
    audFxMenos = true;
    audVolumenFx -= kPaso * time().deltaTime;
    if (audVolumenFx <= 0) audVolumenFx = 0;
    Llenar(imgAudioFx, audVolumenFx);
}

// Either release ends both directions. The volume reaches the store only here, so the voice, which
// reads it from there, keeps the old one during the hold.
void Audio::GuardarAudio() {
    audMas = audMenos = false;
    keys::SetFloat(store(), keys::saveAudio, audVolumen);
}

void Audio::GuardarFx() {
    audfxMas = audFxMenos = false;
    keys::SetFloat(store(), keys::saveAudioFx, audVolumenFx);
}

// Muting empties the bars but leaves audVolumen and audVolumenFx alone; they are what the next
// press puts back.
void Audio::AudioOnOff() {
    if (Global() > 0) {
        SetGlobal(0);
        Encendido(false);
        Llenar(imgAudio, 0);
        Llenar(imgAudioFx, 0);
    } else {
        SetGlobal(audVolumen);
        Encendido(true);
        Llenar(imgAudio, audVolumen);
        Llenar(imgAudioFx, audVolumenFx);
    }
}

void Audio::AudioXdos() {
    if (Global() <= 0 || keys::GetTipo(store()) == keys::Tipo::Cartas) return;
    const int xdos = keys::GetInt(store(), keys::SaveAusXdos);
    if (xdos == 0 || xdos == 1) {
        keys::SetInt(store(), keys::SaveAusXdos, 1 - xdos);
        Marcas(1 - xdos);
    }
    // Must follow the write above: the call reads SaveAusXdos again to decide whether the sample
    // is said once or twice.
    scrAudioBolas->CargarAudioDeBtnXdos();
}

void Audio::AudioBotonesUI() {
    fx::Play(*this, object().Get<eng::AudioSource>());
}

void Audio::Register(reg::Registry& r) {
    r.Class<Audio>("Audio")
        .Unica("scrAudioBolas", &Audio::scrAudioBolas)
        .Ref("imgAudio", &Audio::imgAudio)
        .Ref("imgAudioFx", &Audio::imgAudioFx)
        .Ref("imgAudioOn", &Audio::imgAudioOn)
        .Ref("imgFondo", &Audio::imgFondo)
        .Ref("imgX1", &Audio::imgX1)
        .Ref("imgX2", &Audio::imgX2)
        .Op("Inicio", &Audio::Inicio)
        .Op("AudioMas", &Audio::AudioMas)
        .Op("AudioMenos", &Audio::AudioMenos)
        .Op("AudioFxMas", &Audio::AudioFxMas)
        .Op("AudioFxMenos", &Audio::AudioFxMenos)
        .Op("GuardarAudio", &Audio::GuardarAudio)
        .Op("GuardarFx", &Audio::GuardarFx)
        .Op("AudioOnOff", &Audio::AudioOnOff)
        .Op("AudioXdos", &Audio::AudioXdos)
        .Op("AudioBotonesUI", &Audio::AudioBotonesUI)
        .Field("audVolumen", &Audio::audVolumen)
        .Field("audVolumenFx", &Audio::audVolumenFx)
        .Field("audMas", &Audio::audMas)
        .Field("volumenGlobal", [](const Audio& a) -> reg::Value { return a.Global(); });
}
