#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/ui/RectTransform.h"

namespace eng {

struct Ray;

// The root of a piece of interface. A screen canvas is laid out at the reference resolution and
// scaled to the window; a world canvas is a flat panel in the 3D scene, centred on its object in
// the object's local x-y plane (one canvas unit is one unit of that frame, so the object's scale
// sizes the panel). A canvas below another canvas is a root of its own, hidden with its parents.
class Canvas : public Behaviour<Canvas> {
public:
    enum class Mode { Screen, World };
    Mode mode = Mode::Screen;
    int sortOrder = 0;  // higher draws on top and is hit first (screen canvases)
    Vec2 referenceResolution{1920, 1080};
    Vec2 worldSize{1920, 1080};  // a world canvas's size in canvas units

    // Window pixels per canvas unit for a window of w x h: the short side's ratio to the
    // reference's short side, so a control is as large held upright as held sideways.
    // 1 for a world canvas.
    float ScaleFactor(float w, float h) const;
    // Size of the canvas in canvas units in a window of w x h.
    Vec2 Size(float w, float h) const;
    // Size and rectangle in the scene's current window (UiSystem::screenSize).
    Vec2 size() const;
    Rect rect() const { return {{0, 0}, size()}; }

    // Screen canvases: a window pixel ((0,0) top-left, y down) to canvas units (y up) and back.
    Vec2 ScreenToCanvas(Vec2 pixel, float w, float h) const;
    Vec2 CanvasToScreen(Vec2 point, float w, float h) const;

    // World canvases: canvas units (z = 0) to world space.
    Mat4 CanvasToWorld() const;
    Vec3 CanvasToWorldPoint(Vec2 point) const { return CanvasToWorld().MultiplyPoint({point.x, point.y, 0}); }
    // Where a ray meets the canvas plane, in canvas units; false if it runs parallel or away.
    bool RayToCanvas(const Ray& ray, Vec2* point, float* distance) const;

    // Drawn and hit: enabled, on a shown object, and every enclosing canvas enabled.
    bool visible() const;

    void Awake() override;
};

}  // namespace eng
