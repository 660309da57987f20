/*
 * Switches off the Animator on the component's own object, if it has one, and publishes that
 * switch by name.
 */
#include "looks/AniFotoTablero.h"

#include "platform/scene/Object.h"
#include "platform/ui/Animator.h"
#include "state/Registry.h"

void AniFotoTablero::AnimaOff() {
    if (eng::Animator* ani = object().Get<eng::Animator>()) ani->SetEnabled(false);
}

void AniFotoTablero::Register(reg::Registry& r) {
    r.Class<AniFotoTablero>("AniFotoTablero").Op("AnimaOff", &AniFotoTablero::AnimaOff);
}
