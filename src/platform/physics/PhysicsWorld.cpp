#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/physics/BodyState.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderState.h"
#include "platform/physics/PhysicsProxy.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace eng {

static_assert(sizeof(btScalar) == sizeof(float), "meshes are handed to Bullet as float triples");

namespace {

using Kind = PhysicsProxy::Kind;

constexpr float kMinSize = 1e-4f;      // shapes never shrink to nothing
constexpr float kHullMargin = 0.005f;  // Bullet's 0.04 would fatten a hull by 40% of a ball's radius
constexpr float kSleepLinear = 0.05f;  // Bullet's 0.8 would put a slowly rolling ball to sleep
constexpr float kSleepAngular = 0.1f;
constexpr float kMaxRay = 1e6f;
// A touch begins at distance <= 0 and lasts while within this: a resting ball hovers around zero.
constexpr float kStayDistance = 1e-3f;

btVector3 Bt(Vec3 v) {
    return {v.x, v.y, v.z};
}
btQuaternion Bt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
Vec3 ToVec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
Quat ToQuat(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
btTransform Pose(Vec3 p, Quat q) {
    return btTransform(Bt(q), Bt(p));
}
Vec3 Abs(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// Bullet damps by (1 - damping)^t; a drag d should leave e^-(d t) of the speed.
float Damping(float drag) {
    return drag <= 0 ? 0.0f : 1.0f - std::exp(-drag);
}

bool Same(const btTransform& a, const btTransform& b) {
    constexpr float eps = 1e-6f;
    if ((a.getOrigin() - b.getOrigin()).length2() > eps * eps) return false;
    btQuaternion qa = a.getRotation(), qb = b.getRotation();
    if (qa.dot(qb) < 0) qb = -qb;
    return std::fabs(qa.x() - qb.x()) < eps && std::fabs(qa.y() - qb.y()) < eps &&
           std::fabs(qa.z() - qb.z()) < eps && std::fabs(qa.w() - qb.w()) < eps;
}

bool IsIdentity(const btTransform& t) {
    return Same(t, btTransform::getIdentity());
}

btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

const PhysicsProxy* ProxyOf(const btCollisionObject* o) {
    return o ? static_cast<const PhysicsProxy*>(o->getUserPointer()) : nullptr;
}

// The collider a contact or ray hit on this Bullet object means; `child` is the shape's child index.
Collider::State* Resolve(const PhysicsProxy& p, int child) {
    if (p.collider) return p.collider;
    if (!p.body || p.body->solids.empty()) return nullptr;
    if (!p.body->compound) return p.body->solids[0];
    if (child < 0 || child >= static_cast<int>(p.body->solids.size())) return nullptr;
    return p.body->solids[child];
}

class Dispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    // Two sleeping objects keep their contacts as they are. Pairs with a trigger are always checked,
    // so a trigger switched on finds what already rests in it.
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (a->isActive() || b->isActive()) return true;
        return !a->hasContactResponse() || !b->hasContactResponse();
    }
};

class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const PhysicsProxy* a = ProxyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const PhysicsProxy* b = ProxyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a || !b || a->kind == Kind::None || b->kind == Kind::None) return false;
        if (a->owner == b->owner) return false;
        if (a->kind == Kind::Trigger) return b->kind != Kind::Trigger;
        if (b->kind == Kind::Trigger) return true;
        return a->kind == Kind::Dynamic || b->kind == Kind::Dynamic;
    }
};

bool IsLive(const Component& c) {
    return c.isLive() && !c.object().isTemplate();
}

struct Pair {
    std::uint64_t key;
    Collider::State* a;
    Collider::State* b;
    Vec3 point;
    bool touching;  // some point at distance <= 0, not only within the stay distance
};

struct Event {
    Collider* a;
    Collider* b;
    bool aTrigger;
    bool bTrigger;
    bool enter;
    Vec3 point;
    Vec3 velA;
    Vec3 velB;
};

}  // namespace

struct PhysicsWorld::Impl {
    explicit Impl(Scene& s);
    ~Impl();

    void Add(Collider& c);
    void Add(Rigidbody& rb);
    void Remove(Collider::State& c);
    void Remove(Rigidbody::State& b);
    void Step(float dt);

