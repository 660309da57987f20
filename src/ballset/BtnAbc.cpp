#include "ballset/BtnAbc.h"

#include "ballset/PanelBolas.h"
#include "ballset/TodosBtnPanelLetras.h"
#include "state/Registry.h"

void BtnAbc::Register(reg::Registry& r) {
    r.Class<BtnAbc>("BtnAbc")
        .Ref("scrPanelBolas", &BtnAbc::scrPanelBolas)
        .Ref("scrPanelLetras", &BtnAbc::scrPanelLetras);
}
