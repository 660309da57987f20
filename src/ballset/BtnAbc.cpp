#include "ballset/BtnAbc.h"

#include "ballset/PanelBolas.h"
#include "ballset/TodosBtnPanelLetras.h"
#include "platform/scene/Object.h"
#include "platform/ui/Graphic.h"
#include "state/Keys.h"
#include "state/Registry.h"

void BtnAbc::Start() {
    // The count is not touched here: the panel counts the letters switched on from the store,
    // whichever of the buttons and the panel starts first.
    if (eng::Object* off = object().Child("ImgOff"))
        off->SetActive(keys::GetInt(store(), keys::EliminaLetra, numero) == 1);
}

void BtnAbc::BtnOnOff() {
    eng::Object* off = object().Child("ImgOff");
    if (!off) return;
    const bool estabaApagada = off->activeSelf();
    off->SetActive(!estabaApagada);
    keys::SetInt(store(), keys::EliminaLetra, numero, estabaApagada ? 0 : 1);
    scrPanelBolas->SumarBolas(estabaApagada ? 1 : -1);
    scrPanelLetras->MostrarCuenta();
}

void BtnAbc::Register(reg::Registry& r) {
    r.Class<BtnAbc>("BtnAbc")
        .Unica("scrPanelBolas", &BtnAbc::scrPanelBolas)
        .Unica("scrPanelLetras", &BtnAbc::scrPanelLetras)
        .Op("BtnOnOff", &BtnAbc::BtnOnOff)
        .Field("numero", &BtnAbc::numero);
}
