/*
 * Turns the camera's pose and lens settings into matrices and converts between pixels and world
 * space. Projection and both conversions take their angle from VerticalFieldOfView, so a pixel and
 * its ray agree with the picture while the aspect is the same.
 */
#include "platform/render/Camera.h"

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
    if (fitAspect <= 0 || aspect <= 0 || aspect >= fitAspect) return fieldOfView;
    // Half the view's width at distance 1 is tan * aspect, so the tangent is scaled, not the
    // angle: 50 degrees with fitAspect 1.6 on aspect 0.8 doubles tan 25 from 0.466 to 0.933, about
    // 86 degrees.
    float tanY = std::tan(fieldOfView * kDeg2Rad * 0.5f) * fitAspect / aspect;
    return 2 * std::atan(tanY) / kDeg2Rad;
}

Mat4 Camera::Projection(float aspect) const {
    return Mat4::Perspective(VerticalFieldOfView(aspect), aspect, nearClip, farClip);
}

Ray Camera::ScreenPointToRay(Vec2 pixel, float width, float height) const {
    float aspect = height > 0 ? width / height : 1.0f;
    float tanY = std::tan(VerticalFieldOfView(aspect) * kDeg2Rad * 0.5f);
    float nx = width > 0 ? 2 * pixel.x / width - 1 : 0;
    float ny = height > 0 ? 1 - 2 * pixel.y / height : 0;
    Vec3 local{nx * tanY * aspect, ny * tanY, 1};
    Quat r = transform().rotation();
    // The forward part is still 1 here, so times nearClip it ends on the near plane for any pixel.
    Vec3 along = r * local;
    // From the near plane, where drawing starts.
    return {transform().position() + along * nearClip, along.Normalized()};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world, float width, float height) const {
    Vec3 local = transform().rotation().Inverse() * (world - transform().position());
    // At the eye the division would blow up, and behind it the point would come out mirrored.
    // Callers tell this case by z.
    if (local.z <= 1e-6f) return {0, 0, local.z};
    float aspect = height > 0 ? width / height : 1.0f;
    float tanY = std::tan(VerticalFieldOfView(aspect) * kDeg2Rad * 0.5f);
    float nx = local.x / (local.z * tanY * aspect);
    float ny = local.y / (local.z * tanY);
    return {(nx + 1) * 0.5f * width, (1 - ny) * 0.5f * height, local.z};
}

}  // namespace eng