    void Sync();
    void SyncCollider(Collider::State& c, bool rescan);
    void SyncBody(Rigidbody::State& b);
    void TakeMoves(Rigidbody::State& b);
    bool BuildShape(Collider::State& c);
    void Retire(Collider::State& c);
    void PutIn(Collider::State& c);
    void TakeOut(Collider::State& c);
    void TakeOut(Rigidbody::State& b);
    void Rebuild(Rigidbody::State& b);
    void Teleport(Rigidbody::State& b, const btTransform& t);
    void ForgetPairs(std::uint32_t id);
    void WakeTouching(std::uint32_t id);
    Rigidbody::State* FindBody(const Collider& c) const;
    btTransform ObjectPose(const Rigidbody::State& b) const;
    btTransform LocalPose(const Collider::State& c) const;
    void Collect();
    void WriteBack();
    void Diff();
    void Deliver();
    void DeliverSide(const Event& e, Collider& self, bool selfTrigger, Collider& other, bool otherTrigger,
                     Vec3 selfVel, Vec3 otherVel);
    Vec3 VelocityOf(const Collider::State& c) const;

    Scene& scene;
    btDefaultCollisionConfiguration config;
    Dispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    PairFilter filter;
    btSphereShape placeholder{0.01f};  // the shape of a body without solid colliders; it pairs with nothing
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    Vec3 gravity{0, -9.81f, 0};
    int substeps = 2;
    std::uint32_t nextId = 1;
    bool attachDirty = false;
    std::vector<std::unique_ptr<Rigidbody::State>> bodies;
    std::vector<std::unique_ptr<Collider::State>> colliders;
    // Shapes replaced or orphaned since the last sync: Bullet may still point at them until then.
    struct Retired {
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btTriangleIndexVertexArray> array;
        std::shared_ptr<const TriangleMesh> mesh;
    };
    std::vector<Retired> retired;
    std::vector<Pair> prev;  // last step's touching pairs, sorted by key
    std::vector<Pair> cur;
    std::vector<Event> events;
    std::vector<Component*> scratch;
};

PhysicsWorld::Impl::Impl(Scene& s) : scene(s) {
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Sleeping and static objects do not move; the world updates their boxes when it moves them.
    world.setForceUpdateAllAabbs(false);
    world.setGravity(Bt(gravity));
}

PhysicsWorld::Impl::~Impl() {
    for (auto& b : bodies)
        if (b->inWorld) world.removeRigidBody(b->body.get());
    for (auto& c : colliders)
        if (c->id && c->object) world.removeCollisionObject(c->object.get());
    for (auto& c : colliders) c->collider->SetState(nullptr);
    for (auto& b : bodies) b->rb->SetState(nullptr);
}

void PhysicsWorld::Impl::Add(Collider& c) {
    if (c.state() || c.object().isTemplate()) return;
    auto s = std::make_unique<Collider::State>();
    s->collider = &c;
    s->index = colliders.size();
    c.SetState(s.get());
    colliders.push_back(std::move(s));
}

void PhysicsWorld::Impl::Add(Rigidbody& rb) {
    if (rb.state() || rb.object().isTemplate()) return;
    auto s = std::make_unique<Rigidbody::State>();
    s->rb = &rb;
    s->index = bodies.size();
    s->proxy.body = s.get();
    s->proxy.owner = s.get();
    rb.SetState(s.get());
    bodies.push_back(std::move(s));
    attachDirty = true;
}

