#include "extras/Ayuda.h"

#include "state/Registry.h"

void Ayuda::Register(reg::Registry& r) {
    r.Class<Ayuda>("Ayuda");
}
