#pragma once
#include <memory>

namespace eng {

class Object;
class Component;
class Transform;

// Shared flag that turns false when its object or component is destroyed.
using LifeToken = std::shared_ptr<const bool>;
LifeToken LifeOf(const Object& o);
LifeToken LifeOf(const Component& c);
LifeToken LifeOf(const Transform& t);

// A pointer that reads as null once its target is destroyed, for components that hold objects
// other components may destroy (a restart may destroy many objects at once).
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* p) : p_(p), life_(p ? LifeOf(*p) : nullptr) {}
    Weak& operator=(T* p) { return *this = Weak(p); }
    T* get() const { return life_ && *life_ ? p_ : nullptr; }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }
    // The pointer as it was set, alive or not; for remapping template copies only.
    T* raw() const { return p_; }

private:
    T* p_ = nullptr;
    LifeToken life_;
};

}  // namespace eng
