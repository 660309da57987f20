#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/Transform.h"
#include "platform/scene/Weak.h"

namespace eng {

class Component;
class Scene;

// A scene object: name, tag, active flag, parent and children, transform and components.
// Objects are owned by their scene; pointers stay valid until the end of the frame they are
// destroyed in.
class Object {
public:
    Object(Scene& scene, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }

    bool activeSelf() const { return active_; }
    // Kept up to date as this object or a parent is shown, hidden or moved, so it costs no climb.
    bool activeInHierarchy() const { return shownInTree_ && !destroyed_; }
    // Hiding ends the routines of every component below; showing wakes components never woken.
    void SetActive(bool active);

    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    // Re-parents; keepWorld keeps the world pose (scale as far as a scaled parent allows).
    void SetParent(Object* parent, bool keepWorld = true);
    void Detach() { SetParent(nullptr, true); }
    // Child by path "a/b/c", hidden children included.
    Object* Find(std::string_view path) const;
    Object* Child(std::string_view name) const;
    bool IsDescendantOf(const Object& o) const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    bool destroyed() const { return destroyed_; }
    bool isTemplate() const { return template_; }

    template <class T, class... Args>
    T& Add(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <class T>
    T* Get() const {
        for (auto& c : components_)
            if (auto p = dynamic_cast<T*>(c.get()); p && !IsRemoved(*c)) return p;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetAll() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto p = dynamic_cast<T*>(c.get()); p && !IsRemoved(*c)) out.push_back(p);
        return out;
    }
    // Calls f(T&) for each component of type T, without allocating (per-frame paths use it).
    template <class T, class F>
    void ForEach(F&& f) const {
        for (auto& c : components_)
            if (auto p = dynamic_cast<T*>(c.get()); p && !IsRemoved(*c)) f(*p);
    }
    // This object first, then its descendants depth first.
    template <class T>
    T* GetInChildren() const {
        if (T* p = Get<T>()) return p;
        for (Object* ch : children_)
            if (T* p = ch->GetInChildren<T>()) return p;
        return nullptr;
    }
    template <class T>
    void GetAllInChildren(std::vector<T*>& out) const {
        for (T* p : GetAll<T>()) out.push_back(p);
        for (Object* ch : children_) ch->GetAllInChildren(out);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    friend class Transform;
    friend LifeToken LifeOf(const Object&);
    void Attach(std::unique_ptr<Component> c);
    static bool IsRemoved(const Component& c);
    void Touch();         // a pose change here moves every descendant too
    void RefreshShown();  // after active_ or parent_ changed here

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool active_ = true;
    bool shownInTree_ = true;  // this object and every parent are active
    bool destroyed_ = false;
    bool template_ = false;
    // Creation order, which is the order of the scene's objects.
    std::uint64_t order_ = 0;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<bool> life_ = std::make_shared<bool>(true);
};

}  // namespace eng
