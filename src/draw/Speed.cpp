#include "draw/Speed.h"

#include "draw/Cuenco.h"
#include "state/Registry.h"

void Speed::RemapRefs(const eng::RefMap& m) {
    m(scrCuenco);
}

void Speed::IniSpeed() {}

void Speed::Register(reg::Registry& r) {
    r.Class<Speed>("Speed").Op("IniSpeed", &Speed::IniSpeed);
}
