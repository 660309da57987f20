#pragma once
#include "platform/scene/Component.h"

namespace reg {
class Registry;
}
namespace eng {
class Text;
}

class CamaraMove;
class PanelBolas;
class Bombo;
class Cuenco;
class CuentaVueltas;

// The main HUD: start button, automatic mode, ball count, end and restart of a game.
class CanvasUI : public eng::Behaviour<CanvasUI> {
public:
    static inline CanvasUI* instancia = nullptr;

    CamaraMove* scrCamaraMove = nullptr;
    PanelBolas* scrPanelBolas = nullptr;
    Bombo* scrBombo = nullptr;
    Cuenco* scrCuenco = nullptr;
    bool btnAutoOn = false;
    bool repeTeclado = false;
    CuentaVueltas* scrCuentaVueltas = nullptr;
    eng::Text* texBolasNombre = nullptr;
    int cuentaBolasFin = 0;
    int cuentaBolaLimite = 0;
    float speed = 1;

    ~CanvasUI() override;
    void Awake() override;
    void RemapRefs(const eng::RefMap& m) override;

    void ActivarBtnGoo();
    void BolasFinJuego(int valor);
    void BtnAutoOnOff();
    void BtnComienza();
    void DesActivarCanvas();
    void PosiAroLuz();
    void RecuperarPartida();
    void ReinicioJuego1();
    eng::Routine RetardoFinJuego();
    void SumaBolas();
    void TexNuBolasReinicio();
    void Velocidad();

    static void Register(reg::Registry& r);
};
