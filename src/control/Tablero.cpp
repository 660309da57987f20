#include "control/Tablero.h"

#include "ballset/PanelBolas.h"
#include "caller/CantaNumeros.h"
#include "state/Registry.h"

Tablero::~Tablero() {
    if (instancia == this) instancia = nullptr;
}

void Tablero::Awake() {
    instancia = this;
}

void Tablero::RemapRefs(const eng::RefMap& m) {
    m(scrCantaNumeros);
    m(scrPanelBolas);
}

void Tablero::ActivarLuces() {}
void Tablero::BorraPartida() {}
void Tablero::BtnRepetirPartida() {}
void Tablero::BuscarLaImagen(std::string) {}
void Tablero::DesactivarLuces(std::string) {}
void Tablero::GuardarPartida() {}
void Tablero::InstaBolas() {}
eng::Routine Tablero::RetardoCambiarMaterialColor() {
    co_return;
}

void Tablero::Register(reg::Registry& r) {
    r.Class<Tablero>("Tablero")
        .Op("ActivarLuces", &Tablero::ActivarLuces)
        .Op("BorraPartida", &Tablero::BorraPartida)
        .Op("BtnRepetirPartida", &Tablero::BtnRepetirPartida)
        .Op("BuscarLaImagen", &Tablero::BuscarLaImagen)
        .Op("DesactivarLuces", &Tablero::DesactivarLuces)
        .Op("GuardarPartida", &Tablero::GuardarPartida)
        .Op("InstaBolas", &Tablero::InstaBolas)
        .Op("RetardoCambiarMaterialColor", &Tablero::RetardoCambiarMaterialColor)
        .Field("tipoBola", &Tablero::tipoBola)
        .Field("texturaBolas", &Tablero::texturaBolas);
}
