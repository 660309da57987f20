/*
 * Decides which objects Bullet may pair and turns its contact points into enter and exit events.
 * Collect runs after each substep and appends the pairs it finds to cur. After the last substep
 * Diff merges them, compares them with prev, queues the changes and makes the result the new prev;
 * Deliver then calls the handlers. Pairs hold raw pointers to collider states, so a collider's
 * pairs must be forgotten before its state is destroyed.
 */
#include "platform/physics/PhysicsWorldImpl.h"

namespace eng {

using namespace physics;

// Which pairs Bullet checks, and the enter and exit events drawn from its contact points.

bool Dispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    if (a->isActive() || b->isActive()) return true;
    return !a->hasContactResponse() || !b->hasContactResponse();
}

// Kind::None falls through to group 0, which matches no mask, so such an object pairs with
// nothing.
int physics::GroupOf(Kind kind, bool onBody) {
    switch (kind) {
        case Kind::Dynamic:
            return kDynamicGroup;
        case Kind::Static:
            return kStaticGroup;
        case Kind::Kinematic:
            return kKinematicGroup;
        case Kind::Trigger:
            return onBody ? kRidingTriggerGroup : kTriggerGroup;
        case Kind::None:
            break;
    }
    return 0;
}

// The filter asks both sides, so a change here must be made in both kinds' masks. A static trigger
// (group 8) has mask 1|4 = 5, which lacks the static group 2. A riding trigger (group 16) has
// 1|4|2 = 7, and the static mask 1|16 = 17 accepts it in return.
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
    // Equal owners are refused, two null ones included.
    return a && b && a->owner != b->owner;
}

// The wake comes first because it reads the pairs erased next. An erased pair gives no exit event,
// since Diff draws exits from prev alone.
void PhysicsWorld::Impl::ForgetPairs(std::uint32_t id) {
    WakeTouching(id);
    prev.erase(std::remove_if(prev.begin(), prev.end(),
                              [&](const Pair& p) { return p.a->id == id || p.b->id == id; }),
               prev.end());
}

// Bodies resting against this collider wake, so they notice it moved or left.
void PhysicsWorld::Impl::WakeTouching(std::uint32_t id) {
    for (const Pair& p : prev) {
        const Collider::State* other = p.a->id == id ? p.b : p.b->id == id ? p.a : nullptr;
        // Static colliders have no owner to wake. The true forces it on kinematic bodies too,
        // which Bullet would otherwise skip.
        if (other && other->owner && other->owner->inWorld) other->owner->body->activate(true);
    }
}

void PhysicsWorld::Impl::Collect() {
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int np = m->getNumContacts();
        // A manifold can outlive its points while the two boxes still overlap.
        if (np == 0) continue;
        const PhysicsProxy* pa = ProxyOf(m->getBody0());
        const PhysicsProxy* pb = ProxyOf(m->getBody1());
        if (!pa || !pb) continue;
        for (int j = 0; j < np; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > kStayDistance) continue;
            // The point's index picks the child of a compound. Resolve ignores it for a collider
            // with its own object, where it may be a triangle number.
            Collider::State* a = Resolve(*pa, pt.m_index0);
            Collider::State* b = Resolve(*pb, pt.m_index1);
            if (!a || !b || a == b || !a->id || !b->id) continue;
            // The smaller id goes first, so the key is the same whichever side Bullet lists first:
            // ids 7 and 3 give 3 in the high half and 7 in the low.
            if (a->id > b->id) std::swap(a, b);
            std::uint64_t key = (static_cast<std::uint64_t>(a->id) << 32) | b->id;
            bool touching = pt.getDistance() <= 0;
            // Merges only runs of points of one pair; repeats further apart, as from another
            // substep, are left to Diff. The first point found stays the pair's point.
            if (!cur.empty() && cur.back().key == key) {
                cur.back().touching |= touching;
                continue;
            }
            cur.push_back(
                {key, a, b, ToVec((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f), touching});
        }
    }
}

// Diff calls this after the last substep, so an event carries the velocity left once the solver
// has answered the contact, not the impact speed.
Vec3 PhysicsWorld::Impl::VelocityOf(const Collider::State& c) const {
    if (c.owner && c.owner->inWorld) return ToVec(c.owner->body->getLinearVelocity());
    return {};
}

// At least half the slots stay empty, which is what ends the probing in Find. For n = 20 the size
// goes 16, 32, 64 with 6 bits, so the shift is 58 and Slot yields 0 to 63.
void PairIndex::Clear(std::size_t n) {
    std::size_t size = 16;
    int bits = 4;
    while (size < 2 * n) {
        size *= 2;
        ++bits;
    }
    slots_.assign(size, 0);
    shift_ = 64 - bits;
}

