#pragma once
#include <optional>
#include <string>

#include "game/Partida.h"
#include "platform/scene/Component.h"

namespace reg {
class Registry;
}
namespace eng {
class Image;
class Object;
class Text;
}  // namespace eng
class AudioBolas;
class CuentaVueltas;
class TextoCartas;

// A drawn ball's call, shown large on the main screen from the call until the next draw begins,
// with the words said as a caption: for players who hear badly, or across a table. A setting, on
// by default.
class CantoGrande : public eng::Behaviour<CantoGrande> {
public:
    juego::Partida* partida = nullptr;  // the game whose drawn balls it calls big
    // The stored setting: a new store reads 0, so off has a value of its own.
    static constexpr int kEncendido = 1;
    static constexpr int kApagado = 2;
    // The call ends this long after its last clip; a call with nothing spoken lasts kSinVoz.
    static constexpr double kMas = 1.0;
    static constexpr double kSinVoz = 3.0;

    AudioBolas* scrAudioBolas = nullptr;
    TextoCartas* scrTextoCartas = nullptr;      // the card captions; none in a scene without cards
    CuentaVueltas* scrCuentaVueltas = nullptr;  // starts the draws: the next one takes the call down
    eng::Object* panelCanto = nullptr;          // shown while a call is
    eng::Text* texCanto = nullptr;              // "B 12"
    eng::Text* texPalabras = nullptr;           // "doce"
    eng::Image* imgBtnCanto = nullptr;          // the settings button: green on, red off

    int cantoOn = 0;  // 1 while stored "SaveCantoGrande" is kEncendido
    bool mostrando = false;
    double desde = -1, hasta = -1;  // game time of the call shown, and of its last words
    int contadas = 0;               // balls drawn in this game as last told
    int tiradas = 0;                // draws begun when the call was shown

    ~CantoGrande() override;
    void Start() override;
    void Update() override;
    // The settings button.
    void BtnCantoGrande();

    static void Register(reg::Registry& r);

private:
    void Oir(const juego::Evento& e);
    void Mostrar(const juego::Bola& bola);
    void Ocultar();

    juego::Suscripcion diario_;
    // Told during the draw's physics step, shown at the next frame, as the caller has queued it.
    std::optional<juego::Bola> pendiente_;
    bool ocultar_ = false;
    void ColorBoton();
};
