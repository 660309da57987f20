#include "ballset/BtnAbc.h"

#include "ballset/PanelBolas.h"
#include "ballset/TodosBtnPanelLetras.h"
#include "state/Registry.h"

void BtnAbc::RemapRefs(const eng::RefMap& m) {
    m(scrPanelBolas);
    m(scrPanelLetras);
}

void BtnAbc::Register(reg::Registry& r) {
    r.Class<BtnAbc>("BtnAbc");
}
