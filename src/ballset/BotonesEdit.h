#pragma once
#include <array>
#include <cassert>
#include <vector>

#include "game/Partida.h"
#include "platform/scene/Component.h"

namespace reg {
class Registry;
}
namespace eng {
class Button;
class Image;
class Object;
class Text;
}  // namespace eng

class PanelBolas;

// The ball editor: single balls taken out of the chosen tubes.
class BotonesEdit : public eng::Behaviour<BotonesEdit> {
public:
    juego::Partida* partida = nullptr;  // the game whose type allows editing
    static constexpr int kPaneles = 10;
    static inline BotonesEdit* instancia = nullptr;
    // The one published, where the game reaches it so; asking before it is there is a mistake.
    static BotonesEdit& Instancia() {
        assert(instancia && "the component is not in the scene");
        return *instancia;
    }

    std::array<eng::Object*, kPaneles> panelBtnEdit{};  // each with "PanelBtn" (its circles) and "BtnExit"
    int nuBolasBorrar = 0;
    bool editarOn = true;
    bool repiteAbajo = false;
    bool repiteArriba = false;
    bool eliminarBolasOn = true;             // the take-out guard
    eng::Button* btnRepiteArriba = nullptr;  // its child "TexRepetir" is its caption
    PanelBolas* scrPanelBolas = nullptr;
    eng::Text* texNuBolas = nullptr;
    std::vector<int> numEditar;  // the balls taken out, in the order they were tapped

    ~BotonesEdit() override;
    void Awake() override;
    void Start() override;

    void BtnEditBola(int bola);
    void PanelEditSelect(int p);
    void BtnEdit(int pb);
    void Borrar(int b);
    void BorrarCirculos(int b);
    void SacarBolas();
    void BtnComenzarPartida();
    void BorrarDatosGuardados();
    void EliminarLasBolas();
    eng::Routine RetardoOnEliminarBolas();
    void RecuperaPartida();
    void BorradoTotal();
    void BtnNuevo();
    void DesActivarDeBtnPredefi();
    void ActivarDeBoton00();
    void PanelLimpio();
    void CerrarPaneles();
    void LimpiaDeBtn0();
    void ActualizarTexNuBolas();
    void BtnRepetirPartidaAbajo();
    void BtnRepetirPartidaArriba();
    void BorrarRepetir();
    void BorradoDeCirculosRepetirDeInicio();

    // The circle of ball `bola` (1 to 100), or nullptr.
    eng::Image* Circulo(int bola) const;

    static void Register(reg::Registry& r);

private:
    juego::Suscripcion diario_;
    void Ocultar(int p);      // the panel and its two children hidden
    void Contar(int cambio);  // the panel's count changed by `cambio`, and shown
    void BorrarGuardados();   // the stored list's positions and its length set to 0
    void Blancos(int p);      // every circle of panel p white
};
