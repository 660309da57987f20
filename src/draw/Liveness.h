#pragma once
// Components keep raw pointers to balls that other components may destroy (a restart destroys
// every ball). Destroyed objects are freed at the end of their frame, so a held pointer is
// checked against the scene before it is used on a later frame.
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace live {

inline bool Alive(const eng::Scene& scene, const eng::Transform* t) {
    if (!t) return false;
    for (auto& o : scene.objects())
        if (&o->transform() == t) return !o->destroyed();
    return false;
}

inline bool Alive(const eng::Scene& scene, const eng::Component* c) {
    if (!c) return false;
    for (auto& o : scene.objects()) {
        if (o->destroyed()) continue;
        for (auto& own : o->components())
            if (own.get() == c) return !c->destroyed();
    }
    return false;
}

}  // namespace live
