#include "looks/AniFotoTablero.h"

#include "state/Registry.h"

void AniFotoTablero::Register(reg::Registry& r) {
    r.Class<AniFotoTablero>("AniFotoTablero");
}
