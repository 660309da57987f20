#pragma once
#include "platform/scene/Component.h"

namespace reg {
class Registry;
}
namespace eng {
class Image;
class Object;
}  // namespace eng

class AudioBolas;

// The sound settings: voice and effect volumes, mute, once or twice. Not the engine's eng::Audio.
class Audio : public eng::Behaviour<Audio> {
public:
    static constexpr float kPaso = 0.2f;  // volume per second while a plus or minus is held

    // The scene's one of each, set from the registry's declaration.
    AudioBolas* scrAudioBolas = nullptr;
    float audVolumen = 1;
    float audVolumenFx = 1;
    eng::Image* imgAudio = nullptr;  // the volume bars: their fill is the volume
    eng::Image* imgAudioFx = nullptr;
    eng::Image* imgAudioOn = nullptr;  // the sound switch
    eng::Image* imgFondo = nullptr;
    eng::Object* imgX1 = nullptr;
    eng::Object* imgX2 = nullptr;
    bool audMas = false;
    bool audMenos = false;
    bool audfxMas = false;
    bool audFxMenos = false;

    void Start() override;
    void Update() override;

    void Inicio();
    void AudioMas();
    void AudioMenos();
    void AudioFxMas();
    void AudioFxMenos();
    void GuardarAudio();
    void GuardarFx();
    void AudioOnOff();
    void AudioXdos();
    void AudioBotonesUI();

    static void Register(reg::Registry& r);

private:
    float Global() const;
    void SetGlobal(float v);
    void Encendido(bool on);
    void Marcas(int xdos);
};
