#include "extras/UrlPelmar.h"

#include "state/Registry.h"

void UrlPelmar::Register(reg::Registry& r) {
    r.Class<UrlPelmar>("UrlPelmar");
}
