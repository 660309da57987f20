#include "draw/AudGolpeBolas.h"

#include "state/Registry.h"

void AudGolpeBolas::Register(reg::Registry& r) {
    r.Class<AudGolpeBolas>("AudGolpeBolas");
}
