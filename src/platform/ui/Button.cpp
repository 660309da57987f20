/*
 * Turns presses and positions into button callbacks and slider values. A button's PointerUp has
 * effect only after an accepted PointerDown; a slider stores a clamped value and mirrors it in the
 * anchors of its fill and handle.
 */
#include "platform/ui/Button.h"

#include "platform/scene/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace eng {

Graphic* Button::graphic() const {
    return targetGraphic ? targetGraphic : object().Get<Graphic>();
}

Color Button::tint() const {
    if (!interactable) return disabledTint;
    if (pressed_) return pressedTint;
    return Color::White();
}

void Button::PointerDown() {
    if (!interactable || !isLive() || pressed_) return;
    pressed_ = true;
    if (onPress) onPress();
}

void Button::PointerUp(bool inside) {
    if (!pressed_) return;
    pressed_ = false;
    // Copies: a handler may replace the callbacks or destroy the button.
    auto release = onRelease;
    auto click = onClick;
    // Decided before onRelease runs, so a release handler that disables the button doesn't cancel
    // this click.
    bool clicks = inside && interactable && isLive();
    if (release) release();
    if (clicks && click) click();
}

namespace {
float Clamp01(float v) {
    return v >= 0 ? (v <= 1 ? v : 1.0f) : 0.0f;
}  // NaN reads as 0
}  // namespace

void Slider::SetValue(float v) {
    v = Clamp01(v);
    // Also stops a handler that sets the same value again from recursing.
    if (v == value_) return;
    value_ = v;
    Place();
    if (onValueChanged) {
        auto changed = onValueChanged;
        changed(v);
    }
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp01(v);
    Place();
}

float Slider::ValueAt(Vec2 p) const {
    RectTransform* rt = object().Get<RectTransform>();
    if (!rt) return value_;
    Rect r = rt->WorldRect();
    float w = r.size().x;
    // With a left edge at 100 and a width of 200, x = 150 gives 0.25. A rectangle without width
    // keeps the current value.
    return w > 0 ? Clamp01((p.x - r.min.x) / w) : value_;
}

void Slider::Place() {
    if (fill)
        if (RectTransform* rt = fill->Get<RectTransform>()) rt->anchorMax.x = value_;
    if (handle)
        if (RectTransform* rt = handle->Get<RectTransform>()) rt->anchorMin.x = rt->anchorMax.x = value_;
}

}  // namespace eng
