/*
 * Compares the scene's colliders and rigid bodies with the values last given to Bullet and passes
 * on what differs. Sync settles which bodies are live, then lets colliders find their owners,
 * shapes and poses, and lastly updates the bodies, since a changed solid marks its body dirty and
 * SyncBody then rebuilds it. TakeMoves needs the Bullet body that Rebuild makes, so a new body
 * must go through Sync first. WriteBack records the transform versions it causes, so the next Sync
 * does not take simulated motion for a move made by code.
 */
#include "platform/physics/PhysicsWorldImpl.h"

namespace eng {

using namespace physics;

// Keeping Bullet in step with the scene: colliders and bodies in and out of the world, poses,
// materials and moves handed over before a step, dynamic poses written back after it.

Rigidbody::State* PhysicsWorld::Impl::FindBody(const Collider& c) const {
    // Walks from the collider's own object up to the root, skipping bodies that are destroyed or
    // switched off.
    for (const Object* o = &c.object(); o; o = o->parent())
        for (auto& comp : o->components()) {
            auto* rb = dynamic_cast<Rigidbody*>(comp.get());
            if (!rb || rb->destroyed() || !rb->enabled()) continue;
            Rigidbody::State* s = rb->state();
            // The nearest enabled body decides alone: when it is not live the answer is null, and
            // the search does not go on to a body farther up.
            return s && s->live ? s : nullptr;
        }
    return nullptr;
}

btTransform PhysicsWorld::Impl::ObjectPose(const Rigidbody::State& b) const {
    const Transform& t = b.rb->transform();
    return Pose(t.position(), t.rotation());
}

// The collider's pose relative to its body, or in the world when it has none.
btTransform PhysicsWorld::Impl::LocalPose(const Collider::State& c) const {
    const Collider& col = *c.collider;
    const Transform& t = col.transform();
    Vec3 offset = Scale(t.lossyScale(), col.center());
    // On the body's own object the offset is the whole answer. With a zero center this gives an
    // identity pose without rounding, which lets BodyShape use the collider's shape directly.
    if (c.owner && &c.owner->rb->object() == &col.object()) return Pose(offset, Quat{});
    Quat r = t.rotation();
    btTransform world = Pose(t.position() + r * offset, r);
    // With a body at (10,0,0), a child at (12,0,0), scale 2, center (1,0,0) and no rotations, the
    // offset is (2,0,0), the world pose (14,0,0) and the result (4,0,0).
    return c.owner ? ObjectPose(*c.owner).inverse() * world : world;
}

// Enters the collider under a new id; a nonzero id means it is in. Shape, local pose and material
// must be up to date by now, because they are read here. A solid of a body gets no Bullet object,
// just a place in the body's list, and the dirty flag makes SyncBody build it in.
void PhysicsWorld::Impl::PutIn(Collider::State& c) {
    Collider& col = *c.collider;
    c.id = nextId++;
    c.trigger = col.isTrigger();
    if (c.owner && !c.trigger) {
        c.child = static_cast<int>(c.owner->solids.size());
        c.owner->solids.push_back(&c);
        c.owner->dirty = true;
        return;
    }
    if (!c.object) c.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *c.object;
    o.setCollisionShape(c.shape.get());
    c.proxy.kind = c.trigger ? Kind::Trigger : Kind::Static;
    c.proxy.body = c.owner;
    c.proxy.collider = &c;
    c.proxy.owner = c.owner ? static_cast<const void*>(c.owner) : static_cast<const void*>(&col.object());
    // Bullet keeps this raw pointer, so the State must stay at its address while the object is in
    // the world.
    o.setUserPointer(&c.proxy);
    int flags = c.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    // A trigger riding on a body moves every step; a static collider only when code moves it.
    flags |= c.owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    o.setCollisionFlags(flags);
    // The object is reused when a collider comes back, and setActivationState would not leave
    // DISABLE_DEACTIVATION; forcing it lets a former riding trigger become a static one.
    o.forceActivationState(c.owner ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    o.setWorldTransform(c.owner ? ObjectPose(*c.owner) * c.local : c.local);
    o.setFriction(c.friction);
    o.setRestitution(c.bounciness);
    world.addCollisionObject(&o, GroupOf(c.proxy.kind, c.owner), MaskOf(c.proxy.kind, c.owner));
    if (c.owner) c.owner->triggers.push_back(&c);
}

// Does nothing for a collider that is already out. It goes by the stored owner and trigger flag,
// which tell where PutIn placed it, so call it before changing either of them.
void PhysicsWorld::Impl::TakeOut(Collider::State& c) {
    if (!c.id) return;
    ForgetPairs(c.id);
    if (c.owner && !c.trigger) {
        auto& v = c.owner->solids;
        v.erase(std::remove(v.begin(), v.end(), &c), v.end());
        // The child indices of the remaining solids may now be off by one. The dirty flag keeps
        // SyncPose from using them until BodyShape numbers them again.
        c.owner->dirty = true;
        c.child = -1;
    } else {
        world.removeCollisionObject(c.object.get());
        if (c.owner) {
            auto& v = c.owner->triggers;
            v.erase(std::remove(v.begin(), v.end(), &c), v.end());
        }
    }
    c.id = 0;
}

// Takes the body out of the world but keeps its Bullet objects for a return. A dynamic body's
// velocities go to the component, where Rebuild finds them when it comes back.
void PhysicsWorld::Impl::TakeOut(Rigidbody::State& b) {
    b.moving = false;
    if (!b.inWorld) return;
    if (!b.kinematic)
        b.rb->StoreVelocity(ToVec(b.body->getLinearVelocity()), ToVec(b.body->getAngularVelocity()));
    world.removeRigidBody(b.body.get());
    b.inWorld = false;
}

void PhysicsWorld::Impl::SyncCollider(Collider::State& c, bool rescan, bool recheck) {
    Collider& col = *c.collider;
    // A collider that is out is tested at each sync, one that is in just when a recheck is asked
    // for.
    if ((recheck || !c.id) && !IsLive(col)) {
        TakeOut(c);
        return;
    }
    std::uint64_t ver = col.transform().version();
    bool moved = ver != c.knownVersion;
    bool reshape = !c.shape || col.shapeVersion() != c.shapeVersion || !(col.center() == c.center);
    if (moved || rescan) {
        Rigidbody::State* owner = FindBody(col);
        if (owner != c.owner) {
            // Must come before the new owner is stored, or the collider would be searched for in
            // the wrong body's lists.
            TakeOut(c);
            c.owner = owner;
            reshape = true;  // a mesh is a hull on a body and a triangle mesh elsewhere
        }
    }
    // The flag decides between a child shape and an object of its own, so a change means leaving
    // under the old flag and entering again below under the new one.
    if (c.id && col.isTrigger() != c.trigger) TakeOut(c);
    if (moved || !c.shape) {
        // Mirroring does not change the size: going from scale (2,1,1) to (-2,1,1) gives the same
        // absolute values and by itself causes no new shape.
        Vec3 s = Abs(col.transform().lossyScale());
        if (!(s == c.scale)) reshape = true;
        c.scale = s;
    }
    if (reshape && !Reshape(c)) return;
    if (moved || reshape || !c.id) SyncPose(c, ver);
    SyncMaterial(c);
    if (!c.id) PutIn(c);
}

// Whether the collider has a Bullet object of its own rather than being a child of its body's shape.
static bool OwnObject(const Collider::State& c) {
    return !c.owner || c.trigger;
}

// A new shape for the collider; false when it has none (it is out of the world then).
bool PhysicsWorld::Impl::Reshape(Collider::State& c) {
    Collider& col = *c.collider;
    const bool own = OwnObject(c);
    c.shapeVersion = col.shapeVersion();
    c.center = col.center();
    bool wasIn = c.id != 0;
    // Bullet caches contact data for the pair of shapes, so the object leaves the world while its
    // shape is replaced. What rests on it is woken first, as its support may change.
    if (wasIn && own) {
        WakeTouching(c.id);
        world.removeCollisionObject(c.object.get());
    }
    if (!BuildShape(c)) {
        // Put back for a moment because TakeOut, called next, removes the object itself and
        // expects to find it in the world.
        if (wasIn && own)
            world.addCollisionObject(c.object.get(), GroupOf(c.proxy.kind, c.owner),
                                     MaskOf(c.proxy.kind, c.owner));
        TakeOut(c);
        Retire(c);
        return false;
    }
    if (wasIn && own) {
        c.object->setCollisionShape(c.shape.get());
        world.addCollisionObject(c.object.get(), GroupOf(c.proxy.kind, c.owner),
                                 MaskOf(c.proxy.kind, c.owner));
    } else if (wasIn) {
        c.owner->dirty = true;
    }
    return true;
}

// The collider's pose from its transform, handed to its object or its body's shape.
void PhysicsWorld::Impl::SyncPose(Collider::State& c, std::uint64_t version) {
    btTransform local = LocalPose(c);
    // Below the tolerance the old pose is kept, so slow moves add up rather than get lost.
    bool changed = !Same(local, c.local);
    if (changed) c.local = local;
    c.knownVersion = version;
    // A collider that is out needs nothing more: PutIn reads the stored local pose when it enters.
    if (!c.id || !changed) return;
    if (!c.owner) {
        WakeTouching(c.id);
        c.object->setWorldTransform(local);
        world.updateSingleAabb(c.object.get());
    } else if (!c.trigger) {
        Rigidbody::State& b = *c.owner;
        // A compound that is up to date can have its child moved in place. A body using its single
        // solid's shape directly has no child to move, so once that solid leaves the origin the
        // body must be rebuilt with a compound.
        if (b.compound && !b.dirty && c.child >= 0) {
            b.compound->updateChildTransform(c.child, local, true);
            if (b.inWorld) world.updateSingleAabb(b.body.get());
        } else {
            b.dirty = true;
        }
    }
}

// A missing material counts as a default PhysicMaterial. For a solid on a body the values are just
// stored here; SyncBody passes on those of the first solid.
void PhysicsWorld::Impl::SyncMaterial(Collider::State& c) {
    const PhysicMaterial m = c.collider->material() ? *c.collider->material() : PhysicMaterial{};
    if (m.friction == c.friction && m.bounciness == c.bounciness) return;
    c.friction = m.friction;
    c.bounciness = m.bounciness;
    if (c.id && OwnObject(c)) {
        c.object->setFriction(m.friction);
        c.object->setRestitution(m.bounciness);
    }
}

// Sets all three poses together: Bullet reads a kinematic body's pose from its motion state and
// derives its velocity from the interpolation pose, so a stale one would undo the jump or turn it
// into a burst of speed.
void PhysicsWorld::Impl::Teleport(Rigidbody::State& b, const btTransform& t) {
    btRigidBody& body = *b.body;
    body.setWorldTransform(t);
    body.setInterpolationWorldTransform(t);
    b.motion->setWorldTransform(t);
    body.activate(true);  // a kinematic one too: what rests on it must notice
    if (b.inWorld) world.updateSingleAabb(&body);
}

void PhysicsWorld::Impl::Rebuild(Rigidbody::State& b) {
    Rigidbody& rb = *b.rb;
    bool kinematic = rb.isKinematic();
    btVector3 lin(0, 0, 0), ang(0, 0, 0);
    // A body that stays in the world with the same kind keeps its current velocity, for instance
    // when a collider is added. One that is or becomes kinematic otherwise starts from zero.
    if (b.inWorld && kinematic == b.kinematic) {
        lin = b.body->getLinearVelocity();
        ang = b.body->getAngularVelocity();
    } else if (!kinematic) {
        // Coming in, back from hiding, or turning dynamic: what was kept or set meanwhile.
        lin = Bt(rb.storedVelocity());
        ang = Bt(rb.storedAngularVelocity());
    }
    // Bullet sorts a body by its flags, group and mask when it is added, so it has to be out while
    // these change.
    if (b.inWorld) world.removeRigidBody(b.body.get());
    b.inWorld = false;

    btCollisionShape* shape = BodyShape(b);
    btTransform pose = ObjectPose(b);
    if (!b.body) {
        b.motion = std::make_unique<btDefaultMotionState>(pose);
        // The mass of 1 is provisional; SetMotion sets the real one below.
        btRigidBody::btRigidBodyConstructionInfo info(1, b.motion.get(), shape);
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b.proxy);
        b.body->setSleepingThresholds(sleepLinear, sleepAngular);
    }
    btRigidBody& body = *b.body;
    // The shape comes before SetMotion, which computes the inertia from it, and TakeSettings comes
    // before addRigidBody, which looks at the gravity flag.
    body.setCollisionShape(shape);
    SetMotion(b, kinematic);
    TakeSettings(b);

    b.proxy.kind = b.solids.empty() ? Kind::None : kinematic ? Kind::Kinematic : Kind::Dynamic;
    b.kinematic = kinematic;
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    b.motion->setWorldTransform(pose);
    world.addRigidBody(&body, GroupOf(b.proxy.kind), MaskOf(b.proxy.kind));
    body.setGravity(b.gravity && !kinematic ? Bt(gravity) : btVector3(0, 0, 0));
    body.setLinearVelocity(lin);
    body.setAngularVelocity(ang);
    body.setInterpolationLinearVelocity(lin);
    body.setInterpolationAngularVelocity(ang);
    if (!kinematic) body.activate(true);
    b.inWorld = true;
    b.dirty = false;
    // Recording the object's present pose and version keeps the check at the end of SyncBody from
    // teleporting the body right after a rebuild.
    b.knownPos = ToVec(pose.getOrigin());
    b.knownRot = rb.transform().rotation();
    b.knownVersion = rb.transform().version();
}

// The body's shape: its one solid's own when that sits at the body's origin, else a compound of
// its solids (or a placeholder when it has none). The old compound is retired.
btCollisionShape* PhysicsWorld::Impl::BodyShape(Rigidbody::State& b) {
    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = &placeholder;
    // One box with a zero center on the body's object is used as it is; the same box with center
    // (0,1,0), or two boxes, need a compound.
    if (b.solids.size() == 1 && IsIdentity(b.solids[0]->local)) {
        shape = b.solids[0]->shape.get();
    } else if (!b.solids.empty()) {
        compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
        for (Collider::State* c : b.solids) compound->addChildShape(c->local, c->shape.get());
        shape = compound.get();
    }
    // Follows the order in which children were added. If A leaves A, B, C, then B goes from 1 to 0
    // and C from 2 to 1.
    for (std::size_t i = 0; i < b.solids.size(); ++i) b.solids[i]->child = static_cast<int>(i);
    // The Bullet body still points to the old compound until Rebuild sets the new shape, so it is
    // kept alive until Sync ends.
    if (b.compound) retired.push_back({std::move(b.compound), nullptr, nullptr});
    b.compound = std::move(compound);
    return shape;
}

// Mass and inertia, and the flags of a kinematic or a dynamic body.
void PhysicsWorld::Impl::SetMotion(Rigidbody::State& b, bool kinematic) {
    btRigidBody& body = *b.body;
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    // Bullet treats a mass of zero as static, so a dynamic body gets at least 0.0001.
    b.mass = std::max(b.rb->mass(), 1e-4f);
    if (kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));  // this sets the static flag, cleared below
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Left unmoved it falls asleep like any body, and what rests on it can sleep then.
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
    } else {
        btVector3 inertia(0, 0, 0);
        body.getCollisionShape()->calculateLocalInertia(b.mass, inertia);
        body.setMassProps(b.mass, inertia);
        body.setCollisionFlags(flags);
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
    }
    body.updateInertiaTensor();
}

