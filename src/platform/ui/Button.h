#pragma once
#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/Object.h"
#include "platform/ui/Graphic.h"

namespace eng {

class Graphic;

// A control pressed by a finger or the mouse. An unusable button ignores presses (and still
// catches them, so nothing below it gets them); while pressed its graphic shows the pressed tint.
class Button : public Behaviour<Button> {
public:
    bool interactable = true;
    std::function<void()> onClick;     // press and release inside
    std::function<void()> onPress;     // finger down
    std::function<void()> onRelease;   // finger up after a press, wherever it is
    Graphic* targetGraphic = nullptr;  // none: the graphic on the button's object
    Color pressedTint{0.78f, 0.78f, 0.78f, 1};
    Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    bool pressed() const { return pressed_; }
    // The graphic the tint applies to.
    Graphic* graphic() const;
    // What the graphic's colour is multiplied by now.
    Color tint() const;
    void RemapRefs(const RefMap& m) override { m(targetGraphic); }

    // The input path calls these. A press of an unusable or inactive button does nothing; a
    // release ends a press (onRelease), and clicks when inside and still usable.
    void PointerDown();
    void PointerUp(bool inside);

private:
    bool pressed_ = false;
};

// A value from 0 to 1 set by dragging along its rectangle (left to right).
class Slider : public Behaviour<Slider> {
public:
    bool interactable = true;
    std::function<void(float)> onValueChanged;
    Object* fill = nullptr;    // stretched to the value (its right anchor)
    Object* handle = nullptr;  // moved to the value (its horizontal anchors)

    float value() const { return value_; }
    void SetValue(float v);  // clamps, calls onValueChanged when it changes
    void SetValueWithoutNotify(float v);
    // The value at a point in canvas units (its place along the slider's rectangle).
    float ValueAt(Vec2 canvasPoint) const;
    void RemapRefs(const RefMap& m) override {
        m(fill);
        m(handle);
    }
    void Awake() override { Place(); }

private:
    void Place();
    float value_ = 0;
};

// The first live component of type T on an object: what takes a press there.
template <class T>
T* FirstLive(const Object& o) {
    for (T* c : o.GetAll<T>())
        if (c->isLive()) return c;
    return nullptr;
}

// A 3D object that takes taps (through its collider, by a ray from the camera). The tap comes
// when the finger goes down.
class Tappable : public Behaviour<Tappable> {
public:
    std::function<void()> onTap;
};

}  // namespace eng
