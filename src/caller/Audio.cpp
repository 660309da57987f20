#include "caller/Audio.h"

#include "state/Registry.h"

void Audio::Register(reg::Registry& r) {
    r.Class<Audio>("Audio");
}
