#pragma once
#include "platform/scene/Component.h"

namespace reg {
class Registry;
}
namespace eng {
class Canvas;
}

class Bombo;
class Cuenco;
class PanelBolas;
class Speed;

// The camera: flies between its five viewpoints, one move at a time, and starts the next step
// of the game on arrival.
class CamaraMove : public eng::Behaviour<CamaraMove> {
public:
    Bombo* scrBombo = nullptr;
    Cuenco* scrCuenco = nullptr;
    PanelBolas* scrPanelBolas = nullptr;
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

    int vueltasAlMenu_ = 0;  // trips to the menu so far: a restart ends the draw it interrupts
};
