#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace eng {

class RectTransform;

// The root of a piece of interface. A screen canvas is laid out at the reference resolution and
// scaled to the window; a world canvas is a flat panel in the 3D scene (one canvas unit is one
// unit of its object's local frame, scaled by the object's transform).
class Canvas : public Behaviour<Canvas> {
public:
    enum class Mode { Screen, World };
    Mode mode = Mode::Screen;
    int sortOrder = 0;  // higher draws on top and is hit first
    Vec2 referenceResolution{1920, 1080};
    Vec2 worldSize{1920, 1080};  // a world canvas's size in canvas units

    // Canvas units per window pixel for a window of w x h (scales to fit the reference, matching
    // width and height half each, as phones in both orientations need).
    float ScaleFactor(float w, float h) const;
    // Size of the canvas in canvas units in a window of w x h.
    Vec2 Size(float w, float h) const;
};

}  // namespace eng
