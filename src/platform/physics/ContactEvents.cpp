/*
 * Filters the pairs Bullet tests and turns contact points into calls on components. Collect adds
 * to `cur` after each substep; Diff then sorts it, compares it with `prev`, the set of the step
 * before, and queues events for Deliver to send. Both walks in Diff need `prev` sorted by key with
 * one entry per pair. Pairs hold raw pointers to collider states, so ForgetPairs must drop a
 * collider's pairs before its state is freed.
 */
#include "platform/physics/PhysicsWorldImpl.h"

namespace eng {

using namespace physics;

// Which pairs Bullet checks, and the enter and exit events drawn from its contact points.

bool Dispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    if (a->isActive() || b->isActive()) return true;
    // Two inactive objects are still tested if one has no contact response, so a body asleep
    // inside such an object keeps its contact.
    return !a->hasContactResponse() || !b->hasContactResponse();
}

int physics::GroupOf(Kind kind, bool onBody) {
    switch (kind) {
        case Kind::Dynamic:
            return kDynamicGroup;
        case Kind::Static:
            return kStaticGroup;
        case Kind::Kinematic:
            return kKinematicGroup;
        case Kind::Trigger:
            // Riding triggers have a group of their own so that static solids can accept them and
            // still ignore static triggers.
            return onBody ? kRidingTriggerGroup : kTriggerGroup;
        case Kind::None:
            break;
    }
    return 0;
}

// The filter asks both sides, so a pair must be listed in both masks. A riding trigger lists
// static and static lists riding triggers, so they pair; a static trigger lists no static group,
// so that pair is dropped.
int physics::MaskOf(Kind kind, bool onBody) {
    switch (kind) {
        case Kind::Dynamic:
            return kDynamicGroup | kStaticGroup | kKinematicGroup | kTriggerGroup | kRidingTriggerGroup;
        case Kind::Static:
            return kDynamicGroup | kRidingTriggerGroup;
        case Kind::Kinematic:
            return kDynamicGroup | kTriggerGroup | kRidingTriggerGroup;
        case Kind::Trigger:
            return kDynamicGroup | kKinematicGroup | (onBody ? kStaticGroup : 0);
        case Kind::None:
            break;
    }
    return 0;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
    const PhysicsProxy* a = ProxyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const PhysicsProxy* b = ProxyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    // An object without a proxy pairs with nothing.
    return a && b && a->owner != b->owner;
}

void PhysicsWorld::Impl::ForgetPairs(std::uint32_t id) {
    // Waking comes first because it reads the pairs erased below. With them gone, Diff finds
    // nothing to send an exit for.
    WakeTouching(id);
    prev.erase(std::remove_if(prev.begin(), prev.end(),
                              [&](const Pair& p) { return p.a->id == id || p.b->id == id; }),
               prev.end());
}

// Bodies resting against this collider wake, so they notice it moved or left.
void PhysicsWorld::Impl::WakeTouching(std::uint32_t id) {
    for (const Pair& p : prev) {
        const Collider::State* other = p.a->id == id ? p.b : p.b->id == id ? p.a : nullptr;
        // The forced activate also wakes kinematic bodies, which a plain one leaves asleep.
        if (other && other->owner && other->owner->inWorld) other->owner->body->activate(true);
    }
}

void PhysicsWorld::Impl::Collect() {
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int np = m->getNumContacts();
        if (np == 0) continue;
        const PhysicsProxy* pa = ProxyOf(m->getBody0());
        const PhysicsProxy* pb = ProxyOf(m->getBody1());
        if (!pa || !pb) continue;
        for (int j = 0; j < np; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > kStayDistance) continue;
            // A compound body is one Bullet object, so the point's child index is needed to find
            // the collider.
            Collider::State* a = Resolve(*pa, pt.m_index0);
            Collider::State* b = Resolve(*pb, pt.m_index1);
            if (!a || !b || a == b || !a->id || !b->id) continue;
            // The smaller id goes in the high half, so a pair has one key whichever way Bullet
            // reports it: ids 7 and 3 give (3 << 32) | 7.
            if (a->id > b->id) std::swap(a, b);
            std::uint64_t key = (static_cast<std::uint64_t>(a->id) << 32) | b->id;
            bool touching = pt.getDistance() <= 0;
            if (!cur.empty() && cur.back().key == key) {
                // Only the flag is merged; the position stays that of the point stored first.
                cur.back().touching |= touching;
                continue;
            }
            cur.push_back(
                {key, a, b, ToVec((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f), touching});
        }
    }
}

