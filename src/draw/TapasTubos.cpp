#include "draw/TapasTubos.h"

#include "ballset/PanelBolas.h"
#include "state/Registry.h"

void TapasTubos::RemapRefs(const eng::RefMap& m) {
    m(scrPanelBolas);
}

void TapasTubos::Register(reg::Registry& r) {
    r.Class<TapasTubos>("TapasTubos");
}
