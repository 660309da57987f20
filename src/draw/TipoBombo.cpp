#include "draw/TipoBombo.h"

#include "state/Registry.h"

void TipoBombo::Register(reg::Registry& r) {
    r.Class<TipoBombo>("TipoBombo");
}
