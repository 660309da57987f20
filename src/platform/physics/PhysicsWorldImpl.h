#pragma once
// Inside the physics world: what its modules (shapes, body sync, contact events, the step) share.
// Not for game code.
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/BodyState.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderState.h"
#include "platform/physics/PhysicsProxy.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Object.h"

namespace eng {

namespace physics {

using Kind = PhysicsProxy::Kind;

inline constexpr float kMinSize = 1e-4f;  // shapes never shrink to nothing
inline constexpr float kHullMargin = 0.005f;
inline constexpr float kSamePoint = 1e-5f;    // hull points closer than this are one  // Bullet's 0.04 would
                                              // fatten a hull by 40% of a ball's radius
inline constexpr float kSleepLinear = 0.05f;  // unless set: a slowly rolling ball stays awake
inline constexpr float kSleepAngular = 0.1f;
inline constexpr float kMaxRay = 1e6f;
// A touch begins at distance <= 0 and lasts while within this: a resting ball hovers around zero.
inline constexpr float kStayDistance = 1e-3f;

inline btVector3 Bt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion Bt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vec3 ToVec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat ToQuat(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform Pose(Vec3 p, Quat q) {
    return btTransform(Bt(q), Bt(p));
}
inline Vec3 Abs(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// Bullet damps by (1 - damping)^t; a drag d should leave e^-(d t) of the speed.
inline float Damping(float drag) {
    return drag <= 0 ? 0.0f : 1.0f - std::exp(-drag);
}

inline bool Same(const btTransform& a, const btTransform& b) {
    constexpr float eps = 1e-6f;
    if ((a.getOrigin() - b.getOrigin()).length2() > eps * eps) return false;
    btQuaternion qa = a.getRotation(), qb = b.getRotation();
    if (qa.dot(qb) < 0) qb = -qb;
    return std::fabs(qa.x() - qb.x()) < eps && std::fabs(qa.y() - qb.y()) < eps &&
           std::fabs(qa.z() - qb.z()) < eps && std::fabs(qa.w() - qb.w()) < eps;
}

inline bool IsIdentity(const btTransform& t) {
    return Same(t, btTransform::getIdentity());
}

inline btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * 0.5f;
}
inline btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

inline const PhysicsProxy* ProxyOf(const btCollisionObject* o) {
    return o ? static_cast<const PhysicsProxy*>(o->getUserPointer()) : nullptr;
}

// The collider a contact or ray hit on this Bullet object means; `child` is the shape's child index.
inline Collider::State* Resolve(const PhysicsProxy& p, int child) {
    if (p.collider) return p.collider;
    if (!p.body || p.body->solids.empty()) return nullptr;
    if (!p.body->compound) return p.body->solids[0];
    if (child < 0 || child >= static_cast<int>(p.body->solids.size())) return nullptr;
    return p.body->solids[child];
}

// Two sleeping objects keep their contacts as they are. Pairs with a trigger are always checked,
// so a trigger switched on finds what already rests in it.
class Dispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
};

// Bullet's routines per pair of shapes, with its dedicated sphere-box routine switched on: half the
// cost of its general convex one for a ball against a wall, and exact for a sphere.
class CollisionConfiguration : public btDefaultCollisionConfiguration {
public:
    CollisionConfiguration();
    btCollisionAlgorithmCreateFunc* getCollisionAlgorithmCreateFunc(int proxyType0, int proxyType1) override;

private:
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox_;
    btSphereBoxCollisionAlgorithm::CreateFunc boxSphere_;
};

// Collision groups: a solid pairs with a solid only when one of the two moves freely; a trigger
// pairs with what moves, and with static solids only while it rides on a body; two triggers never
// pair.
enum Group : int {
    kDynamicGroup = 1,
    kStaticGroup = 2,
    kKinematicGroup = 4,
    kTriggerGroup = 8,        // a static trigger
    kRidingTriggerGroup = 16  // a trigger on a body
};
int GroupOf(Kind kind, bool onBody = false);
int MaskOf(Kind kind, bool onBody = false);

// The groups' test, and colliders of one owner never pair with each other.
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

inline bool IsLive(const Component& c) {
    return c.isLive() && !c.object().isTemplate();
}

struct Pair {
    std::uint64_t key;
    Collider::State* a;
    Collider::State* b;
    Vec3 point;
    bool touching;  // some point at distance <= 0, not only within the stay distance
};

// Where each pair stands in a list, found by its key: open addressing over a power of two of
// slots, so a step's pairs are matched with the last step's without sorting them all.
class PairIndex {
public:
    // Empties the index for a list of up to n pairs.
    void Clear(std::size_t n);
    // The place of `key` in `pairs`, or -1 when it is not there.
    int Find(const std::vector<Pair>& pairs, std::uint64_t key) const;
    // Records `pairs[place]`, whose key is not in the index yet.
    void Add(const std::vector<Pair>& pairs, std::uint32_t place);

private:
    std::size_t Slot(std::uint64_t key) const { return (key * 0x9E3779B97F4A7C15ull) >> shift_; }
    std::vector<std::uint32_t> slots_;  // a place plus one; 0 is empty
    int shift_ = 64;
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

}  // namespace physics

struct PhysicsWorld::Impl {
    using Pair = physics::Pair;
    using Event = physics::Event;

