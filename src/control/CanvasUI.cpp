#include "control/CanvasUI.h"

#include "ballset/PanelBolas.h"
#include "draw/Bombo.h"
#include "draw/CamaraMove.h"
#include "draw/Cuenco.h"
#include "draw/CuentaVueltas.h"
#include "platform/ui/Graphic.h"
#include "state/Registry.h"

CanvasUI::~CanvasUI() {
    if (instancia == this) instancia = nullptr;
}

void CanvasUI::Awake() {
    instancia = this;
}

void CanvasUI::RemapRefs(const eng::RefMap& m) {
    m(scrCamaraMove);
    m(scrPanelBolas);
    m(scrBombo);
    m(scrCuenco);
    m(scrCuentaVueltas);
    m(texBolasNombre);
}

void CanvasUI::ActivarBtnGoo() {}
void CanvasUI::BolasFinJuego(int) {}
void CanvasUI::BtnAutoOnOff() {}
void CanvasUI::BtnComienza() {}
void CanvasUI::DesActivarCanvas() {}
void CanvasUI::PosiAroLuz() {}
void CanvasUI::RecuperarPartida() {}
void CanvasUI::ReinicioJuego1() {}
eng::Routine CanvasUI::RetardoFinJuego() {
    co_return;
}
void CanvasUI::SumaBolas() {}
void CanvasUI::TexNuBolasReinicio() {}
void CanvasUI::Velocidad() {}

void CanvasUI::Register(reg::Registry& r) {
    r.Class<CanvasUI>("CanvasUI")
        .Op("ActivarBtnGoo", &CanvasUI::ActivarBtnGoo)
        .Op("BolasFinJuego", &CanvasUI::BolasFinJuego)
        .Op("BtnAutoOnOff", &CanvasUI::BtnAutoOnOff)
        .Op("BtnComienza", &CanvasUI::BtnComienza)
        .Op("DesActivarCanvas", &CanvasUI::DesActivarCanvas)
        .Op("PosiAroLuz", &CanvasUI::PosiAroLuz)
        .Op("RecuperarPartida", &CanvasUI::RecuperarPartida)
        .Op("ReinicioJuego1", &CanvasUI::ReinicioJuego1)
        .Op("RetardoFinJuego", &CanvasUI::RetardoFinJuego)
        .Op("SumaBolas", &CanvasUI::SumaBolas)
        .Op("TexNuBolasReinicio", &CanvasUI::TexNuBolasReinicio)
        .Op("Velocidad", &CanvasUI::Velocidad)
        .Field("btnAutoOn", &CanvasUI::btnAutoOn)
        .Field("repeTeclado", &CanvasUI::repeTeclado)
        .Field("cuentaBolasFin", &CanvasUI::cuentaBolasFin)
        .Field("cuentaBolaLimite", &CanvasUI::cuentaBolaLimite)
        .Field("speed", &CanvasUI::speed)
        .Field("texBolasNombre", [](const CanvasUI& c) -> reg::Value {
            return c.texBolasNombre ? c.texBolasNombre->text : std::string();
        });
}
