/*
 * Links collider components to the physics world: waking files a record there, and switching on or
 * off only raises the world's flag, leaving the work to its next step.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/ColliderState.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace eng {

// A copy has the same shape and settings and is not in any world yet.
Collider::Collider(const Collider& o)
    : Component(o),
      trigger_(o.trigger_),
      center_(o.center_),
      material_(o.material_),
      shapeVersion_(o.shapeVersion_) {}

void Collider::OnEnable() {
    // There is no state until the collider has woken, and a template gets none.
    if (state_ && state_->liveChanged) *state_->liveChanged = true;
}

void Collider::OnDisable() {
    if (state_ && state_->liveChanged) *state_->liveChanged = true;
}

Rigidbody* Collider::attachedRigidbody() const {
    // The search starts at the collider's own object; a disabled or destroyed body is passed over
    // for one further up.
    for (const Object* o = &object(); o; o = o->parent())
        for (auto& c : o->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && !rb->destroyed() && rb->enabled())
                return rb;
    return nullptr;
}

void SphereCollider::Awake() {
    scene().System<PhysicsWorld>().Add(*this);
}
void BoxCollider::Awake() {
    scene().System<PhysicsWorld>().Add(*this);
}
void MeshCollider::Awake() {
    scene().System<PhysicsWorld>().Add(*this);
}

}  // namespace eng