    explicit Impl(Scene& s);
    ~Impl();

    void Add(Collider& c);
    void Add(Rigidbody& rb);
    void Remove(Collider::State& c);
    void Remove(Rigidbody::State& b);
    void Step(float dt);

    void Sync();
    void SyncCollider(Collider::State& c, bool rescan, bool recheck);
    bool Reshape(Collider::State& c);
    void SyncPose(Collider::State& c, std::uint64_t version);
    void SyncMaterial(Collider::State& c);
    void SyncBody(Rigidbody::State& b);
    void TakeMoves(Rigidbody::State& b);
    bool BuildShape(Collider::State& c);
    void Retire(Collider::State& c);
    void PutIn(Collider::State& c);
    void TakeOut(Collider::State& c);
    void TakeOut(Rigidbody::State& b);
    void Rebuild(Rigidbody::State& b);
    btCollisionShape* BodyShape(Rigidbody::State& b);
    void SetMotion(Rigidbody::State& b, bool kinematic);
    void TakeSettings(Rigidbody::State& b);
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
    physics::CollisionConfiguration config;
    physics::Dispatcher dispatcher{&config};
    std::unique_ptr<btBroadphaseInterface> broadphase = std::make_unique<btDbvtBroadphase>();
    btSequentialImpulseConstraintSolver solver;
    physics::PairFilter filter;
    btSphereShape placeholder{0.01f};  // the shape of a body without solid colliders; it pairs with nothing
    btDiscreteDynamicsWorld world{&dispatcher, broadphase.get(), &solver, &config};

    Vec3 gravity{0, -9.81f, 0};
    int substeps = 2;
    float sleepLinear = physics::kSleepLinear;
    float sleepAngular = physics::kSleepAngular;
    std::uint32_t nextId = 1;
    bool attachDirty = false;
    // Some collider was switched on or off, shown or hidden since the last sync; until then those
    // in the world need no walk up their hierarchy.
    bool liveChanged = true;
    std::vector<std::unique_ptr<Rigidbody::State>> bodies;
    std::vector<std::unique_ptr<Collider::State>> colliders;
    // Shapes replaced or orphaned since the last sync: Bullet may still point at them until then.
    struct Retired {
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btTriangleIndexVertexArray> array;
        std::shared_ptr<const TriangleMesh> mesh;
    };
    std::vector<Retired> retired;
    std::vector<Pair> prev;  // last step's touching pairs
    std::vector<Pair> cur;
    // Diff's scratch: each pair seen once, the indexes of those and of the last step's, the pairs
    // that entered or left.
    std::vector<Pair> seen;
    physics::PairIndex seenIndex, prevIndex;
    std::vector<Pair> changed;
    std::vector<Event> events;
    std::vector<Component*> scratch;
};

}  // namespace eng
