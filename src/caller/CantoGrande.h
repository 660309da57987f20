#pragma once
#include <string>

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
class TextoCartas;

// A drawn ball's call, shown large on the main screen while it is said and a little beyond, with
// the words said as a caption: for players who hear badly. A setting, off by default.
class CantoGrande : public eng::Behaviour<CantoGrande> {
public:
    // Shown this long after the call's last clip ends; a call with nothing spoken shows kSinVoz.
    static constexpr double kMas = 1.0;
    static constexpr double kSinVoz = 3.0;
    static constexpr double kEntreLetraYNumero = 1.0;  // as the caller waits

    AudioBolas* scrAudioBolas = nullptr;
    TextoCartas* scrTextoCartas = nullptr;  // the card captions; none in a scene without cards
    eng::Object* panelCanto = nullptr;      // shown while a call is
    eng::Text* texCanto = nullptr;          // "B 12"
    eng::Text* texPalabras = nullptr;       // "doce"
    eng::Image* imgBtnCanto = nullptr;      // the settings button: green on, red off

    int cantoOn = 0;  // stored "SaveCantoGrande"
    bool mostrando = false;
    double desde = -1, hasta = -1;  // game time of the call shown, and its end
    int contadas = 0;               // balls counted when last looked

    void Start() override;
    void Update() override;
    // The settings button.
    void BtnCantoGrande();

    static void Register(reg::Registry& r);

private:
    void Mostrar(int numero, const std::string& nombre);
    void Ocultar();
    void ColorBoton();
};
