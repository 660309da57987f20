#pragma once
#include <memory>
#include <vector>

#include "platform/physics/PhysicMaterial.h"
#include "platform/scene/Component.h"

namespace eng {

class Rigidbody;

// Base of the collider shapes. A collider on an object with a Rigidbody, or below one, is part of
// that body (several make a compound); one without a body is static. Enabled state and the trigger
// flag can change at any time and take effect at the next physics step; a collider switched off,
// hidden or destroyed reports nothing more, not even an exit. Shapes scale with the object's
// lossyScale; a sphere takes the largest axis.
class Collider : public Component {
public:
    Collider() = default;
    Collider(const Collider& o);

    bool isTrigger() const { return trigger_; }
    void SetTrigger(bool t) { trigger_ = t; }
    const std::shared_ptr<PhysicMaterial>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<PhysicMaterial> m) { material_ = std::move(m); }
    Vec3 center() const { return center_; }
    void SetCenter(Vec3 c) { center_ = c; }
    // The body this collider belongs to (on this object or the nearest parent), or nullptr.
    Rigidbody* attachedRigidbody() const;
    // Bumped when the shape's size changes, so the world rebuilds it.
    unsigned shapeVersion() const { return shapeVersion_; }

    // Switched on or off, shown or hidden: the world checks its colliders again at its next step.
    void OnEnable() override;
    void OnDisable() override;

    // Used by the physics world.
    struct State;
    State* state() const { return state_; }
    void SetState(State* s) { state_ = s; }

protected:
    void ShapeChanged() { ++shapeVersion_; }

private:
    bool trigger_ = false;
    Vec3 center_{};
    std::shared_ptr<PhysicMaterial> material_;
    unsigned shapeVersion_ = 0;
    State* state_ = nullptr;
};

class SphereCollider : public Behaviour<SphereCollider, Collider> {
public:
    float radius() const { return radius_; }
    void SetRadius(float r) {
        radius_ = r;
        ShapeChanged();
    }
    void Awake() override;

private:
    float radius_ = 0.5f;
};

class BoxCollider : public Behaviour<BoxCollider, Collider> {
public:
    Vec3 size() const { return size_; }
    void SetSize(Vec3 s) {
        size_ = s;
        ShapeChanged();
    }
    void Awake() override;

private:
    Vec3 size_{1, 1, 1};
};

// Triangles in the object's local frame. Concave meshes are for static pieces and triggers;
// a body that moves needs `convex` (a concave mesh on a body is simulated as its convex hull).
struct TriangleMesh {
    std::vector<Vec3> vertices;
    std::vector<unsigned> indices;  // three per triangle
};

class MeshCollider : public Behaviour<MeshCollider, Collider> {
public:
    const std::shared_ptr<const TriangleMesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<const TriangleMesh> m) {
        mesh_ = std::move(m);
        ShapeChanged();
    }
    bool convex() const { return convex_; }
    void SetConvex(bool c) {
        convex_ = c;
        ShapeChanged();
    }
    void Awake() override;

private:
    std::shared_ptr<const TriangleMesh> mesh_;
    bool convex_ = false;
};

}  // namespace eng
