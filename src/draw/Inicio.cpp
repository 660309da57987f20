#include "draw/Inicio.h"

#include "state/Registry.h"

void Inicio::Register(reg::Registry& r) {
    r.Class<Inicio>("Inicio");
}
