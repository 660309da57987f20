// The game's physics frame against raw Bullet doing the same work, and the drum against the setup
// it had before it was made cheaper.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "draw/Bombo.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/store/Store.h"
#include "scenes/DrumLayout.h"
#include "scenes/Scenes.h"
#include "support/BallsInDrum.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Contact points at or below zero distance after the last internal step.
int Contacts(const btCollisionWorld& w) {
    auto& d = const_cast<btDispatcher&>(*w.getDispatcher());
    int n = 0;
    for (int i = 0; i < d.getNumManifolds(); ++i) {
        const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) n += m->getContactPoint(j).getDistance() <= 0;
    }
    return n;
}

// Points of the convex hulls in the world, compounds' children included.
int HullPoints(const btCollisionShape* shape) {
    if (const auto* hull = dynamic_cast<const btConvexHullShape*>(shape)) return hull->getNumPoints();
    int n = 0;
    if (const auto* compound = dynamic_cast<const btCompoundShape*>(shape))
        for (int i = 0; i < compound->getNumChildShapes(); ++i) n += HullPoints(compound->getChildShape(i));
    return n;
}

// The world's hull points and its static solids (the cage's tiles among them).
void CountShapes(const btCollisionWorld& w, int* hullPoints, int* staticSolids) {
    *hullPoints = *staticSolids = 0;
    const btCollisionObjectArray& all = w.getCollisionObjectArray();
    for (int i = 0; i < all.size(); ++i) {
        *hullPoints += HullPoints(all[i]->getCollisionShape());
        *staticSolids += all[i]->isStaticObject() &&
                         !(all[i]->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
}

// The "juego" scene with 100 balls laid in the drum and the paddles turning as in a draw (the lap
// counter is not armed, so they never stop).
struct GameRig {
    std::string dir;
    std::unique_ptr<eng::Store> store;
    std::unique_ptr<eng::Engine> engine;
    Bombo* bombo = nullptr;
    std::string error;

    bool Open() {
        dir = (std::filesystem::temp_directory_path() / "bombo-bench-XXXXXX").string();
        if (!mkdtemp(dir.data())) {
            error = "cannot create a temporary folder";
            dir.clear();
            return false;
        }
        store = eng::Store::Open(dir + "/store.db", &error);
        if (!store) return false;
        engine = std::make_unique<eng::Engine>(*store, 1);
        scenes::RegisterComponents();
        scenes::RegisterScenes(*engine);
        engine->LoadScene("juego");
        scenes::LayBallsInDrum(*engine->scene(), 100);
        for (int i = 0; i < 50; ++i) Frame();  // the balls settle
        bombo = engine->scene()->FindComponent<Bombo>();
        if (!bombo) {
            error = "the game scene has no drum";
            return false;
        }
        bombo->BomboActivo();
        for (int i = 0; i < 150; ++i) Frame();  // the pile tumbles
        return true;
    }
    ~GameRig() {
        engine.reset();
        store.reset();
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }
    eng::PhysicsWorld& physics() { return engine->scene()->System<eng::PhysicsWorld>(); }
    // One frame of one physics step, at the game's speed setting.
    void Frame() { engine->Frame(engine->time().fixedDeltaTime / engine->timeScale()); }
};

// Raw Bullet rebuilt from the game's own Bullet world: the same shapes (shared), poses, velocities,
// masses, inertia, damping, friction, restitution, sleep thresholds, collision groups, broadphase,
// collision routines, pair checks, solver settings, fixed step and substeps, and the paddles turned
// at the drum's rates, spread over the substeps as the engine spreads a kinematic move.
// `today` keeps the setup the drum had before it was made cheaper: the tree broadphase, Bullet's
// default collision routines, static triggers pairing with static solids, 10 solver iterations,
// balls asleep only under 0.05 and 0.1, paddles never asleep.
class RawDrum {
public:
    RawDrum(GameRig& rig, bool today) {
        const btDiscreteDynamicsWorld& src = rig.physics().bullet();
        auto& srcDispatcher = const_cast<btCollisionDispatcher&>(
            static_cast<const btCollisionDispatcher&>(*src.getDispatcher()));
        if (!today &&
            dynamic_cast<eng::physics::CollisionConfiguration*>(srcDispatcher.getCollisionConfiguration()))
            config_ = std::make_unique<eng::physics::CollisionConfiguration>();
        else
            config_ = std::make_unique<btDefaultCollisionConfiguration>();
        dispatcher_ = std::make_unique<eng::physics::Dispatcher>(config_.get());
        btVector3 lo, hi;
        src.getBroadphase()->getBroadphaseAabb(lo, hi);
        // The game's sweep keeps no tree for ray tests.
        if (!today && dynamic_cast<const btAxisSweep3*>(src.getBroadphase()))
            broadphase_ = std::make_unique<btAxisSweep3>(lo, hi, 16384, nullptr, true);
        else
            broadphase_ = std::make_unique<btDbvtBroadphase>();
        world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), &solver_,
                                                           config_.get());
        world_->getSolverInfo() = src.getSolverInfo();
        if (today) world_->getSolverInfo().m_numIterations = 10;
        world_->setGravity(src.getGravity());
        world_->setForceUpdateAllAabbs(src.getForceUpdateAllAabbs());
        substeps_ = rig.physics().substeps();
        dt_ = rig.engine->time().fixedDeltaTime;

        std::unordered_map<const btCollisionObject*, btRigidBody*> copies;
        const btCollisionObjectArray& all = src.getCollisionObjectArray();
        for (int i = 0; i < all.size(); ++i) {
            const btCollisionObject& o = *all[i];
            const int group = o.getBroadphaseHandle()->m_collisionFilterGroup;
            int mask = o.getBroadphaseHandle()->m_collisionFilterMask;
            if (today) mask = TodaysMask(group, mask);
            auto* shape = const_cast<btCollisionShape*>(o.getCollisionShape());
            if (const btRigidBody* rb = btRigidBody::upcast(&o)) {
                motions_.push_back(std::make_unique<btDefaultMotionState>(rb->getWorldTransform()));
                btRigidBody::btRigidBodyConstructionInfo info(rb->getMass(), motions_.back().get(), shape,
                                                              rb->getLocalInertia());
                info.m_linearDamping = rb->getLinearDamping();
                info.m_angularDamping = rb->getAngularDamping();
                info.m_friction = rb->getFriction();
                info.m_restitution = rb->getRestitution();
                info.m_linearSleepingThreshold = today ? 0.05f : rb->getLinearSleepingThreshold();
                info.m_angularSleepingThreshold = today ? 0.1f : rb->getAngularSleepingThreshold();
                auto body = std::make_unique<btRigidBody>(info);
                body->setCollisionFlags(rb->getCollisionFlags());
                body->setFlags(rb->getFlags());
                body->setLinearVelocity(rb->getLinearVelocity());
                body->setAngularVelocity(rb->getAngularVelocity());
                world_->addRigidBody(body.get(), group, mask);
                body->setGravity(rb->getGravity());
                const bool kinematic = rb->isKinematicObject();
                body->forceActivationState(today && kinematic ? DISABLE_DEACTIVATION
                                                              : rb->getActivationState());
                body->setDeactivationTime(rb->getDeactivationTime());
                copies[&o] = body.get();
                objects_.push_back(std::move(body));
            } else {
                auto copy = std::make_unique<btCollisionObject>();
                copy->setCollisionShape(shape);
                copy->setWorldTransform(o.getWorldTransform());
                copy->setCollisionFlags(o.getCollisionFlags());
                copy->setFriction(o.getFriction());
                copy->setRestitution(o.getRestitution());
                copy->forceActivationState(o.getActivationState());
                world_->addCollisionObject(copy.get(), group, mask);
                objects_.push_back(std::move(copy));
            }
        }
        // The paddles turn at the drum's own rates, as its physics step turns them.
        auto spin = [&](eng::Rigidbody* rb, eng::Vec3 rate) {
            if (!rb || !rb->state() || !copies.count(rb->state()->body.get())) return;
            spins_.push_back(
                {copies[rb->state()->body.get()], eng::physics::Bt(eng::Quat::Euler(rate * dt_))});
        };
        spin(rig.bombo->rPalas, rig.bombo->rRotacion);
        spin(rig.bombo->rPalasInte, rig.bombo->rRotacion1);
    }

    void Step() {
        for (Spin& s : spins_) {
            s.from = s.body->getWorldTransform();
            s.to = s.from;
            s.to.setRotation(s.from.getRotation() * s.step);
            s.body->activate(true);
        }
        const float h = dt_ / static_cast<float>(substeps_);
        for (int i = 0; i < substeps_; ++i) {
            const float f = static_cast<float>(i + 1) / static_cast<float>(substeps_);
            for (Spin& s : spins_) {
                btTransform now(s.from.getRotation().slerp(s.to.getRotation(), f), s.from.getOrigin());
                s.body->getMotionState()->setWorldTransform(now);
            }
            world_->stepSimulation(h, 0, h);
        }
    }

    const btDiscreteDynamicsWorld& world() const { return *world_; }

private:
    // Before, a static trigger also paired with static solids.
    static int TodaysMask(int group, int mask) {
        using namespace eng::physics;
        if (group == kTriggerGroup) return mask | kStaticGroup;
        if (group == kStaticGroup) return mask | kTriggerGroup;
        return mask;
    }

    struct Spin {
        btRigidBody* body;
        btQuaternion step;
        btTransform from = btTransform::getIdentity();
        btTransform to = btTransform::getIdentity();
    };
    std::unique_ptr<btCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::vector<std::unique_ptr<btMotionState>> motions_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    std::vector<Spin> spins_;
    int substeps_ = 2;
    float dt_ = 0.02f;
};

