#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "caller/AudioBolas.h"
#include "draw/Cuenco.h"
#include "platform/scene/Component.h"

namespace reg {
class Registry;
}
namespace eng {
class Animator;
class Button;
class Image;
class Object;
class Text;
struct Sprite;
}  // namespace eng

class TextoCartas;

// The caller panel: calls every drawn number again, in ascending order, in a flag's language.
class CantaNumeros : public eng::Behaviour<CantaNumeros>, public Cuenco::Oyente {
public:
    // The scene's one of each, set from the registry's declaration.
    AudioBolas* scrAudioBolas = nullptr;
    TextoCartas* scrTextoCartas = nullptr;
    // The frames of the board's pictures, ball n's at n - 1: each lights as its ball is called.
    std::vector<eng::Object*> imgFTablero;

    std::vector<int> numTablero;
    int idiGuarda = 0;
    bool btnsOff = true;  // no run: the flags are accepted
    bool stopOn = false;
    int tipoBola = -1;
    bool texRecuperaOn = true;
    std::string texUltimaCarta;

    eng::Text* texNombreCarta = nullptr;
    eng::Object* btnStop = nullptr;
    eng::Button* btnAudRepetir = nullptr;
    eng::Animator* btnCanta = nullptr;  // "cantaNumero": the panel is calling
    std::array<std::shared_ptr<eng::Sprite>, idiomas::kIdiomas> imgBanderas{};
    eng::Image* imgBanSelec = nullptr;
    eng::Image* panelOn = nullptr;
    eng::Animator* aniFoto = nullptr;  // the highlight of the slot being called

    void BtnIdiomaCanta(int idioma);
    void RecojeNumeros();
    eng::Routine CargaElAudio();
    void BtnStop();
    void RecuperaTexto();
    // A card flying to the board: its caption is kept for the caller panel's run.
    void EnVuelo(const juego::Bola& bola) override;
    void RecuperraPartida(int idioma);

    static void Register(reg::Registry& r);

private:
    eng::Routine RetardoTexto();
    void Bandera(int idioma);
    void Terminar();

    eng::TaskId carga_ = 0;
};
