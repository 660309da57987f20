#pragma once
#include <cassert>
#include "platform/scene/Component.h"

namespace reg {
class Registry;
}
namespace eng {
class Animator;
class AudioSource;
class Object;
class Text;
class Transform;
}  // namespace eng

class PanelBolas;

namespace juego {
class Partida;
}

// The letter panel: which of the 27 letter balls play.
class TodosBtnPanelLetras : public eng::Behaviour<TodosBtnPanelLetras> {
public:
    juego::Partida* partida = nullptr;  // the game whose type opens the panel
    static constexpr int kLetras = 27;
    static inline TodosBtnPanelLetras* instancia = nullptr;
    // The one published, where the game reaches it so; asking before it is there is a mistake.
    static TodosBtnPanelLetras& Instancia() {
        assert(instancia && "the component is not in the scene");
        return *instancia;
    }

    eng::Transform* traMi = nullptr;  // its children are the letter buttons
    eng::Animator* btnAbc = nullptr;
    eng::AudioSource* audError = nullptr;
    PanelBolas* scrPanelBolas = nullptr;
    eng::Text* texNumBolas = nullptr;
    int nuBtnActivo = 0;

    ~TodosBtnPanelLetras() override;
    void Start() override;

    eng::Routine RetardoReinicioTablero();
    void InicioTableroABC();
    void BtnAjusteAbc();
    void TodasOn();
    void TodasOf();
    void DestruirBolasABC();
    // The numbered balls are chosen: the panel closes whatever it holds; the letters stay stored.
    void CerrarPanel();

    // The "ImgOff" image of letter button i, which is shown while the letter is off.
    eng::Object* ImgOff(int i) const;
    // The count both panels show.
    void MostrarCuenta();

    static void Register(reg::Registry& r);

private:
    bool Apagada(int i) const;
    // Every letter switched on gets its "ImgOff" hidden and is counted.
    int ContarEncendidas();
    void Todas(bool on);
};