// A game frame of one physics step with every component running, interleaved with a step of raw
// Bullet rebuilt from it and one of the earlier setup, so that load on the machine falls on all three.
void BM_GameFrame(benchmark::State& state) {
    GameRig rig;
    if (!rig.Open()) {
        state.SkipWithError(rig.error.c_str());
        return;
    }
    RawDrum raw(rig, false);
    RawDrum today(rig, true);
    // The engine's share: what a frame costs beyond the raw step it wraps, taken pair by pair so
    // that a slow moment of the machine falls on both halves.
    std::vector<double> game, bare, old, engine;
    double contactsGame = 0, contactsRaw = 0, contactsToday = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        rig.Frame();
        const auto t1 = Clock::now();
        raw.Step();
        const auto t2 = Clock::now();
        today.Step();
        const auto t3 = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        game.push_back(Ms(t1 - t0));
        bare.push_back(Ms(t2 - t1));
        old.push_back(Ms(t3 - t2));
        engine.push_back(Ms(t1 - t0) - Ms(t2 - t1));
        contactsGame += Contacts(rig.physics().bullet());
        contactsRaw += Contacts(raw.world());
        contactsToday += Contacts(today.world());
    }
    const double n = static_cast<double>(std::max<std::size_t>(1, game.size()));
    state.counters["game_ms"] = Median(game);
    state.counters["raw_ms"] = Median(bare);
    state.counters["before_raw_ms"] = Median(old);
    state.counters["game_vs_raw"] = Median(game) / Median(bare);
    state.counters["game_vs_before"] = Median(game) / Median(old);
    state.counters["engine_ms"] = Median(engine);
    state.counters["engine_share"] = Median(engine) / Median(game);
    state.counters["contacts"] = contactsGame / n;
    state.counters["contacts_raw"] = contactsRaw / n;
    state.counters["contacts_before"] = contactsToday / n;
    int hullPoints = 0, staticSolids = 0;
    CountShapes(rig.physics().bullet(), &hullPoints, &staticSolids);
    state.counters["hull_points"] = hullPoints;
    state.counters["static_solids"] = staticSolids;
    state.SetLabel("medians; targets game_vs_raw <= 1.10, game_ms <= 0.42");
}
BENCHMARK(BM_GameFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A frame that takes no physics step: starting, Update, routines and the late systems alone, so the
// scene's own walk is not hidden under Bullet's noise.
void BM_GameFrameWithoutStep(benchmark::State& state) {
    GameRig rig;
    if (!rig.Open()) {
        state.SkipWithError(rig.error.c_str());
        return;
    }
    std::size_t components = 0, updating = 0, stepping = 0;
    for (const auto& o : rig.engine->scene()->objects())
        for (const auto& c : o->components()) {
            ++components;
            updating += (c->frameHooks() & eng::Component::kUpdate) != 0;
            stepping += (c->frameHooks() & eng::Component::kFixedUpdate) != 0;
        }
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        rig.engine->Frame(0);
        const double t = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(t);
        ms.push_back(t * 1000);
    }
    state.counters["median_ms"] = Median(ms);
    state.counters["objects"] = static_cast<double>(rig.engine->scene()->objects().size());
    state.counters["components"] = static_cast<double>(components);
    state.counters["with_update"] = static_cast<double>(updating);
    state.counters["with_fixed_update"] = static_cast<double>(stepping);
}
BENCHMARK(BM_GameFrameWithoutStep)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The game's drum with 100 balls under harsh spins (120/180 and 150/150 degrees a second, turn
// about): laps of up to three seconds, each ended by the paddles turning back to rest from where
// they stand. Counts every ball whose centre leaves the drum; the steps are a count, not a time.
void BM_DrumEscapes(benchmark::State& state) {
    GameRig rig;
    if (!rig.Open()) {
        state.SkipWithError(rig.error.c_str());
        return;
    }
    const float dt = rig.engine->time().fixedDeltaTime;
    const eng::Vec3 spins[2][2] = {{{0, 120, 0}, {0, -180, 0}}, {{0, 150, 0}, {0, -150, 0}}};
    std::vector<eng::Object*> balls = rig.engine->scene()->FindAllWithTag("bola");
    std::vector<bool> out(balls.size(), false);
    std::mt19937 pick(7);
    std::uniform_int_distribution<int> lap(1, 150);
    long steps = 0, snaps = 0, escapes = 0;
    auto step = [&] {
        rig.Frame();
        ++steps;
        for (std::size_t i = 0; i < balls.size(); ++i) {
            const bool now = !scenes::drum::InsideCage(balls[i]->transform().position());
            escapes += now && !out[i];
            out[i] = now;
        }
    };
    const auto t0 = Clock::now();
    for (auto _ : state) {
        rig.bombo->bomboOn = false;
        while (steps < state.range(0)) {
            rig.bombo->rRotacion = spins[snaps % 2][0];
            rig.bombo->rRotacion1 = spins[snaps % 2][1];
            rig.bombo->mezcla = static_cast<float>(lap(pick)) * dt - 1e-4f;
            while (rig.bombo->Mezclando()) step();
            while (rig.bombo->aReposo) step();
            ++snaps;
        }
    }
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["snaps"] = static_cast<double>(snaps);
    state.counters["escapes"] = static_cast<double>(escapes);
    state.counters["ms_per_step"] = Ms(Clock::now() - t0) / static_cast<double>(std::max(1L, steps));
    state.counters["balls"] = static_cast<double>(balls.size());
    state.SetLabel("target: escapes 0");
}
BENCHMARK(BM_DrumEscapes)->Arg(300000)->Iterations(1)->Unit(benchmark::kSecond);

// Raw Bullet alone, rebuilt from the game's world as it is (before:0) or with the earlier setup.
void BM_RawBulletDrum(benchmark::State& state) {
    GameRig rig;
    if (!rig.Open()) {
        state.SkipWithError(rig.error.c_str());
        return;
    }
    RawDrum raw(rig, state.range(0) != 0);
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        raw.Step();
        const double t = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(t);
        ms.push_back(t * 1000);
    }
    state.counters["median_ms"] = Median(ms);
    state.counters["contacts"] = Contacts(raw.world());
}
BENCHMARK(BM_RawBulletDrum)
    ->ArgName("before")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

}  // namespace
