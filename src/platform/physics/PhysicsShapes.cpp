#include "platform/physics/PhysicsWorldImpl.h"

#include <array>
#include <cstdio>
#include <set>

namespace eng {

using namespace physics;

// Bullet shapes made from colliders, in the object's scale.

namespace {
// Bullet keeps pools of 4096 manifolds and pair routines, every element touched when made (about 4 MB);
// the drum holds under a thousand of each, and Bullet takes any beyond a pool from the heap.
btDefaultCollisionConstructionInfo Pools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 1024;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return info;
}
}  // namespace

CollisionConfiguration::CollisionConfiguration() : btDefaultCollisionConfiguration(Pools()) {
    boxSphere_.m_swapped = true;
}

btCollisionAlgorithmCreateFunc* CollisionConfiguration::getCollisionAlgorithmCreateFunc(int proxyType0,
                                                                                        int proxyType1) {
    if (proxyType0 == SPHERE_SHAPE_PROXYTYPE && proxyType1 == BOX_SHAPE_PROXYTYPE) return &sphereBox_;
    if (proxyType0 == BOX_SHAPE_PROXYTYPE && proxyType1 == SPHERE_SHAPE_PROXYTYPE) return &boxSphere_;
    return btDefaultCollisionConfiguration::getCollisionAlgorithmCreateFunc(proxyType0, proxyType1);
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
            // A corner shared by several faces or pieces is one point of the hull (each point costs
            // in every contact query); points a hundredth of a millimetre apart are the same.
            auto h = std::make_unique<btConvexHullShape>();
            std::set<std::array<long, 3>> seen;
            for (Vec3 v : mesh->vertices) {
                const Vec3 p = Scale(v, s);
                const std::array<long, 3> key{std::lround(p.x / kSamePoint), std::lround(p.y / kSamePoint),
                                              std::lround(p.z / kSamePoint)};
                if (seen.insert(key).second) h->addPoint(Bt(p), false);
            }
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
    // The three move together: the shape points at the array, and the array at the mesh.
    if (c.shape || c.meshArray)
        retired.push_back({std::move(c.shape), std::move(c.meshArray), std::move(c.mesh)});
}

}  // namespace eng
