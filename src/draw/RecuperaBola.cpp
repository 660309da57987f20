#include "draw/RecuperaBola.h"

#include "ballset/PanelBolas.h"
#include "state/Registry.h"

void RecuperaBola::RemapRefs(const eng::RefMap& m) {
    m(scrPanelBolas);
}

void RecuperaBola::Register(reg::Registry& r) {
    r.Class<RecuperaBola>("RecuperaBola");
}
