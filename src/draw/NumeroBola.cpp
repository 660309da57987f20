/*
 * Reads a ball's number from the component on its object, with 0 standing for no number.
 */
#include "draw/NumeroBola.h"

#include "platform/scene/Object.h"
#include "state/Registry.h"

int NumeroBola::De(const eng::Object& bola) {
    const NumeroBola* n = bola.Get<NumeroBola>();
    return n ? n->numero : 0;
}

void NumeroBola::Register(reg::Registry& r) {
    r.Class<NumeroBola>("NumeroBola").Field("numero", &NumeroBola::numero);
}