// Probes onward from the key's slot, wrapping at the end, until the key or an empty slot turns up.
// `pairs` must be the list the index was filled from, as the slots hold only places in it.
int PairIndex::Find(const std::vector<Pair>& pairs, std::uint64_t key) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t s = Slot(key);; s = (s + 1) & mask) {
        const std::uint32_t at = slots_[s];
        if (at == 0) return -1;
        if (pairs[at - 1].key == key) return static_cast<int>(at - 1);
    }
}

// Neither grows the table nor looks for a duplicate: Clear must have been given a large enough
// count.
void PairIndex::Add(const std::vector<Pair>& pairs, std::uint32_t place) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t s = Slot(pairs[place].key);
    while (slots_[s] != 0) s = (s + 1) & mask;
    slots_[s] = place + 1;
}

void PhysicsWorld::Impl::Diff() {
    prevIndex.Clear(prev.size());
    for (std::size_t i = 0; i < prev.size(); ++i) prevIndex.Add(prev, static_cast<std::uint32_t>(i));
    // A pair seen in several substeps or points counts once: as first seen, touching if it ever was.
    seen.clear();
    // The count of cur is an upper bound for seen, which gets at most one entry per key.
    seenIndex.Clear(cur.size());
    for (const Pair& p : cur) {
        if (const int at = seenIndex.Find(seen, p.key); at >= 0) {
            seen[static_cast<std::size_t>(at)].touching |= p.touching;
            continue;
        }
        seen.push_back(p);
        seenIndex.Add(seen, static_cast<std::uint32_t>(seen.size() - 1));
    }
    // A pair only near (not touching) stays in the set only if it was in it; so a pair of the last
    // step stays exactly when it was seen again.
    cur.clear();
    for (const Pair& p : seen)
        if (p.touching || prevIndex.Find(prev, p.key) >= 0) cur.push_back(p);

    // Exits first, then enters, each in the order of their keys: a ball leaving one trigger for the
    // next hears it in that order, and of two balls the one that came into the world first is told
    // first.
    auto tell = [&](const std::vector<Pair>& from, const PairIndex& other, const std::vector<Pair>& in,
                    bool enter) {
        changed.clear();
        for (const Pair& p : from)
            if (other.Find(in, p.key) < 0) changed.push_back(p);
        std::sort(changed.begin(), changed.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
        for (const Pair& p : changed)
            events.push_back({p.a->collider, p.b->collider, p.a->trigger, p.b->trigger, enter, p.point,
                              VelocityOf(*p.a), VelocityOf(*p.b)});
    };
    // Exits can be looked up in seen instead of cur, because a pair of prev that was seen again is
    // kept in cur. An exit's point is the one stored in the last step.
    tell(prev, seenIndex, seen, false);
    tell(cur, prevIndex, prev, true);
    // Only now may prev change: prevIndex refers to places in it.
    prev.swap(cur);
    cur.clear();
}

namespace {
// The trigger flag must still be what it was when the event was drawn; a collider switched between
// solid and trigger since then takes no part in it.
bool Usable(const Collider& c, bool trigger) {
    return IsLive(c) && c.isTrigger() == trigger && c.state();
}
}  // namespace

void PhysicsWorld::Impl::DeliverSide(const Event& e, Collider& self, bool selfTrigger, Collider& other,
                                     bool otherTrigger, Vec3 selfVel, Vec3 otherVel) {
    bool trigger = selfTrigger || otherTrigger;
    if (!Usable(self, selfTrigger) || !Usable(other, otherTrigger)) return;
    scratch.clear();
    // Handlers run from a copy of the list, so one that adds a component does not disturb the
    // loop.
    for (auto& comp : self.object().components()) scratch.push_back(comp.get());
    bool told = false;
    for (Component* comp : scratch) {
        // A handler may switch either collider off or change it: nothing more is told then.
        if (told && (!Usable(self, selfTrigger) || !Usable(other, otherTrigger))) return;
        // The colliders are checked again only after a handler has run, as skipped components
        // change nothing.
        told = false;
        if (!comp->isLive()) continue;
        told = true;
        if (trigger) {
            if (e.enter)
                comp->OnTriggerEnter(other);
            else
                comp->OnTriggerExit(other);
        } else {
            // Velocity of the other as seen from this side: self at 2 and other at -1 along x give
            // -3.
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
        // The second side is checked afresh, since handlers of the first may have switched a
        // collider off.
        DeliverSide(e, *e.b, e.bTrigger, *e.a, e.aTrigger, e.velB, e.velA);
    }
    events.clear();
}

}  // namespace eng
