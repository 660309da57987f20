#pragma once
#include <string>

#include "platform/scene/Component.h"

namespace reg {
class Registry;
}

class PanelBolas;
class TextoCartas;

// The number caller: language, clips, column letters and screen labels.
class AudioBolas : public eng::Behaviour<AudioBolas> {
public:
    static inline AudioBolas* instancia = nullptr;

    PanelBolas* scrPanelBolas = nullptr;
    TextoCartas* scrTextoCartas = nullptr;

    ~AudioBolas() override;
    void Start() override;
    void RemapRefs(const eng::RefMap& m) override;

    void BtnLetras();
    void CargarAudio(std::string valor);
    void CargarAudioDeBtnXdos();
    void DesactibarBtnLetras();
    void GuardarLetrasBolas();
    // The length in seconds of the clip it loads.
    float RepetirAudio(std::string valor);
    eng::Routine RepiteAudio();
    void SelecIdioma(int nombre);

    static void Register(reg::Registry& r);
};