void PhysicsWorld::Impl::Remove(Collider::State& c) {
    TakeOut(c);
    Retire(c);
    c.collider->SetState(nullptr);
    std::size_t i = c.index;
    if (i + 1 != colliders.size()) {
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

Rigidbody::State* PhysicsWorld::Impl::FindBody(const Collider& c) const {
    for (const Object* o = &c.object(); o; o = o->parent())
        for (auto& comp : o->components()) {
            auto* rb = dynamic_cast<Rigidbody*>(comp.get());
            if (!rb || rb->destroyed() || !rb->enabled()) continue;
            Rigidbody::State* s = rb->state();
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
    if (c.owner && &c.owner->rb->object() == &col.object()) return Pose(offset, Quat{});
    Quat r = t.rotation();
    btTransform world = Pose(t.position() + r * offset, r);
    return c.owner ? ObjectPose(*c.owner).inverse() * world : world;
}

bool PhysicsWorld::Impl::BuildShape(Collider::State& c) {
    Collider& col = *c.collider;
    Vec3 s = c.scale;
    auto clamp = [](float v) { return std::max(v, kMinSize); };
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::shared_ptr<const TriangleMesh> keep;
    bool hull = false;
    if (auto* sphere = dynamic_cast<SphereCollider*>(&col)) {
        float r = std::fabs(sphere->radius()) * std::max({s.x, s.y, s.z});
        shape = std::make_unique<btSphereShape>(clamp(r));
    } else if (auto* box = dynamic_cast<BoxCollider*>(&col)) {
        Vec3 h = Abs(Scale(box->size(), s)) * 0.5f;
        shape = std::make_unique<btBoxShape>(btVector3(clamp(h.x), clamp(h.y), clamp(h.z)));
    } else if (auto* mc = dynamic_cast<MeshCollider*>(&col)) {
        const auto& mesh = mc->mesh();
        if (!mesh || mesh->vertices.empty() || mesh->indices.size() < 3) return false;
        for (unsigned i : mesh->indices)
            if (i >= mesh->vertices.size()) {
                std::fprintf(stderr, "bombo: mesh collider on \"%s\": index %u past its %zu vertices\n",
                             col.object().name().c_str(), i, mesh->vertices.size());
                return false;
            }
        // Bullet moves no concave shape, so one on a body turns into its hull.
        hull = mc->convex() || c.owner;
        if (hull) {
            auto h = std::make_unique<btConvexHullShape>();
            for (Vec3 v : mesh->vertices) h->addPoint(Bt(Scale(v, s)), false);
            h->recalcLocalAabb();
            h->setMargin(kHullMargin);
            shape = std::move(h);
        } else {
            keep = mesh;
            array = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(mesh->indices.size() / 3),
                reinterpret_cast<int*>(const_cast<unsigned*>(mesh->indices.data())), 3 * sizeof(unsigned),
                static_cast<int>(mesh->vertices.size()), const_cast<btScalar*>(&mesh->vertices[0].x),
                sizeof(Vec3));
            array->setScaling(Bt(s));
            shape = std::make_unique<btBvhTriangleMeshShape>(array.get(), true, true);
        }
    } else {
        return false;
    }
    Retire(c);
    c.shape = std::move(shape);
    c.meshArray = std::move(array);
    c.mesh = std::move(keep);
    c.hull = hull;
    return true;
}

void PhysicsWorld::Impl::Retire(Collider::State& c) {
    if (c.shape || c.meshArray)
        retired.push_back({std::move(c.shape), std::move(c.meshArray), std::move(c.mesh)});
}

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
        if (other && other->owner && other->owner->inWorld) other->owner->body->activate(true);
    }
}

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
    o.setUserPointer(&c.proxy);
    int flags = c.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    // A trigger riding on a body moves every step; a static collider only when code moves it.
    flags |= c.owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    o.setCollisionFlags(flags);
    o.forceActivationState(c.owner ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    o.setWorldTransform(c.owner ? ObjectPose(*c.owner) * c.local : c.local);
    o.setFriction(c.friction);
    o.setRestitution(c.bounciness);
    world.addCollisionObject(&o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    if (c.owner) c.owner->triggers.push_back(&c);
}

void PhysicsWorld::Impl::TakeOut(Collider::State& c) {
    if (!c.id) return;
    ForgetPairs(c.id);
    if (c.owner && !c.trigger) {
        auto& v = c.owner->solids;
        v.erase(std::remove(v.begin(), v.end(), &c), v.end());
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

void PhysicsWorld::Impl::TakeOut(Rigidbody::State& b) {
    b.moving = false;
    if (!b.inWorld) return;
    if (!b.kinematic)
        b.rb->StoreVelocity(ToVec(b.body->getLinearVelocity()), ToVec(b.body->getAngularVelocity()));
    world.removeRigidBody(b.body.get());
    b.inWorld = false;
}

void PhysicsWorld::Impl::SyncCollider(Collider::State& c, bool rescan) {
    Collider& col = *c.collider;
    if (!IsLive(col)) {
        TakeOut(c);
        return;
    }
    std::uint64_t ver = col.transform().version();
    bool moved = ver != c.knownVersion;
    bool reshape = !c.shape || col.shapeVersion() != c.shapeVersion || !(col.center() == c.center);
    if (moved || rescan) {
        Rigidbody::State* owner = FindBody(col);
        if (owner != c.owner) {
            TakeOut(c);
            c.owner = owner;
            reshape = true;  // a mesh is a hull on a body and a triangle mesh elsewhere
        }
    }
    if (c.id && col.isTrigger() != c.trigger) TakeOut(c);
    if (moved || !c.shape) {
        Vec3 s = Abs(col.transform().lossyScale());
        if (!(s == c.scale)) reshape = true;
        c.scale = s;
    }
    bool ownObject = !c.owner || c.trigger;
    if (reshape) {
        c.shapeVersion = col.shapeVersion();
        c.center = col.center();
        bool wasIn = c.id != 0;
        if (wasIn && ownObject) {
            WakeTouching(c.id);
            world.removeCollisionObject(c.object.get());
        }
        if (!BuildShape(c)) {
            if (wasIn && ownObject) {
                world.addCollisionObject(c.object.get(), btBroadphaseProxy::DefaultFilter,
                                         btBroadphaseProxy::AllFilter);
            }
            TakeOut(c);
            Retire(c);
            return;
        }
        if (wasIn && ownObject) {
            c.object->setCollisionShape(c.shape.get());
            world.addCollisionObject(c.object.get(), btBroadphaseProxy::DefaultFilter,
                                     btBroadphaseProxy::AllFilter);
        } else if (wasIn) {
            c.owner->dirty = true;
        }
    }
    if (moved || reshape || !c.id) {
        btTransform local = LocalPose(c);
        // Below the tolerance the old pose is kept, so slow moves add up rather than get lost.
        bool changed = !Same(local, c.local);
        if (changed) c.local = local;
        c.knownVersion = ver;
        if (c.id && changed) {
            if (!c.owner) {
                WakeTouching(c.id);
                c.object->setWorldTransform(local);
                world.updateSingleAabb(c.object.get());
            } else if (!c.trigger) {
                Rigidbody::State& b = *c.owner;
                if (b.compound && !b.dirty && c.child >= 0) {
                    b.compound->updateChildTransform(c.child, local, true);
                    if (b.inWorld) world.updateSingleAabb(b.body.get());
                } else {
                    b.dirty = true;
                }
            }
        }
    }
    const PhysicMaterial m = col.material() ? *col.material() : PhysicMaterial{};
    if (m.friction != c.friction || m.bounciness != c.bounciness) {
        c.friction = m.friction;
        c.bounciness = m.bounciness;
        if (c.id && ownObject) {
            c.object->setFriction(m.friction);
            c.object->setRestitution(m.bounciness);
        }
    }
    if (!c.id) PutIn(c);
}

void PhysicsWorld::Impl::Teleport(Rigidbody::State& b, const btTransform& t) {
    btRigidBody& body = *b.body;
    body.setWorldTransform(t);
    body.setInterpolationWorldTransform(t);
    b.motion->setWorldTransform(t);
    if (!b.kinematic) body.activate(true);
    if (b.inWorld) world.updateSingleAabb(&body);
}

void PhysicsWorld::Impl::Rebuild(Rigidbody::State& b) {
    Rigidbody& rb = *b.rb;
    bool kinematic = rb.isKinematic();
    btVector3 lin(0, 0, 0), ang(0, 0, 0);
    if (b.inWorld && kinematic == b.kinematic) {
        lin = b.body->getLinearVelocity();
        ang = b.body->getAngularVelocity();
    } else if (!kinematic) {
        // Coming in, back from hiding, or turning dynamic: what was kept or set meanwhile.
        lin = Bt(rb.storedVelocity());
        ang = Bt(rb.storedAngularVelocity());
    }
    if (b.inWorld) world.removeRigidBody(b.body.get());
    b.inWorld = false;

    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = &placeholder;
    if (b.solids.size() == 1 && IsIdentity(b.solids[0]->local)) {
        shape = b.solids[0]->shape.get();
    } else if (!b.solids.empty()) {
        compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
        for (Collider::State* c : b.solids) compound->addChildShape(c->local, c->shape.get());
        shape = compound.get();
    }
    for (std::size_t i = 0; i < b.solids.size(); ++i) b.solids[i]->child = static_cast<int>(i);

    btTransform pose = ObjectPose(b);
    if (!b.body) {
        b.motion = std::make_unique<btDefaultMotionState>(pose);
        btRigidBody::btRigidBodyConstructionInfo info(1, b.motion.get(), shape);
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b.proxy);
        b.body->setSleepingThresholds(kSleepLinear, kSleepAngular);
    }
    btRigidBody& body = *b.body;
    body.setCollisionShape(shape);
    if (b.compound) retired.push_back({std::move(b.compound), nullptr, nullptr});
    b.compound = std::move(compound);

    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    b.mass = std::max(rb.mass(), 1e-4f);
    if (kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));  // this sets the static flag, cleared below
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0, 0, 0);
        shape->calculateLocalInertia(b.mass, inertia);
        body.setMassProps(b.mass, inertia);
        body.setCollisionFlags(flags);
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
    }
    body.updateInertiaTensor();
    b.drag = rb.drag();
    b.angularDrag = rb.angularDrag();
    body.setDamping(Damping(b.drag), Damping(b.angularDrag));
    const Collider::State* first = b.solids.empty() ? nullptr : b.solids[0];
    b.friction = first ? first->friction : PhysicMaterial{}.friction;
    b.bounciness = first ? first->bounciness : PhysicMaterial{}.bounciness;
    body.setFriction(b.friction);
    body.setRestitution(b.bounciness);
    b.gravity = rb.useGravity();
    body.setFlags(b.gravity ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                            : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);

    b.proxy.kind = b.solids.empty() ? Kind::None : kinematic ? Kind::Kinematic : Kind::Dynamic;
    b.kinematic = kinematic;
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    b.motion->setWorldTransform(pose);
    world.addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    body.setGravity(b.gravity && !kinematic ? Bt(gravity) : btVector3(0, 0, 0));
    body.setLinearVelocity(lin);
    body.setAngularVelocity(ang);
    body.setInterpolationLinearVelocity(lin);
    body.setInterpolationAngularVelocity(ang);
    if (!kinematic) body.activate(true);
    b.inWorld = true;
    b.dirty = false;
    b.knownPos = ToVec(pose.getOrigin());
    b.knownRot = rb.transform().rotation();
    b.knownVersion = rb.transform().version();
}

