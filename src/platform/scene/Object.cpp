/*
 * Keeps the object tree consistent: parent links, the cached shown state and the transform
 * versions are updated here, and the scene is told only when an object's live state flips.
 * SetActive and SetParent both read that state, edit the tree, call RefreshShown and then compare,
 * so the scene's hooks run against the finished tree. Components enter through Attach, which
 * enlists them before any waking.
 */
#include "platform/scene/Object.h"

#include <algorithm>
#include <cassert>

#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

namespace eng {

Object::Object(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

Object::~Object() = default;

void Object::RefreshShown() {
    bool shown = active_ && (!parent_ || parent_->shownInTree_);
    if (shown == shownInTree_) return;  // the descendants already agree with it
    shownInTree_ = shown;
    for (Object* c : children_) c->RefreshShown();
}

void Object::SetActive(bool active) {
    if (active_ == active) return;
    bool wasLive = activeInHierarchy();
    active_ = active;
    RefreshShown();
    bool live = activeInHierarchy();
    if (wasLive && !live) scene_->OnHidden(*this);
    if (!wasLive && live) scene_->OnShown(*this);
}

void Object::SetParent(Object* parent, bool keepWorld) {
    assert(parent != this && (!parent || !parent->IsDescendantOf(*this)));
    if (parent == parent_) return;
    bool wasLive = activeInHierarchy();
    // The world pose is read before the links change, because afterwards it would be relative to
    // the new parent.
    Vec3 wp = transform_.position();
    Quat wr = transform_.rotation();
    Vec3 ws = transform_.lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    RefreshShown();
    if (keepWorld) {
        Vec3 ps = parent_ ? parent_->transform_.lossyScale() : Vec3::One();
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        // A world scale of 6 under a parent scaled by 3 gives a local 2. Where the parent's axis
        // is 0, the world value is kept instead of dividing by zero.
        transform_.localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
        transform_.SetPosition(wp);
        transform_.SetRotation(wr);
    }
    Touch();
    bool live = activeInHierarchy();
    if (wasLive && !live) scene_->OnHidden(*this);
    if (!wasLive && live) scene_->OnShown(*this);
}

Object* Object::Child(std::string_view name) const {
    for (Object* c : children_)
        if (!c->destroyed_ && c->name_ == name) return c;
    return nullptr;
}

Object* Object::Find(std::string_view path) const {
    const Object* cur = this;
    // For "b/c" the first pass descends to b and leaves "c", the second reaches c and leaves
    // nothing. An empty path returns this object, and an unknown name ends the walk with null.
    while (!path.empty() && cur) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        cur = cur->Child(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(cur);
}

bool Object::IsDescendantOf(const Object& o) const {
    for (const Object* p = parent_; p; p = p->parent_)
        if (p == &o) return true;
    return false;
}

void Object::Attach(std::unique_ptr<Component> c) {
    c->object_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    scene_->Enlist(ref);
    // While the scene is being built the wake is left to FinishBuilding, and on a hidden object to
    // OnShown.
    if (!template_ && !scene_->building() && activeInHierarchy()) scene_->Wake(ref);
}

bool Object::IsRemoved(const Component& c) {
    return c.destroyed_;
}

LifeToken LifeOf(const Object& o) {
    return o.life_;
}
LifeToken LifeOf(const Transform& t) {
    return LifeOf(t.object());
}

void Object::Touch() {
    ++transform_.version_;
    for (Object* c : children_) c->Touch();
}

}  // namespace eng