// Drag, friction, bounce (its first solid's) and gravity as the body's component has them.
void PhysicsWorld::Impl::TakeSettings(Rigidbody::State& b) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    b.drag = rb.drag();
    b.angularDrag = rb.angularDrag();
    body.setDamping(Damping(b.drag), Damping(b.angularDrag));
    const Collider::State* first = b.solids.empty() ? nullptr : b.solids[0];
    b.friction = first ? first->friction : PhysicMaterial{}.friction;
    b.bounciness = first ? first->bounciness : PhysicMaterial{}.bounciness;
    body.setFriction(b.friction);
    body.setRestitution(b.bounciness);
    b.gravity = rb.useGravity();
    // With this flag set, Bullet does not give the body the world's gravity when it is added.
    body.setFlags(b.gravity ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                            : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
}

// Needs a live body whose colliders are already synced. After a rebuild the comparisons below find
// the stored settings equal; otherwise they pass on single changes without one.
void PhysicsWorld::Impl::SyncBody(Rigidbody::State& b) {
    Rigidbody& rb = *b.rb;
    if (b.dirty || !b.inWorld || rb.isKinematic() != b.kinematic) Rebuild(b);
    btRigidBody& body = *b.body;
    // Both sides are clamped, so a mass of 0 compares as 0.0001 with 0.0001 and does not wake the
    // body at every sync. A kinematic body keeps Bullet mass 0 and gets its real mass when it
    // turns dynamic.
    if (!b.kinematic && std::max(rb.mass(), 1e-4f) != b.mass) {
        b.mass = std::max(rb.mass(), 1e-4f);
        btVector3 inertia(0, 0, 0);
        body.getCollisionShape()->calculateLocalInertia(b.mass, inertia);
        body.setMassProps(b.mass, inertia);
        body.updateInertiaTensor();
        body.activate(true);
    }
    if (rb.drag() != b.drag || rb.angularDrag() != b.angularDrag) {
        b.drag = rb.drag();
        b.angularDrag = rb.angularDrag();
        body.setDamping(Damping(b.drag), Damping(b.angularDrag));
    }
    if (rb.useGravity() != b.gravity) {
        b.gravity = rb.useGravity();
        body.setFlags(b.gravity ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                                : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        if (!b.kinematic) {
            // The flag alone does not alter the gravity a body already has, so that is set too,
            // and a sleeping body is woken to feel it.
            body.setGravity(b.gravity ? Bt(gravity) : btVector3(0, 0, 0));
            body.activate(true);
        }
    }
    if (!b.solids.empty()) {
        const Collider::State& first = *b.solids[0];
        if (first.friction != b.friction || first.bounciness != b.bounciness) {
            b.friction = first.friction;
            b.bounciness = first.bounciness;
            body.setFriction(b.friction);
            body.setRestitution(b.bounciness);
        }
    }

    // Code moved, re-parented or detached the object: the body jumps to it.
    const Transform& t = rb.transform();
    if (t.version() != b.knownVersion) {
        Vec3 p = t.position();
        Quat q = t.rotation();
        // The version can change while the world pose stays the same, as when re-parented in
        // place; then the body is left asleep.
        if (!(p == b.knownPos && q == b.knownRot)) Teleport(b, Pose(p, q));
        b.knownPos = p;
        b.knownRot = q;
        b.knownVersion = t.version();
    }
}

// The moves and forces handed over since the last step.
void PhysicsWorld::Impl::TakeMoves(Rigidbody::State& b) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    b.moving = false;
    if (rb.hasMoveRotation() || rb.hasMovePosition()) {
        // Starting from the body's current pose, a move of position alone keeps the rotation, and
        // the other way round.
        btTransform from = body.getWorldTransform();
        btTransform to = from;
        if (rb.hasMoveRotation()) to.setRotation(Bt(rb.pendingRotation().Normalized()));
        if (rb.hasMovePosition()) to.setOrigin(Bt(rb.pendingPosition()));
        rb.ClearMoves();
        // A kinematic body keeps both ends of the move for the step, and WriteBack gives the
        // object the end pose. A dynamic one jumps there at once.
        if (b.kinematic) {
            b.moving = true;
            b.from = from;
            b.to = to;
            body.activate(true);
        } else {
            Teleport(b, to);
        }
    }
    b.force = rb.pendingForce();
    rb.ClearForce();
    // A zero force must not wake the body, or none could ever fall asleep.
    if (!(b.force == Vec3{}) && !b.kinematic) body.activate(true);
}

