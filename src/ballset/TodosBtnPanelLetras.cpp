#include "ballset/TodosBtnPanelLetras.h"

#include "ballset/PanelBolas.h"
#include "state/Registry.h"

TodosBtnPanelLetras::~TodosBtnPanelLetras() {
    if (instancia == this) instancia = nullptr;
}

void TodosBtnPanelLetras::Start() {
    instancia = this;
}

void TodosBtnPanelLetras::BtnAjusteAbc() {}
void TodosBtnPanelLetras::DestruirBolasABC() {}
void TodosBtnPanelLetras::InicioTableroABC() {}

void TodosBtnPanelLetras::Register(reg::Registry& r) {
    r.Class<TodosBtnPanelLetras>("TodosBtnPanelLetras")
        .Ref("scrPanelBolas", &TodosBtnPanelLetras::scrPanelBolas)
        .Op("BtnAjusteAbc", &TodosBtnPanelLetras::BtnAjusteAbc)
        .Op("DestruirBolasABC", &TodosBtnPanelLetras::DestruirBolasABC)
        .Op("InicioTableroABC", &TodosBtnPanelLetras::InicioTableroABC);
}
