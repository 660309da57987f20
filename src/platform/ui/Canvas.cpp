/*
 * Converts between window pixels, canvas units and world space. Screen canvases go through
 * ScaleFactor, while world canvases use the object's transform, which RayToCanvas inverts to find
 * where a ray lands.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiSystem.h"

namespace eng {

// A 1280 x 720 window against 1920 x 1080 gives 720 / 1080, about 0.67. Unusable sizes give 1, so
// callers can divide by the result.
float Canvas::ScaleFactor(float w, float h) const {
    if (mode == Mode::World || w <= 0 || h <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1.0f;
    // The short side: a control keeps its size in either orientation, and a screen wider or
    // taller than the reference gives its extra room to the space between controls.
    return std::min(w, h) / std::min(referenceResolution.x, referenceResolution.y);
}

Vec2 Canvas::Size(float w, float h) const {
    if (mode == Mode::World) return worldSize;
    float s = ScaleFactor(w, h);
    return {w / s, h / s};
}

Vec2 Canvas::size() const {
    // Used when the scene has no UiSystem to ask.
    Vec2 screen{1920, 1080};
    if (UiSystem* ui = scene().FindSystem<UiSystem>()) screen = ui->screenSize();
    return Size(screen.x, screen.y);
}

Vec2 Canvas::ScreenToCanvas(Vec2 pixel, float w, float h) const {
    float s = ScaleFactor(w, h);
    return {pixel.x / s, (h - pixel.y) / s};
}

Vec2 Canvas::CanvasToScreen(Vec2 point, float w, float h) const {
    float s = ScaleFactor(w, h);
    return {point.x * s, h - point.y * s};
}

// Shifts by half the size first, so canvas point (960, 540) of a 1920 x 1080 panel lands on the
// object's origin.
Mat4 Canvas::CanvasToWorld() const {
    Mat4 centre = Mat4::TRS({-worldSize.x * 0.5f, -worldSize.y * 0.5f, 0}, Quat::Identity(), Vec3::One());
    return transform().localToWorld() * centre;
}

bool Canvas::RayToCanvas(const Ray& ray, Vec2* point, float* distance) const {
    Mat4 m = CanvasToWorld();
    Vec3 origin = m.MultiplyPoint({0, 0, 0});
    Vec3 normal = Cross(m.MultiplyVector({1, 0, 0}), m.MultiplyVector({0, 1, 0}));
    float along = Dot(ray.direction, normal);
    if (std::fabs(along) < 1e-9f) return false;
    // The normal needn't be unit length, since it cancels out here. d counts in lengths of
    // ray.direction, and negative means behind the ray's start.
    float d = Dot(origin - ray.origin, normal) / along;
    if (d < 0) return false;
    Vec3 local = m.Inverse().MultiplyPoint(ray.origin + ray.direction * d);
    if (point) *point = {local.x, local.y};
    if (distance) *distance = d;
    return true;
}

bool Canvas::visible() const {
    if (!isLive()) return false;
    bool shown = true;
    // A disabled canvas on a parent doesn't make this one inactive, so the ancestors are checked
    // one by one.
    for (Object* p = object().parent(); p && shown; p = p->parent())
        p->ForEach<Canvas>([&](Canvas& c) { shown = shown && c.enabled(); });
    return shown;
}

void Canvas::Awake() {
    scene().System<UiSystem>();
}

}  // namespace eng
