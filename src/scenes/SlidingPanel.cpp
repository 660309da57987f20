#include "scenes/SlidingPanel.h"

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Graphic.h"

namespace scenes {

using namespace building;

namespace {

constexpr eng::Vec2 kAbierto{0, 0};
constexpr eng::Vec2 kCerrado{0, -3000};  // below the screen, held either way, the tallest too

}  // namespace

eng::Object& SlidingPanel(eng::Scene& s, const SlidingPanelDef& d) {
    eng::Object& zona = s.Create(d.zone, d.parent);
    Lay(zona, d.at);
    eng::Object& panel = s.Create(d.name, &zona);
    Rect(panel, {0, 0}, {1, 1}, kCerrado, {0, 0});
    Picture(panel, kFondoPanel);  // catches taps, so none reach the tubes behind
    Slide(panel, {.param = d.param, .open = kAbierto, .closed = kCerrado});
    return panel;
}

}  // namespace scenes
