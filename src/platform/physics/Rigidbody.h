#pragma once
#include "platform/scene/Component.h"

namespace eng {

// A moving body. Dynamic bodies follow physics and write their pose to the object after each
// step; kinematic ones follow the object, or MoveRotation/MovePosition for the next step.
// Moving the object from code teleports the body. A disabled body counts as absent: its colliders
// are static then.
class Rigidbody : public Behaviour<Rigidbody> {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& o);

    float mass() const { return mass_; }
    void SetMass(float m) { mass_ = m; }
    // Linear and angular drag: a drag d takes the speed down by a factor e^-d per second (drag 1
    // leaves 37% after a second, drag 5 under 1%).
    float drag() const { return drag_; }
    void SetDrag(float d) { drag_ = d; }
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d) { angularDrag_ = d; }
    bool isKinematic() const { return kinematic_; }
    // Takes effect at the next step. Becoming kinematic stops the body at once; becoming dynamic
    // starts it from rest, or from a velocity set while it was kinematic.
    void SetKinematic(bool k);
    bool useGravity() const { return gravity_; }
    void SetUseGravity(bool g) { gravity_ = g; }

    Vec3 velocity() const;
    void SetVelocity(Vec3 v);
    Vec3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(Vec3 v);
    void AddForce(Vec3 f);  // a force over the next step
    // Asleep in the physics world: at rest until something touches, moves or pushes it.
    bool IsSleeping() const;

    // The body's pose as the physics world sees it, a pending move included.
    Vec3 position() const;
    Quat rotation() const;
    // Kinematic moves handed to the engine for the next step (not set on the transform); the
    // object's transform follows once the step is done. On a dynamic body they teleport it.
    void MoveRotation(Quat q);
    void MovePosition(Vec3 p);

    void Awake() override;

    // Used by the physics world.
    struct State;
    State* state() const { return state_; }
    void SetState(State* s) { state_ = s; }
    // What was handed over for the next step.
    bool hasMoveRotation() const { return moveRot_; }
    bool hasMovePosition() const { return movePos_; }
    Quat pendingRotation() const { return targetRot_; }
    Vec3 pendingPosition() const { return targetPos_; }
    void ClearMoves() { moveRot_ = movePos_ = false; }
    Vec3 pendingForce() const { return force_; }
    void ClearForce() { force_ = {}; }
    // The velocity kept while the body is out of the world (not yet simulated, hidden, kinematic).
    Vec3 storedVelocity() const { return velocity_; }
    Vec3 storedAngularVelocity() const { return angularVelocity_; }
    void StoreVelocity(Vec3 v, Vec3 w) {
        velocity_ = v;
        angularVelocity_ = w;
    }

private:
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool kinematic_ = false;
    bool gravity_ = true;
    bool moveRot_ = false;
    bool movePos_ = false;
    Quat targetRot_{};
    Vec3 targetPos_{};
    Vec3 force_{};
    Vec3 velocity_{};
    Vec3 angularVelocity_{};
    State* state_ = nullptr;
};

}  // namespace eng
