#include "draw/CuencoIni.h"

#include "state/Registry.h"

void CuencoIni::Register(reg::Registry& r) {
    r.Class<CuencoIni>("CuencoIni");
}
