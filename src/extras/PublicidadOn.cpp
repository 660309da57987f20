#include "extras/PublicidadOn.h"

#include "state/Registry.h"

PublicidadOn::~PublicidadOn() {
    if (instancia == this) instancia = nullptr;
}

void PublicidadOn::Awake() {
    instancia = this;
}

void PublicidadOn::Register(reg::Registry& r) {
    r.Class<PublicidadOn>("PublicidadOn");
}