void PhysicsWorld::Impl::SyncBody(Rigidbody::State& b) {
    Rigidbody& rb = *b.rb;
    if (b.dirty || !b.inWorld || rb.isKinematic() != b.kinematic) Rebuild(b);
    btRigidBody& body = *b.body;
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
        btTransform from = body.getWorldTransform();
        btTransform to = from;
        if (rb.hasMoveRotation()) to.setRotation(Bt(rb.pendingRotation().Normalized()));
        if (rb.hasMovePosition()) to.setOrigin(Bt(rb.pendingPosition()));
        rb.ClearMoves();
        if (b.kinematic) {
            b.moving = true;
            b.from = from;
            b.to = to;
        } else {
            Teleport(b, to);
        }
    }
    b.force = rb.pendingForce();
    rb.ClearForce();
    if (!(b.force == Vec3{}) && !b.kinematic) body.activate(true);
}

void PhysicsWorld::Impl::Sync() {
    // Bodies first: whether they are live decides where colliders belong.
    for (auto& bp : bodies) {
        Rigidbody::State& b = *bp;
        bool live = IsLive(*b.rb);
        if (live != b.live) {
            b.live = live;
            attachDirty = true;
            if (!live) TakeOut(b);
        }
        if (!live) {
            b.rb->ClearMoves();
            b.rb->ClearForce();
        }
    }
    bool rescan = attachDirty;
    attachDirty = false;
    for (std::size_t i = 0; i < colliders.size(); ++i) SyncCollider(*colliders[i], rescan);
    for (auto& bp : bodies)
        if (bp->live) SyncBody(*bp);
    retired.clear();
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
            Collider::State* a = Resolve(*pa, pt.m_index0);
            Collider::State* b = Resolve(*pb, pt.m_index1);
            if (!a || !b || a == b || !a->id || !b->id) continue;
            if (a->id > b->id) std::swap(a, b);
            std::uint64_t key = (static_cast<std::uint64_t>(a->id) << 32) | b->id;
            bool touching = pt.getDistance() <= 0;
            if (!cur.empty() && cur.back().key == key) {
                cur.back().touching |= touching;
                continue;
            }
            cur.push_back(
                {key, a, b, ToVec((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f), touching});
        }
    }
}

