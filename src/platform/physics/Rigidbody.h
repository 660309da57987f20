#pragma once
#include "platform/scene/Component.h"

namespace eng {

// A moving body. Dynamic bodies follow physics and write their pose to the object after each
// step; kinematic ones follow the object, or MoveRotation/MovePosition for the next step.
// Moving the object from code teleports the body.
class Rigidbody : public Behaviour<Rigidbody> {
public:
    float mass() const { return mass_; }
    void SetMass(float m) { mass_ = m; }
    float drag() const { return drag_; }
    void SetDrag(float d) { drag_ = d; }
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d) { angularDrag_ = d; }
    bool isKinematic() const { return kinematic_; }
    void SetKinematic(bool k) { kinematic_ = k; }
    bool useGravity() const { return gravity_; }
    void SetUseGravity(bool g) { gravity_ = g; }

    Vec3 velocity() const;
    void SetVelocity(Vec3 v);
    Vec3 angularVelocity() const;
    void SetAngularVelocity(Vec3 v);
    void AddForce(Vec3 f);  // a force over the next step

    // The body's pose as the physics world sees it.
    Vec3 position() const;
    Quat rotation() const;
    // Kinematic moves handed to the engine for the next step (not set on the transform).
    void MoveRotation(Quat q);
    void MovePosition(Vec3 p);

    void Awake() override;

    // Used by the physics world.
    struct State;
    State* state() const { return state_; }
    void SetState(State* s) { state_ = s; }

private:
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool kinematic_ = false;
    bool gravity_ = true;
    State* state_ = nullptr;
};

}  // namespace eng
