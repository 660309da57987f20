#include "looks/CambioCartas.h"

#include "ballset/PanelBolas.h"
#include "looks/TextoCartas.h"
#include "state/Registry.h"

CambioCartas::~CambioCartas() {
    if (instancia == this) instancia = nullptr;
}

void CambioCartas::Awake() {
    instancia = this;
}

eng::Routine CambioCartas::RetardoRecuperaMaterialOro() {
    co_return;
}

void CambioCartas::Register(reg::Registry& r) {
    r.Class<CambioCartas>("CambioCartas")
        .OptionalRef("scrPanelBolas", &CambioCartas::scrPanelBolas)
        .Ref("scrTexCartas", &CambioCartas::scrTexCartas)
        .Op("RetardoRecuperaMaterialOro", &CambioCartas::RetardoRecuperaMaterialOro)
        .Field("btnOroOn", &CambioCartas::btnOroOn)
        .Field("btnOroToque", &CambioCartas::btnOroToque)
        .Field("teclaActi", &CambioCartas::teclaActi);
}