void PhysicsWorld::Impl::WriteBack() {
    for (auto& bp : bodies) {
        Rigidbody::State& b = *bp;
        if (!b.inWorld) continue;
        btTransform t;
        if (b.kinematic) {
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
        b.knownVersion = tr.version();
        for (Collider::State* c : b.solids) c->knownVersion = c->collider->transform().version();
        for (Collider::State* c : b.triggers) c->knownVersion = c->collider->transform().version();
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
        bool known = i < prev.size() && prev[i].key == cur[j].key;
        if (cur[j].touching || known) cur[n++] = cur[j];
    }
    cur.resize(n);

    auto event = [&](const Pair& p, bool enter) {
        events.push_back({p.a->collider, p.b->collider, p.a->trigger, p.b->trigger, enter, p.point,
                          VelocityOf(*p.a), VelocityOf(*p.b)});
    };
    // Exits first: a ball leaving one trigger for the next hears it in that order.
    i = 0;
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
    return IsLive(c) && c.isTrigger() == trigger && c.state();
}
}  // namespace

void PhysicsWorld::Impl::DeliverSide(const Event& e, Collider& self, bool selfTrigger, Collider& other,
                                     bool otherTrigger, Vec3 selfVel, Vec3 otherVel) {
    bool trigger = selfTrigger || otherTrigger;
    scratch.clear();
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
                if (!(b.force == Vec3{})) b.body->applyCentralForce(Bt(b.force));
                now = b.body->getWorldTransform();
            }
            for (Collider::State* c : b.triggers) c->object->setWorldTransform(now * c->local);
        }
        world.stepSimulation(h, 0, h);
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
            b->body->activate(true);
        }
}

