#include "caller/AudioBolas.h"

#include "ballset/PanelBolas.h"
#include "looks/TextoCartas.h"
#include "state/Registry.h"

AudioBolas::~AudioBolas() {
    if (instancia == this) instancia = nullptr;
}

void AudioBolas::Start() {
    instancia = this;
}

void AudioBolas::RemapRefs(const eng::RefMap& m) {
    m(scrPanelBolas);
    m(scrTextoCartas);
}

void AudioBolas::BtnLetras() {}
void AudioBolas::CargarAudio(std::string) {}
void AudioBolas::CargarAudioDeBtnXdos() {}
void AudioBolas::DesactibarBtnLetras() {}
void AudioBolas::GuardarLetrasBolas() {}
float AudioBolas::RepetirAudio(std::string) {
    return 0;
}
eng::Routine AudioBolas::RepiteAudio() {
    co_return;
}
void AudioBolas::SelecIdioma(int) {}

void AudioBolas::Register(reg::Registry& r) {
    r.Class<AudioBolas>("AudioBolas")
        .Op("BtnLetras", &AudioBolas::BtnLetras)
        .Op("CargarAudio", &AudioBolas::CargarAudio)
        .Op("CargarAudioDeBtnXdos", &AudioBolas::CargarAudioDeBtnXdos)
        .Op("DesactibarBtnLetras", &AudioBolas::DesactibarBtnLetras)
        .Op("GuardarLetrasBolas", &AudioBolas::GuardarLetrasBolas)
        .Op("RepiteAudio", &AudioBolas::RepiteAudio)
        .Op("SelecIdioma", &AudioBolas::SelecIdioma);
}
