/*
 * Keeps what game code asks of a body until the physics world takes it over. Awake registers the
 * body with the scene's PhysicsWorld, and state_ is null until SetState is called. Velocities
 * reach Bullet at once while the body is simulated as dynamic and otherwise wait in the stored
 * fields; forces and moves are only noted here, until ClearForce and ClearMoves.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace eng {

using physics::Bt;
using physics::ToVec;

namespace {
// Simulated as dynamic right now, so velocities go straight to Bullet.
bool Dynamic(const Rigidbody::State* s, bool kinematic) {
    // The state's flag can lag behind SetKinematic, which takes effect at the next step, so both
    // have to say dynamic.
    return s && s->inWorld && !s->kinematic && !kinematic;
}
}  // namespace

// A copy starts at rest and outside any world.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Behaviour<Rigidbody>(o),
      mass_(o.mass_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      kinematic_(o.kinematic_),
      gravity_(o.gravity_) {}

void Rigidbody::Awake() {
    scene().System<PhysicsWorld>().Add(*this);
}

void Rigidbody::SetKinematic(bool k) {
    if (k == kinematic_) return;
    kinematic_ = k;
    // Becoming dynamic changes nothing else here, so a velocity stored while kinematic survives as
    // the starting one.
    if (!k) return;
    velocity_ = angularVelocity_ = {};
    if (state_ && state_->inWorld && !state_->kinematic) {
        state_->body->setLinearVelocity(btVector3(0, 0, 0));
        state_->body->setAngularVelocity(btVector3(0, 0, 0));
    }
}

Vec3 Rigidbody::velocity() const {
    if (state_ && state_->inWorld) return ToVec(state_->body->getLinearVelocity());
    return velocity_;
}

void Rigidbody::SetVelocity(Vec3 v) {
    velocity_ = v;
    if (Dynamic(state_, kinematic_)) {
        state_->body->setLinearVelocity(Bt(v));
        // Bullet does not move a sleeping body, so without waking it the new velocity would have
        // no effect.
        state_->body->activate(true);
    }
}

Vec3 Rigidbody::angularVelocity() const {
    if (state_ && state_->inWorld) return ToVec(state_->body->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vec3 v) {
    angularVelocity_ = v;
    if (Dynamic(state_, kinematic_)) {
        state_->body->setAngularVelocity(Bt(v));
        state_->body->activate(true);
    }
}

bool Rigidbody::IsSleeping() const {
    return state_ && state_->inWorld && state_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::AddForce(Vec3 f) {
    force_ += f;
}

Vec3 Rigidbody::position() const {
    // Position and rotation have separate flags: a pending move of one leaves the other read from
    // the transform.
    return movePos_ ? targetPos_ : transform().position();
}

Quat Rigidbody::rotation() const {
    return moveRot_ ? targetRot_ : transform().rotation();
}

void Rigidbody::MoveRotation(Quat q) {
    moveRot_ = true;
    targetRot_ = q.Normalized();
}

void Rigidbody::MovePosition(Vec3 p) {
    movePos_ = true;
    targetPos_ = p;
}

}  // namespace eng
