/*
 * Keeps only the local pose and works out world values by recursing up the parent chain on each
 * call, so nothing goes stale when a parent moves and the cost grows with depth. World setters
 * convert into the parent's space and end in the local setters, which call Touch on the owner.
 */
#include "platform/scene/Transform.h"

#include "platform/scene/Object.h"

namespace eng {

Transform* Transform::parent() const {
    Object* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    owner_->Touch();
}

void Transform::SetLocalRotation(Quat q) {
    // Normalizing here keeps repeated Rotate calls from drifting off unit length.
    localRotation_ = q.Normalized();
    owner_->Touch();
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    owner_->Touch();
}

Mat4 Transform::localToWorld() const {
    Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
    if (Transform* p = parent()) return p->localToWorld() * local;
    return local;
}

Vec3 Transform::position() const {
    // An object's own rotation and scale do not move its origin, so the parent's matrix is enough:
    // local x 3 under an unrotated parent at x 10 with scale 2 gives 16.
    if (Transform* p = parent()) return p->localToWorld().MultiplyPoint(localPosition_);
    return localPosition_;
}

Quat Transform::rotation() const {
    if (Transform* p = parent()) return (p->rotation() * localRotation_).Normalized();
    return localRotation_;
}

Vec3 Transform::lossyScale() const {
    // Rotations along the chain are left out of this product.
    if (Transform* p = parent()) return Scale(p->lossyScale(), localScale_);
    return localScale_;
}

void Transform::SetPosition(Vec3 world) {
    if (Transform* p = parent())
        SetLocalPosition(p->worldToLocal().MultiplyPoint(world));
    else
        SetLocalPosition(world);
}

void Transform::SetRotation(Quat world) {
    if (Transform* p = parent())
        SetLocalRotation(p->rotation().Inverse() * world);
    else
        SetLocalRotation(world);
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::Rotate(Vec3 localAxis, float degrees) {
    SetLocalRotation(localRotation_ * Quat::AngleAxis(degrees, localAxis));
}

void Transform::RotateWorld(Vec3 worldAxis, float degrees) {
    // The new turn goes on the left to act in world axes; Rotate puts it on the right.
    SetRotation(Quat::AngleAxis(degrees, worldAxis) * rotation());
}

void Transform::LookAt(Vec3 worldPoint, Vec3 up) {
    // A worldPoint equal to position() passes a zero direction.
    SetRotation(Quat::LookRotation(worldPoint - position(), up));
}

}  // namespace eng
