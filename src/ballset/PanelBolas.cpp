#include "ballset/PanelBolas.h"

#include "ballset/TodosBtnPanelLetras.h"
#include "draw/Bombo.h"
#include "draw/CamaraMove.h"
#include "platform/ui/Button.h"
#include "state/Registry.h"

void PanelBolas::RemapRefs(const eng::RefMap& m) {
    m(scrBombo);
    m(scrCamaraMove);
    m(scrBtnPaLe);
    m(texTotalBolas);
    m(btnRepiteUp);
}

void PanelBolas::BolasABC() {}
void PanelBolas::ComenzarDeTeclado(int) {}
void PanelBolas::CuentaLasBolasDeTuboOf() {}
void PanelBolas::Ninguna() {}
void PanelBolas::RecuperarPartida() {}
void PanelBolas::Reiniciar() {}
eng::Routine PanelBolas::SacarBolas() {
    co_return;
}

void PanelBolas::Register(reg::Registry& r) {
    r.Class<PanelBolas>("PanelBolas")
        .Op("BolasABC", &PanelBolas::BolasABC)
        .Op("ComenzarDeTeclado", &PanelBolas::ComenzarDeTeclado)
        .Op("CuentaLasBolasDeTuboOf", &PanelBolas::CuentaLasBolasDeTuboOf)
        .Op("Ninguna", &PanelBolas::Ninguna)
        .Op("RecuperarPartida", &PanelBolas::RecuperarPartida)
        .Op("Reiniciar", &PanelBolas::Reiniciar)
        .Op("SacarBolas", &PanelBolas::SacarBolas)
        .Field("numeroBolas", &PanelBolas::numeroBolas)
        .Field("numeroBolasSalen", &PanelBolas::numeroBolasSalen)
        .Field("repetirOn", &PanelBolas::repetirOn)
        .Field("toqueTubo", &PanelBolas::toqueTubo)
        .Field("texTotalBolas", [](const PanelBolas& c) -> reg::Value {
            return c.texTotalBolas ? c.texTotalBolas->text : std::string();
        });
}