void PhysicsWorld::Impl::Sync() {
    // Bodies first: whether they are live decides where colliders belong.
    for (auto& bp : bodies) {
        Rigidbody::State& b = *bp;
        bool live = IsLive(*b.rb);
        if (live != b.live) {
            b.live = live;
            // Colliders choose their owner by whether a body is live, so a change here makes all
            // of them look for it again in this same call.
            attachDirty = true;
            if (!live) TakeOut(b);
        }
        if (!live) {
            // Requests made while the body is out are dropped, so they do not pile up and act at
            // once when it returns.
            b.rb->ClearMoves();
            b.rb->ClearForce();
        }
    }
    bool rescan = attachDirty;
    attachDirty = false;
    const bool recheck = liveChanged || rescan;
    liveChanged = false;
    for (std::size_t i = 0; i < colliders.size(); ++i) SyncCollider(*colliders[i], rescan, recheck);
    for (auto& bp : bodies)
        if (bp->live) SyncBody(*bp);
    // By now the rebuilt bodies point to their new shapes, so the replaced ones can go.
    retired.clear();
}

void PhysicsWorld::Impl::WriteBack() {
    for (auto& bp : bodies) {
        Rigidbody::State& b = *bp;
        if (!b.inWorld) continue;
        btTransform t;
        if (b.kinematic) {
            // Without a move the object already has its pose; clearing the flag afterwards ensures
            // that a move is written once.
            if (!b.moving) continue;
            t = b.to;
            b.moving = false;
        } else {
            t = b.body->getWorldTransform();
        }
        Vec3 p = ToVec(t.getOrigin());
        Quat q = ToQuat(t.getRotation());
        if (p == b.knownPos && q == b.knownRot) continue;  // asleep, or not moved
        Transform& tr = b.rb->transform();
        tr.SetPosition(p);
        tr.SetRotation(q);
        b.knownPos = p;
        b.knownRot = q;
        // Read after both setters, since they may raise the version. The colliders' versions are
        // taken for the same reason: they moved along with the body, so their poses relative to it
        // still hold.
        b.knownVersion = tr.version();
        for (Collider::State* c : b.solids) c->knownVersion = c->collider->transform().version();
        for (Collider::State* c : b.triggers) c->knownVersion = c->collider->transform().version();
    }
}

}  // namespace eng