Vec3 PhysicsWorld::Impl::VelocityOf(const Collider::State& c) const {
    if (c.owner && c.owner->inWorld) return ToVec(c.owner->body->getLinearVelocity());
    return {};
}

void PhysicsWorld::Impl::Diff() {
    std::sort(cur.begin(), cur.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    // Merge duplicates; a pair only near (not touching) stays in the set only if it was in it.
    std::size_t n = 0, i = 0;
    for (std::size_t j = 0; j < cur.size(); ++j) {
        if (n > 0 && cur[n - 1].key == cur[j].key) {
            cur[n - 1].touching |= cur[j].touching;
            continue;
        }
        cur[n++] = cur[j];
    }
    cur.resize(n);
    n = 0;
    for (std::size_t j = 0; j < cur.size(); ++j) {
        while (i < prev.size() && prev[i].key < cur[j].key) ++i;
        // A gap of 0.0005 keeps a pair that was already known but does not start a new one, so a
        // hovering contact does not flicker between enter and exit.
        bool known = i < prev.size() && prev[i].key == cur[j].key;
        if (cur[j].touching || known) cur[n++] = cur[j];
    }
    cur.resize(n);

    auto event = [&](const Pair& p, bool enter) {
        // Velocities are read after the last substep, so they include the solver's response.
        // Storing them gives both sides the same values even if a handler changes a body.
        events.push_back({p.a->collider, p.b->collider, p.a->trigger, p.b->trigger, enter, p.point,
                          VelocityOf(*p.a), VelocityOf(*p.b)});
    };
    // Exits first: a ball leaving one trigger for the next hears it in that order.
    i = 0;
    // Both lists are walked in key order. With 5 and 9 in `prev` and 5 and 12 in `cur`, this loop
    // sends an exit for 9, the next an enter for 12, and 5 gets nothing.
    for (std::size_t j = 0; i < prev.size(); ++i) {
        while (j < cur.size() && cur[j].key < prev[i].key) ++j;
        if (j == cur.size() || cur[j].key != prev[i].key) event(prev[i], false);
    }
    i = 0;
    for (std::size_t j = 0; j < cur.size(); ++j) {
        while (i < prev.size() && prev[i].key < cur[j].key) ++i;
        if (i == prev.size() || prev[i].key != cur[j].key) event(cur[j], true);
    }
    prev.swap(cur);
    cur.clear();
}

namespace {
bool Usable(const Collider& c, bool trigger) {
    // A trigger flag changed since the event would make it the wrong kind of call, and a collider
    // without state has left the world.
    return IsLive(c) && c.isTrigger() == trigger && c.state();
}
}  // namespace

void PhysicsWorld::Impl::DeliverSide(const Event& e, Collider& self, bool selfTrigger, Collider& other,
                                     bool otherTrigger, Vec3 selfVel, Vec3 otherVel) {
    bool trigger = selfTrigger || otherTrigger;
    scratch.clear();
    // Handlers may add or remove components, which would upset a loop over the object's own list.
    for (auto& comp : self.object().components()) scratch.push_back(comp.get());
    for (Component* comp : scratch) {
        // A handler may switch either collider off or change it: nothing more is told then.
        if (!Usable(self, selfTrigger) || !Usable(other, otherTrigger)) return;
        if (!comp->isLive()) continue;
        if (trigger) {
            if (e.enter)
                comp->OnTriggerEnter(other);
            else
                comp->OnTriggerExit(other);
        } else {
            // Relative to the receiver: with self at (3, 0, 0) and the other at rest this is (-3,
            // 0, 0), and the other side is told (3, 0, 0).
            Collision col{&other, &other.object(), e.point, otherVel - selfVel};
            if (e.enter)
                comp->OnCollisionEnter(col);
            else
                comp->OnCollisionExit(col);
        }
    }
}

void PhysicsWorld::Impl::Deliver() {
    for (std::size_t k = 0; k < events.size(); ++k) {
        const Event e = events[k];
        DeliverSide(e, *e.a, e.aTrigger, *e.b, e.bTrigger, e.velA, e.velB);
        DeliverSide(e, *e.b, e.bTrigger, *e.a, e.aTrigger, e.velB, e.velA);
    }
    events.clear();
}

}  // namespace eng
