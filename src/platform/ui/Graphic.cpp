#include "platform/ui/Graphic.h"

#include "platform/scene/Object.h"
#include "platform/ui/Button.h"

namespace eng {

namespace {
Color Times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
}  // namespace

Color Graphic::DrawColor() const {
    // A button targets a graphic on its own object or below it.
    const Button* by = nullptr;
    for (const Object* o = &object(); o && !by; o = o->parent())
        o->ForEach<Button>([&](const Button& b) {
            if (!by && b.graphic() == this && b.isLive()) by = &b;
        });
    return by ? Times(color, by->tint()) : color;
}

void Image::SetFillAmount(float f) {
    fillAmount_ = f >= 0 ? (f <= 1 ? f : 1.0f) : 0.0f;
}

}  // namespace eng
