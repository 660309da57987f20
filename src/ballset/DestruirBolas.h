#pragma once
#include <cassert>
#include <string>

#include "platform/scene/Component.h"

namespace reg {
class Registry;
}
namespace eng {
class Animator;
class Image;
class Text;
}  // namespace eng

class PanelBolas;

namespace juego {
class Partida;
}

class AudioBolas;
class CanvasUI;
class Tablero;
class UltimasDiezBolas;

// The range keypad and the removal of balls outside the chosen set.
class DestruirBolas : public eng::Behaviour<DestruirBolas> {
public:
    // The scene's one of each, set from the registry's declaration.
    AudioBolas* scrAudioBolas = nullptr;
    CanvasUI* scrCanvasUI = nullptr;
    Tablero* scrTablero = nullptr;
    UltimasDiezBolas* scrUltimasDiezBolas = nullptr;
    juego::Partida* partida = nullptr;  // the game whose type allows a cut
    static inline DestruirBolas* instancia = nullptr;
    // The one published, where the game reaches it so; asking before it is there is a mistake.
    static DestruirBolas& Instancia() {
        assert(instancia && "the component is not in the scene");
        return *instancia;
    }

    PanelBolas* scrPanelBolas = nullptr;
    eng::Text* texDesde = nullptr;
    eng::Text* texHasta = nullptr;
    // Says, after the first of the two presses, what the next one does; empty otherwise.
    eng::Text* texOtraVez = nullptr;
    eng::Animator* aniTeclado = nullptr;
    eng::Image* btnIntro = nullptr;  // its object carries the refusal sound
    bool btnIntroOk = false;
    bool desHasOn = true;  // digits go into the lower field
    int bolas = 0;  // the cut count: balls the set keeps, by position, when the filling starts; 0 keeps all
    int minBolas = 0;
    int maxBolas = 100;

    ~DestruirBolas() override;
    void Start() override;

    void SacarTeclado();
    void Teclado(std::string numero);
    void Desde();
    void Hasta();
    void Atras();
    void OcultarTecladoNoIntro();
    void BtnSelecBolas(int numero);
    void DestruirBolasNoSelec();
    void DestruirBolasDeTeclado();
    eng::Routine RetardoDestruir();
    void TecladoDesde(std::string numero);
    void TecladoHasta(std::string numero);
    void CompruebaValor(int valor);

    // The balls in the range [desde, hasta]: ball 0 does not exist; never below 0.
    static int Cuenta(int desde, int hasta);

    static void Register(reg::Registry& r);

private:
    // The balls past the cut leave the tubes' view at once, so the player sees the set the
    // filling will pour; all come back when the cut is lifted.
    void MostrarCorte();
    void MostrarCuenta();  // the count of the range the two fields show
    void Entrar();
    void Digito(eng::Text& campo, const std::string& numero);
    void Intro(bool ok);
    eng::Text& Campo() const { return desHasOn ? *texDesde : *texHasta; }

    // The balls the last enter laid out: the range's count on a numbered set, fewer on a set that
    // has not every number (the 27 letters).
    int puestas_ = 0;
};
