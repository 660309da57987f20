#pragma once
#include "platform/scene/Component.h"

namespace reg {
class Registry;
}
namespace eng {
class Camera;
class Canvas;
}  // namespace eng

class Bombo;
class Cuenco;
class Speed;

// The camera: flies between its five viewpoints, one move at a time, and starts the next step
// of the game on arrival.
class CamaraMove : public eng::Behaviour<CamaraMove> {
public:
    // What an arrival starts in the ball-set panel above the drum: at the tubes the lids open (a
    // routine the camera runs), at the default view the set's count shows, at the menu a new round.
    struct Panel {
        virtual eng::Routine SacarBolas() = 0;
        virtual void ActualizarTexNuBolas() = 0;
        virtual void Reiniciar() = 0;

    protected:
        ~Panel() = default;
    };
    // And in the HUD: the start button back at the default view, the bowl's view before the bowl.
    struct Hud {
        virtual void ActivarBtnGoo() = 0;
        virtual void DesActivarCanvas() = 0;

    protected:
        ~Hud() = default;
    };

    Bombo* scrBombo = nullptr;
    Cuenco* scrCuenco = nullptr;
    Panel* scrPanelBolas = nullptr;
    Hud* scrCanvasUI = nullptr;
    Speed* scrSpeed = nullptr;
    eng::Canvas* canvasBanner = nullptr;
    eng::Transform* camara = nullptr;
    eng::Transform* targetDefault = nullptr;
    eng::Transform* targetDefaultRotar = nullptr;
    eng::Transform* targetMenu = nullptr;
    eng::Transform* targetBolaCae = nullptr;
    eng::Transform* targetBolaCuenco = nullptr;
    // Where the bowl close-up looks: the ball's resting place, so the ball is seen whole. Without
    // it the close-up looks the way it flew.
    eng::Transform* targetBolaCuencoMirar = nullptr;
    int mueveCamara = 0;
    // How the lens frames a view on a landscape screen narrower than 16:9 (eng::Camera's fit and
    // shift): the menu's crowded right-hand column wants the width kept and the picture left of
    // it, the game's default view only moved left, the close-ups nothing. Each move turns the
    // lens from one framing to the next as the camera flies.
    struct Encuadre {
        float fitAspect = 0;
        float narrowShift = 0;
    };
    eng::Camera* lente = nullptr;  // none: the lens is left alone
    Encuadre encuadreMenu, encuadreDefault, encuadreCerca;

    void Start() override;
    void Update() override;

    void CamaraBolaCae();
    void CamaraDefault();
    void CamaraCuenco();
    eng::Routine RetardoCamaraCuenco();
    void CamaraDefaultRegresa();
    void CamaraMenu();

    static void Register(reg::Registry& r);

private:
    void Llegada();
    void MostrarBanner(bool on);

    void Enfocar(const eng::Vec3& p, const eng::Vec3& objetivo);
    const Encuadre& Querido() const;

    int vueltasAlMenu_ = 0;  // trips to the menu so far: a restart ends the draw it interrupts
    // The framing a move starts from, and how far it had to fly.
    Encuadre desde_;
    float distancia_ = 0;
    int encuadrando_ = 0;  // the move desde_ belongs to
};
