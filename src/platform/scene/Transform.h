#pragma once
#include <cstdint>

#include "platform/scene/Math.h"

namespace eng {

class Object;

// Local pose of an object relative to its parent; world values are computed on demand.
class Transform {
public:
    explicit Transform(Object& owner) : owner_(&owner) {}

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(Quat q);
    void SetLocalEulerAngles(Vec3 deg) { SetLocalRotation(Quat::Euler(deg)); }
    void SetLocalScale(Vec3 s);
    void SetLocalScale(float uniform) { SetLocalScale(Vec3{uniform, uniform, uniform}); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    Vec3 lossyScale() const;
    void SetPosition(Vec3 world);
    void SetRotation(Quat world);
    void SetPositionAndRotation(Vec3 p, Quat q);

    Mat4 localToWorld() const;
    Mat4 worldToLocal() const { return localToWorld().Inverse(); }
    Vec3 forward() const { return rotation() * Vec3::Forward(); }
    Vec3 up() const { return rotation() * Vec3::Up(); }
    Vec3 right() const { return rotation() * Vec3::Right(); }

    // Rotation about an axis given in the object's own frame.
    void Rotate(Vec3 localAxis, float degrees);
    void Rotate(Vec3 eulerDeg) { SetLocalRotation(localRotation_ * Quat::Euler(eulerDeg)); }
    // Rotation about a world axis through the object's pivot.
    void RotateWorld(Vec3 worldAxis, float degrees);
    void LookAt(Vec3 worldPoint, Vec3 up = Vec3::Up());

    Object& object() const { return *owner_; }
    Transform* parent() const;
    // Bumped on every change of this transform; physics uses it to see code moving an object.
    std::uint64_t version() const { return version_; }

private:
    friend class Object;
    friend class Scene;
    Object* owner_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    std::uint64_t version_ = 0;
};

}  // namespace eng
