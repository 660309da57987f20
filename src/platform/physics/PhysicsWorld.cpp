/*
 * Keeps the records of colliders and bodies, runs the fixed step and forwards the public calls to
 * Impl. Adding a component only makes a record; Sync, run at the start of a step and before a ray,
 * brings the Bullet world up to date. A step then moves bodies through its substeps, collecting
 * contacts after each, writes poses back, and only then finds and delivers events. Each record
 * knows its place in its list, so removal swaps it with the last one.
 */
#include "platform/physics/PhysicsWorldImpl.h"

#include <cstdio>

#include "platform/scene/Scene.h"

namespace eng {

using namespace physics;

// The world itself: its records of colliders and bodies, the step, the public calls.

static_assert(sizeof(btScalar) == sizeof(float), "meshes are handed to Bullet as float triples");

PhysicsWorld::Impl::Impl(Scene& s) : scene(s) {
    // These two callbacks are Bullet globals, so they hold for every Bullet world in the process.
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Sleeping and static objects do not move; the world updates their boxes when it moves them.
    world.setForceUpdateAllAabbs(false);
    world.setGravity(Bt(gravity));
}

// The records are declared after the world and so destroyed before it; their objects must leave it
// first, or Bullet's own cleanup would touch freed ones. Clearing the state pointers keeps
// components that outlive the world from pointing at dead records.
PhysicsWorld::Impl::~Impl() {
    for (auto& b : bodies)
        if (b->inWorld) world.removeRigidBody(b->body.get());
    for (auto& c : colliders)
        if (c->id && c->object) world.removeCollisionObject(c->object.get());
    for (auto& c : colliders) c->collider->SetState(nullptr);
    for (auto& b : bodies) b->rb->SetState(nullptr);
}

// A second call for the same collider does nothing, and templates get no record. The id stays 0
// until the collider enters the world.
void PhysicsWorld::Impl::Add(Collider& c) {
    if (c.state() || c.object().isTemplate()) return;
    auto s = std::make_unique<Collider::State>();
    s->collider = &c;
    s->index = colliders.size();
    s->liveChanged = &liveChanged;
    c.SetState(s.get());
    colliders.push_back(std::move(s));
}

void PhysicsWorld::Impl::Add(Rigidbody& rb) {
    if (rb.state() || rb.object().isTemplate()) return;
    auto s = std::make_unique<Rigidbody::State>();
    s->rb = &rb;
    s->index = bodies.size();
    s->proxy.body = s.get();
    // The record's own address serves as the owner mark. It stays put when the list grows, because
    // the list holds pointers.
    s->proxy.owner = s.get();
    rb.SetState(s.get());
    bodies.push_back(std::move(s));
    // A new body may become the owner of colliders already recorded, so attachments must be looked
    // at again.
    attachDirty = true;
}

// The collider leaves the world before its shape is retired and its record freed.
void PhysicsWorld::Impl::Remove(Collider::State& c) {
    TakeOut(c);
    Retire(c);
    c.collider->SetState(nullptr);
    std::size_t i = c.index;
    if (i + 1 != colliders.size()) {
        // Removing place 1 of 4 puts the record of place 3 there and sets its index to 1; a stale
        // index would make a later removal drop the wrong record.
        std::swap(colliders[i], colliders.back());
        colliders[i]->index = i;
    }
    colliders.pop_back();
}

void PhysicsWorld::Impl::Remove(Rigidbody::State& b) {
    TakeOut(b);
    // Its colliders find their new place (static, or a body further up) at the next step.
    std::vector<Collider::State*> attached = b.solids;
    attached.insert(attached.end(), b.triggers.begin(), b.triggers.end());
    for (Collider::State* c : attached) {
        TakeOut(*c);
        c->owner = nullptr;
        c->shapeVersion = ~0u;  // a mesh that was a hull on the body is a triangle mesh again
    }
    b.rb->SetState(nullptr);
    if (b.compound) retired.push_back({std::move(b.compound), nullptr, nullptr});
    std::size_t i = b.index;
    if (i + 1 != bodies.size()) {
        std::swap(bodies[i], bodies.back());
        bodies[i]->index = i;
    }
    bodies.pop_back();
    attachDirty = true;
}

// With dt = 0.02 and two substeps, h is 0.01 and f takes 0.5 and then 1, so a moving kinematic
// body ends exactly on its target.
void PhysicsWorld::Impl::Step(float dt) {
    Sync();
    for (auto& bp : bodies)
        if (bp->inWorld) TakeMoves(*bp);
    int n = std::max(1, substeps);
    float h = dt / static_cast<float>(n);
    cur.clear();
    for (int i = 0; i < n; ++i) {
        float f = static_cast<float>(i + 1) / static_cast<float>(n);
        for (auto& bp : bodies) {
            Rigidbody::State& b = *bp;
            if (!b.inWorld) continue;
            btTransform now;
            if (b.kinematic) {
                if (b.moving) {
                    now.setOrigin(b.from.getOrigin().lerp(b.to.getOrigin(), f));
                    now.setRotation(b.from.getRotation().slerp(b.to.getRotation(), f));
                    b.motion->setWorldTransform(now);
                } else {
                    b.motion->getWorldTransform(now);
                }
            } else {
                // Bullet clears forces at the end of each stepSimulation, so the force is applied
                // anew in every substep to last the whole step.
                if (!(b.force == Vec3{})) b.body->applyCentralForce(Bt(b.force));
                now = b.body->getWorldTransform();
            }
            // Triggers are objects of their own that Bullet does not carry along with the body. On
            // a dynamic body they are placed by its pose before this substep.
            for (Collider::State* c : b.triggers) c->object->setWorldTransform(now * c->local);
        }
        // Zero as the maximum of substeps makes Bullet advance by exactly h, with no time carried
        // over or interpolated.
        world.stepSimulation(h, 0, h);
        // Looking after every substep catches a touch that begins and ends within one step.
        Collect();
    }
    WriteBack();
    Diff();
    Deliver();
}

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<Impl>(scene)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Add(Collider& c) {
    impl_->Add(c);
}
void PhysicsWorld::Add(Rigidbody& b) {
    impl_->Add(b);
}

Vec3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::SetGravity(Vec3 g) {
    impl_->gravity = g;
    impl_->world.setGravity(Bt(g));
    // Bullet skips sleeping bodies here.
    for (auto& b : impl_->bodies)
        if (b->inWorld && !b->kinematic && b->gravity) {
            b->body->setGravity(Bt(g));
            // A sleeping body would otherwise go on resting under the new gravity.
            b->body->activate(true);
        }
}

void PhysicsWorld::SetSubsteps(int n) {
    // Step divides by this, so it never drops below one.
    impl_->substeps = std::max(1, n);
}
int PhysicsWorld::substeps() const {
    return impl_->substeps;
}

void PhysicsWorld::SetBounds(Vec3 min, Vec3 max) {
    Impl& m = *impl_;
    // Without the tree it keeps for ray tests: that tree follows every move, while a ray (a tap, now
    // and then) can as well test every object's box.
    auto next = std::make_unique<btAxisSweep3>(Bt(min), Bt(max), 16384, nullptr, true);
    // What is in the world already moves over, with its groups.
    struct Entry {
        btCollisionObject* object;
        int group, mask;
    };
    // Objects are listed before any is removed: removal changes Bullet's array and destroys the
    // broadphase handle that holds the group and mask.
    std::vector<Entry> in;
    btCollisionObjectArray& all = m.world.getCollisionObjectArray();
    for (int i = 0; i < all.size(); ++i) {
        const btBroadphaseProxy* h = all[i]->getBroadphaseHandle();
        in.push_back({all[i], h->m_collisionFilterGroup, h->m_collisionFilterMask});
    }
    for (const Entry& e : in) {
        // Rigid bodies need their own call, as the dynamics world also keeps them in lists a plain
        // collision object is not in.
        if (auto* body = btRigidBody::upcast(e.object))
            m.world.removeRigidBody(body);
        else
            m.world.removeCollisionObject(e.object);
    }
    m.world.setBroadphase(next.get());
    // The new broadphase brings its own pair cache, so the filter must be set again before objects
    // return.
    m.world.getPairCache()->setOverlapFilterCallback(&m.filter);
    for (const Entry& e : in) {
        if (auto* body = btRigidBody::upcast(e.object))
            m.world.addRigidBody(body, e.group, e.mask);
        else
            m.world.addCollisionObject(e.object, e.group, e.mask);
    }
    // The old broadphase is freed only here, when the world no longer uses it.
    m.broadphase = std::move(next);
}

void PhysicsWorld::SetSleepThresholds(float linear, float angular) {
    impl_->sleepLinear = linear;
    impl_->sleepAngular = angular;
    for (auto& b : impl_->bodies)
        if (b->body) b->body->setSleepingThresholds(linear, angular);
}

void PhysicsWorld::SetSolverIterations(int n) {
    impl_->world.getSolverInfo().m_numIterations = std::max(1, n);
}

namespace {
// Picks the closest live solid in two stages: needsCollision drops triggers before their shapes
// are tested, in place of Bullet's group test, and addSingleResult resolves each hit to its
// collider.
struct NearestSolid : btCollisionWorld::RayResultCallback {
    Collider* hit = nullptr;
    bool needsCollision(btBroadphaseProxy* p) const override {
        const PhysicsProxy* px = ProxyOf(static_cast<const btCollisionObject*>(p->m_clientObject));
        return px && px->kind != Kind::None && px->kind != Kind::Trigger;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool) override {
        const PhysicsProxy* px = ProxyOf(r.m_collisionObject);
        // For a compound Bullet reports the child index in the triangle field; a plain shape has
        // no such info and gives -1.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider::State* c = px ? Resolve(*px, child) : nullptr;
        // Returning the unchanged fraction ignores the hit without shortening the ray, so what
        // lies behind can still be found.
        if (!c || !IsLive(*c->collider) || c->collider->isTrigger()) return m_closestHitFraction;
        if (r.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            hit = c->collider;
        }
        return m_closestHitFraction;
    }
};
}  // namespace

const btDiscreteDynamicsWorld& PhysicsWorld::bullet() const {
    return impl_->world;
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit) const {
    Vec3 dir = direction.Normalized();
    float len = std::min(maxDistance, kMaxRay);
    // Written as a negated test so that a NaN length is refused along with zero and negative ones.
    if (dir == Vec3{} || !(len > 0)) return false;
    impl_->Sync();  // what code moved, showed or hid since the last step
    NearestSolid cb;
    impl_->world.rayTest(Bt(origin), Bt(origin + dir * len), cb);
    if (!cb.hit) return false;
    if (hit) {
        hit->collider = cb.hit;
        // The fraction is of the ray's length: 0.2 of a ray of 50 is a distance of 10. The point
        // follows from it because dir has unit length.
        hit->distance = cb.m_closestHitFraction * len;
        hit->point = origin + dir * hit->distance;
    }
    return true;
}

void PhysicsWorld::FixedStep(float dt) {
    impl_->Step(dt);
}

// Records belong to components, so an object's removal needs nothing here.
void PhysicsWorld::OnObjectRemoved(Object&) {}

void PhysicsWorld::OnComponentRemoved(Component& c) {
    if (auto* col = dynamic_cast<Collider*>(&c)) {
        // The state is null for a template's collider or one already removed, and then there is
        // nothing to undo.
        if (Collider::State* s = col->state()) impl_->Remove(*s);
    } else if (auto* rb = dynamic_cast<Rigidbody*>(&c)) {
        if (Rigidbody::State* s = rb->state()) impl_->Remove(*s);
    }
}

}  // namespace eng
