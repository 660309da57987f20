#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "platform/scene/Math.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Weak.h"

namespace eng {

class Object;
class Scene;
class Engine;
class Transform;
class Collider;
class Component;
class Store;
class Random;
struct Time;

// What a contact handler is told about the other side.
struct Collision {
    Collider* collider = nullptr;  // the other collider
    Object* object = nullptr;      // its object
    Vec3 point{};
    Vec3 relativeVelocity{};
};

// Maps the objects and components of a template to their copies, so references inside a copy
// point into the copy. References to anything outside the template are kept.
class RefMap {
public:
    void Add(const void* from, void* to) { map_[from] = to; }
    template <class T>
    void operator()(T*& ref) const {
        if (!ref) return;
        if constexpr (std::is_base_of_v<Component, T> && !std::is_same_v<Component, T>) {
            auto it = map_.find(static_cast<const Component*>(ref));
            if (it != map_.end()) ref = static_cast<T*>(static_cast<Component*>(it->second));
        } else {
            auto it = map_.find(static_cast<const void*>(ref));
            if (it != map_.end()) ref = static_cast<T*>(it->second);
        }
    }

    template <class T>
    void operator()(Weak<T>& ref) const {
        T* p = ref.raw();
        (*this)(p);
        ref = p;
    }

private:
    std::unordered_map<const void*, void*> map_;
};

// A component: one class attached to one object. The engine calls its hooks; hidden objects and
// disabled components get no calls, destroyed ones never again.
class Component {
public:
    Component() = default;
    Component(const Component& o) : enabled_(o.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // The per-frame hooks a class overrides, so the scene keeps to its lists only the components
    // with work each frame or step. A class that cannot tell is called for both.
    enum FrameHook : unsigned { kUpdate = 1u, kFixedUpdate = 2u };
    virtual unsigned frameHooks() const { return kUpdate | kFixedUpdate; }

    // Deep copy for templates; the object link and life-cycle state are not copied.
    virtual std::unique_ptr<Component> Clone() const = 0;
    // Points reference fields that lead into a copied template at the copies.
    virtual void RemapRefs(const RefMap&) {}

    Object& object() const { return *object_; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;
    const Time& time() const;
    Store& store() const;
    Random& random() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    // Enabled, on a shown object, not destroyed: the engine may call it.
    bool isLive() const;
    bool started() const { return started_; }
    bool destroyed() const { return destroyed_; }

    // Runs the routine on this component at once, up to its first wait.
    TaskId StartRoutine(Routine r);
    void StopRoutine(TaskId id);
    void StopAllRoutines();
    // Calls fn after `delay` seconds of game time, unless cancelled or this object is hidden first.
    TaskId Invoke(std::function<void()> fn, double delay);
    void CancelInvoke(TaskId id) { StopRoutine(id); }

private:
    friend class Object;
    friend class Scene;
    friend LifeToken LifeOf(const Component&);
    Object* object_ = nullptr;
    std::shared_ptr<bool> life_ = std::make_shared<bool>(true);
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    // Place among its object's components, which the scene's lists keep to.
    std::uint64_t order_ = 0;
};

// What the game knows of its own component classes, so the engine can handle their references
// without knowing the classes: a template copy remaps them, and a start finds them set.
class ComponentCatalogue {
public:
    virtual ~ComponentCatalogue() = default;
    // Points the declared references of `c` that lead into a copied template at the copies.
    virtual void RemapRefs(Component& c, const RefMap& m) const = 0;
    // Runs before `c` starts; a reference it needs and lacks stops the program there.
    virtual void CheckRefs(const Component& c) const = 0;
};

// The catalogue every scene consults; none by default.
void SetComponentCatalogue(const ComponentCatalogue* catalogue);
const ComponentCatalogue* GetComponentCatalogue();

// Gives a component class its Clone from its copy constructor.
template <class T, class Base = Component>
class Behaviour : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
    // A hook T leaves alone is still the one Component declares.
    unsigned frameHooks() const override {
        using Hook = void (Component::*)();
        unsigned h = 0;
        if constexpr (!std::is_same_v<decltype(&T::Update), Hook>) h |= Component::kUpdate;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Hook>) h |= Component::kFixedUpdate;
        return h;
    }
};

}  // namespace eng