void PhysicsWorld::SetSubsteps(int n) {
    impl_->substeps = std::max(1, n);
}
int PhysicsWorld::substeps() const {
    return impl_->substeps;
}

namespace {
struct NearestSolid : btCollisionWorld::RayResultCallback {
    Collider* hit = nullptr;
    bool needsCollision(btBroadphaseProxy* p) const override {
        const PhysicsProxy* px = ProxyOf(static_cast<const btCollisionObject*>(p->m_clientObject));
        return px && px->kind != Kind::None && px->kind != Kind::Trigger;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool) override {
        const PhysicsProxy* px = ProxyOf(r.m_collisionObject);
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider::State* c = px ? Resolve(*px, child) : nullptr;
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

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit) const {
    Vec3 dir = direction.Normalized();
    float len = std::min(maxDistance, kMaxRay);
    if (dir == Vec3{} || !(len > 0)) return false;
    impl_->Sync();  // what code moved, showed or hid since the last step
    NearestSolid cb;
    impl_->world.rayTest(Bt(origin), Bt(origin + dir * len), cb);
    if (!cb.hit) return false;
    if (hit) {
        hit->collider = cb.hit;
        hit->distance = cb.m_closestHitFraction * len;
        hit->point = origin + dir * hit->distance;
    }
    return true;
}

void PhysicsWorld::FixedStep(float dt) {
    impl_->Step(dt);
}

void PhysicsWorld::OnObjectRemoved(Object&) {}

void PhysicsWorld::OnComponentRemoved(Component& c) {
    if (auto* col = dynamic_cast<Collider*>(&c)) {
        if (Collider::State* s = col->state()) impl_->Remove(*s);
    } else if (auto* rb = dynamic_cast<Rigidbody*>(&c)) {
        if (Rigidbody::State* s = rb->state()) impl_->Remove(*s);
    }
}

}  // namespace eng
