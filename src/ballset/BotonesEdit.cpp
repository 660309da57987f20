#include "ballset/BotonesEdit.h"

#include "ballset/PanelBolas.h"
#include "platform/ui/Button.h"
#include "state/Registry.h"

BotonesEdit::~BotonesEdit() {
    if (instancia == this) instancia = nullptr;
}

void BotonesEdit::Awake() {
    instancia = this;
}

void BotonesEdit::ActualizarTexNuBolas() {}
void BotonesEdit::BorradoTotal() {}
void BotonesEdit::BtnRepetirPartidaAbajo() {
    repiteAbajo = true;
}
void BotonesEdit::PanelEditSelect(int) {}
void BotonesEdit::SacarBolas() {}

void BotonesEdit::Register(reg::Registry& r) {
    r.Class<BotonesEdit>("BotonesEdit")
        .Ref("btnRepiteArriba", &BotonesEdit::btnRepiteArriba)
        .Ref("scrPanelBolas", &BotonesEdit::scrPanelBolas)
        .Op("ActualizarTexNuBolas", &BotonesEdit::ActualizarTexNuBolas)
        .Op("BorradoTotal", &BotonesEdit::BorradoTotal)
        .Op("BtnRepetirPartidaAbajo", &BotonesEdit::BtnRepetirPartidaAbajo)
        .Op("PanelEditSelect", &BotonesEdit::PanelEditSelect)
        .Op("SacarBolas", &BotonesEdit::SacarBolas)
        .Field("nuBolasBorrar", &BotonesEdit::nuBolasBorrar)
        .Field("editarOn", &BotonesEdit::editarOn)
        .Field("repiteAbajo", &BotonesEdit::repiteAbajo)
        .Field("repiteArriba", &BotonesEdit::repiteArriba);
}
