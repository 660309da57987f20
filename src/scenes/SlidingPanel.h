#pragma once
// A panel of the menu view that slides in from below the screen while an animator parameter is
// true, inside a zone that has its landscape and upright placements.
#include <string>

#include "scenes/Building.h"

namespace scenes {

struct SlidingPanelDef {
    std::string zone;  // the zone's name
    std::string name;  // the panel's name
    eng::Object* parent = nullptr;
    building::Layout at;  // the zone
    std::string param;    // the animator's parameter: true shows the panel
};

// The panel, with its background and its animator.
eng::Object& SlidingPanel(eng::Scene& s, const SlidingPanelDef& d);

// The colours the menu's panels share.
inline constexpr eng::Color kFondoPanel{0.08f, 0.1f, 0.18f, 1};
inline constexpr eng::Color kTeclaPanel{0.16f, 0.2f, 0.36f, 1};

}  // namespace scenes
