#pragma once
#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace eng {

class Graphic;

// A control pressed by a finger or the mouse. An unusable button ignores presses; while pressed
// its graphic shows the pressed tint.
class Button : public Behaviour<Button> {
public:
    bool interactable = true;
    std::function<void()> onClick;    // press and release inside
    std::function<void()> onPress;    // finger down
    std::function<void()> onRelease;  // finger up
    Graphic* targetGraphic = nullptr;
    Color pressedTint{0.78f, 0.78f, 0.78f, 1};
    Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    bool pressed() const { return pressed_; }
    void RemapRefs(const RefMap& m) override { m(targetGraphic); }

    // The input path calls these.
    void PointerDown();
    void PointerUp(bool inside);

private:
    bool pressed_ = false;
};

// A value from 0 to 1 set by dragging along its rectangle.
class Slider : public Behaviour<Slider> {
public:
    bool interactable = true;
    std::function<void(float)> onValueChanged;
    Object* fill = nullptr;    // stretched to the value
    Object* handle = nullptr;  // moved to the value

    float value() const { return value_; }
    void SetValue(float v);  // clamps, calls onValueChanged when it changes
    void SetValueWithoutNotify(float v);
    void RemapRefs(const RefMap& m) override {
        m(fill);
        m(handle);
    }

private:
    float value_ = 0;
};

// A 3D object that takes taps (through its collider, by a ray from the camera).
class Tappable : public Behaviour<Tappable> {
public:
    std::function<void()> onTap;
};

}  // namespace eng
