#include "draw/AudBolasInicio.h"

#include "state/Registry.h"

void AudBolasInicio::Register(reg::Registry& r) {
    r.Class<AudBolasInicio>("AudBolasInicio");
}
