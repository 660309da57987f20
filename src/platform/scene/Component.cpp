/*
 * Connects a component to its surroundings: each accessor goes through the owning object to its
 * scene and on to the engine, and routines are handed to the scene with this component as their
 * owner. None of that works until object_ is set, so constructors must not use it.
 */
#include "platform/scene/Component.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace eng {

namespace {
// Not owned: the catalogue must outlive its use, or be replaced first.
const ComponentCatalogue* gCatalogue = nullptr;
}

void SetComponentCatalogue(const ComponentCatalogue* catalogue) {
    gCatalogue = catalogue;
}
const ComponentCatalogue* GetComponentCatalogue() {
    return gCatalogue;
}

Transform& Component::transform() const {
    return object_->transform();
}
Scene& Component::scene() const {
    return object_->scene();
}
Engine& Component::engine() const {
    return object_->scene().engine();
}
const Time& Component::time() const {
    return engine().time();
}
Store& Component::store() const {
    return engine().store();
}
Random& Component::random() const {
    return engine().random();
}

LifeToken LifeOf(const Component& c) {
    return c.life_;
}

bool Component::isLive() const {
    return enabled_ && !destroyed_ && object_->activeInHierarchy();
}

void Component::SetEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    // Before Awake, or while the object is hidden, only the flag changes. Otherwise the hook runs
    // after the change, so isLive() is already true inside OnEnable.
    if (!awoken_ || destroyed_ || !object_->activeInHierarchy()) return;
    if (e)
        OnEnable();
    else
        OnDisable();
}

TaskId Component::StartRoutine(Routine r) {
    return scene().StartRoutine(*this, std::move(r));
}
void Component::StopRoutine(TaskId id) {
    scene().StopTask(id);
}
void Component::StopAllRoutines() {
    scene().StopTasksOf(*this);
}
TaskId Component::Invoke(std::function<void()> fn, double delay) {
    return scene().Invoke(*this, std::move(fn), delay);
}

}  // namespace eng
