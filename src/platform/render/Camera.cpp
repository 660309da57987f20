#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Transform.h"

namespace eng {

Mat4 Camera::View() const {
    // The world has +z forward; GL's view space looks down -z.
    Mat4 flip;
    flip.at(2, 2) = -1;
    return flip * Mat4::TRS(transform().position(), transform().rotation(), Vec3::One()).Inverse();
}

float Camera::VerticalFieldOfView(float aspect) const {
    const float fit = aspect < 1 && fitAspectUpright > 0 ? fitAspectUpright : fitAspect;
    if (fit <= 0 || aspect <= 0 || aspect >= fit) return fieldOfView;
    float tanY = std::tan(fieldOfView * kDeg2Rad * 0.5f) * fit / aspect;
    if (aspect < 1 && aspect > uprightAnchorAspect && uprightAnchorAspect > 0) {
        // Heights in widths of the screen; what the picture has beside the bands, to what it has
        // at the anchor aspect.
        const float share = (1 / aspect - uprightBands) / (1 / uprightAnchorAspect - uprightBands);
        tanY /= std::clamp(share, 0.1f, 1.0f);
    }
    return 2 * std::atan(tanY) / kDeg2Rad;
}

Vec2 Camera::Shift(float aspect) const {
    if (aspect < 1 || narrowAspect <= 0 || aspect >= narrowAspect) return {0, 0};
    return {-2 * narrowShift * (1 - aspect / narrowAspect), 0};
}

Mat4 Camera::Projection(float aspect) const {
    Mat4 p = Mat4::Perspective(VerticalFieldOfView(aspect), aspect, nearClip, farClip);
    // Moved after the projection: each clip coordinate gains the shift times w (only x for now,
    // kept general).
    const Vec2 shift = Shift(aspect);
    for (int c = 0; c < 4; ++c) {
        p.at(0, c) += shift.x * p.at(3, c);
        p.at(1, c) += shift.y * p.at(3, c);
    }
    return p;
}

Ray Camera::ScreenPointToRay(Vec2 pixel, float width, float height) const {
    float aspect = height > 0 ? width / height : 1.0f;
    float tanY = std::tan(VerticalFieldOfView(aspect) * kDeg2Rad * 0.5f);
    const Vec2 shift = Shift(aspect);
    float nx = (width > 0 ? 2 * pixel.x / width - 1 : 0) - shift.x;
    float ny = (height > 0 ? 1 - 2 * pixel.y / height : 0) - shift.y;
    Vec3 local{nx * tanY * aspect, ny * tanY, 1};
    Quat r = transform().rotation();
    Vec3 along = r * local;
    // From the near plane, where drawing starts.
    return {transform().position() + along * nearClip, along.Normalized()};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world, float width, float height) const {
    Vec3 local = transform().rotation().Inverse() * (world - transform().position());
    if (local.z <= 1e-6f) return {0, 0, local.z};
    float aspect = height > 0 ? width / height : 1.0f;
    float tanY = std::tan(VerticalFieldOfView(aspect) * kDeg2Rad * 0.5f);
    const Vec2 shift = Shift(aspect);
    float nx = local.x / (local.z * tanY * aspect) + shift.x;
    float ny = local.y / (local.z * tanY) + shift.y;
    return {(nx + 1) * 0.5f * width, (1 - ny) * 0.5f * height, local.z};
}

}  // namespace eng
