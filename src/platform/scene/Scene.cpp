/*
 * Runs the life of one scene: objects and components are made or copied, woken, started, called
 * each frame, and freed in a pass at the frame's end. Enlist puts components into ordered lists of
 * raw pointers that Frame walks. Destroying first only sets flags and life tokens, so those
 * pointers stay valid until RemoveDestroyed unlists and frees. FinishBuilding must run before the
 * first Frame, since Wake does nothing while building_ is set. Hooks may call back into the scene,
 * so many loops work on a copy and check each entry again when they reach it.
 */
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cassert>

#include "platform/scene/Engine.h"

namespace eng {

namespace {
// Floating sums of frame times must not push a wait one frame late.
constexpr double kTimeEpsilon = 1e-7;

// Unlike CollectFollowing, this includes subtrees hidden on their own, since Destroy has to reach
// every descendant.
void CollectComponents(Object& o, std::vector<Component*>& out) {
    for (auto& c : o.components()) out.push_back(c.get());
    for (Object* ch : o.children()) CollectComponents(*ch, out);
}

// The components below `o` that share its shown state: subtrees hidden on their own are skipped,
// so hiding or showing `o` does not disable or enable them a second time.
void CollectFollowing(Object& o, std::vector<Component*>& out) {
    // The components of `o` are taken whatever its own flag says, because OnHidden runs when that
    // flag may already be false.
    for (auto& c : o.components()) out.push_back(c.get());
    for (Object* ch : o.children())
        if (ch->activeSelf()) CollectFollowing(*ch, out);
}
}  // namespace

Scene::Scene(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

Scene::~Scene() {
    // Leaving a scene ends its components as destruction would.
    for (auto& o : objects_)
        if (!o->destroyed_ && !o->template_) {
            bool live = o->activeInHierarchy();
            for (auto& c : o->components_)
                if (c->awoken_ && !c->destroyed_) {
                    // A component that was never woken gets neither hook. OnDisable goes only to
                    // an enabled component on a live object, ahead of its OnDestroy.
                    if (live && c->enabled_) c->OnDisable();
                    c->OnDestroy();
                }
        }
    // A coroutine handle does not own its frame, so each suspended routine is destroyed by hand,
    // while the objects its locals may refer to still exist.
    for (auto& t : tasks_)
        if (t.routine) t.routine.destroy();
    tasks_.clear();
    // Templates are reported to the systems here too, and all reports go out before any object is
    // freed.
    for (auto& o : objects_) {
        for (auto& c : o->components_)
            for (SceneSystem* s : systemOrder_) s->OnComponentRemoved(*c);
        for (SceneSystem* s : systemOrder_) s->OnObjectRemoved(*o);
    }
    // What outlives the scene (an engine service) and holds its objects weakly reads them as gone.
    for (auto& o : objects_) {
        *o->life_ = false;
        for (auto& c : o->components_) *c->life_ = false;
    }
    // Objects are freed before the systems, so the systems still exist while components are
    // destructed.
    objects_.clear();
    systemOrder_.clear();
    systems_.clear();
}

const Time& Scene::time() const {
    return engine_->time();
}

// Objects and components draw their order_ from the same counter, and appending keeps objects_
// sorted by it.
Object& Scene::NewObject(std::string name) {
    objects_.push_back(std::make_unique<Object>(*this, std::move(name)));
    ++makeup_;
    Object& o = *objects_.back();
    o.order_ = nextOrder_++;
    return o;
}

Object& Scene::Create(std::string name, Object* parent) {
    Object& o = NewObject(std::move(name));
    if (parent) {
        // A child made under a template belongs to that template, so lookups and the frame lists
        // leave it out as well.
        o.template_ = parent->template_;
        ++makeup_;
        o.SetParent(parent, false);
    }
    return o;
}

Object& Scene::CreateTemplate(std::string name) {
    Object& o = NewObject(std::move(name));
    o.template_ = true;
    ++makeup_;
    return o;
}

// Copies depth first and records each original with its copy in `map`. References are not remapped
// here, because one may point to a part of the tree that is not copied yet.
Object& Scene::CopyTree(const Object& src, Object* parent, RefMap& map, std::vector<Object*>& made) {
    Object& o = NewObject(src.name_);
    made.push_back(&o);
    map.Add(&src, &o);
    map.Add(&src.transform_, &o.transform_);
    o.tag_ = src.tag_;
    o.active_ = src.active_;
    o.shownInTree_ = o.active_ && (!parent || parent->shownInTree_);
    o.transform_.localPosition_ = src.transform_.localPosition_;
    o.transform_.localRotation_ = src.transform_.localRotation_;
    o.transform_.localScale_ = src.transform_.localScale_;
    // Linked by hand instead of through SetParent, so no OnShown or OnHidden call reaches a
    // half-built copy.
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
    }
    for (auto& c : src.components_) {
        if (c->destroyed_) continue;
        auto copy = c->Clone();
        copy->object_ = &o;
        map.Add(c.get(), copy.get());
        o.components_.push_back(std::move(copy));
    }
    for (Object* ch : src.children_)
        if (!ch->destroyed_) CopyTree(*ch, &o, map, made);
    return o;
}

Object& Scene::Instantiate(const Object& original, Object* parent) {
    RefMap map;
    std::vector<Object*> made;
    Object& root = CopyTree(original, parent, map, made);
    if (parent) root.template_ = parent->template_;
    const ComponentCatalogue* catalogue = GetComponentCatalogue();
    for (Object* o : made) {
        // Must be set before Enlist, which reads it to keep a template's components out of the
        // frame lists.
        o->template_ = root.template_;
        for (auto& c : o->components_) {
            c->RemapRefs(map);
            if (catalogue) catalogue->RemapRefs(*c, map);
            Enlist(*c);
        }
    }
    ++makeup_;
    root.Touch();
    // Waking waits until every component of the copy is remapped and enlisted, so an Awake can use
    // the rest of the copy. The live check is made per object, since an earlier Awake may have
    // hidden or destroyed it.
    if (!building_ && !root.template_)
        for (Object* o : made)
            if (o->activeInHierarchy())
                for (auto& c : o->components_) Wake(*c);
    return root;
}

// OnDisable is called while the tree is still unmarked; then the whole subtree is marked and its
// tasks are stopped. OnDestroy and the freeing come later, in RemoveDestroyed.
void Scene::Destroy(Object& o) {
    if (o.destroyed_) return;
    if (o.activeInHierarchy()) {
        std::vector<Component*> live;
        CollectFollowing(o, live);
        for (Component* c : live)
            if (c->awoken_ && c->enabled_ && !c->destroyed_) c->OnDisable();
    }
    // Collected after the OnDisable calls, which may have changed the tree.
    std::vector<Component*> comps;
    CollectComponents(o, comps);
    std::vector<Object*> stack{&o};
    while (!stack.empty()) {
        Object* cur = stack.back();
        stack.pop_back();
        cur->destroyed_ = true;
        ++makeup_;
        *cur->life_ = false;
        for (auto& c : cur->components_) *c->life_ = false;
        for (Object* ch : cur->children_) stack.push_back(ch);
    }
    for (Component* c : comps) StopTasksOf(*c);
    pendingRemoval_ = true;
}

void Scene::Destroy(Component& c) {
    if (c.destroyed_) return;
    if (c.awoken_ && c.enabled_ && c.object_->activeInHierarchy()) c.OnDisable();
    c.destroyed_ = true;
    ++makeup_;
    *c.life_ = false;
    StopTasksOf(c);
    pendingRemoval_ = true;
}

Object* Scene::Find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // For "a/b", an "a" without a child "b" does not end the search: the next object named "a" is
    // tried.
    for (auto& o : objects_) {
        if (o->destroyed_ || o->template_ || o->name_ != first) continue;
        if (rest.empty()) return o.get();
        if (Object* f = o->Find(rest)) return f;
    }
    return nullptr;
}

Object* Scene::FindWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (!o->destroyed_ && !o->template_ && o->tag_ == tag) return o.get();
    return nullptr;
}

std::vector<Object*> Scene::FindAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    for (auto& o : objects_)
        if (!o->destroyed_ && !o->template_ && o->tag_ == tag) out.push_back(o.get());
    return out;
}

void Scene::AddSystem(std::type_index t, std::unique_ptr<SceneSystem> s) {
    SceneSystem* p = s.get();
    systems_[t] = std::move(s);
    systemOrder_.push_back(p);
    // The stable sort keeps systems with equal order() in the order they were added.
    std::stable_sort(systemOrder_.begin(), systemOrder_.end(),
                     [](SceneSystem* a, SceneSystem* b) { return a->order() < b->order(); });
}

void Scene::FinishBuilding() {
    assert(building_);
    // Cleared first, because Wake returns at once while it is set.
    building_ = false;
    std::vector<Component*> comps;
    for (auto& o : objects_)
        if (!o->template_ && o->activeInHierarchy())
            for (auto& c : o->components_) comps.push_back(c.get());
    // The list is a snapshot. Components that an Awake adds are woken by Attach or Instantiate,
    // and one that an earlier Awake hid or destroyed is passed over.
    for (Component* c : comps)
        if (!c->destroyed_ && c->object_->activeInHierarchy()) Wake(*c);
}

// Say an object has order 1 and its component 2, and a second object has order 3 and its component
// 4. A component added later to the first object gets 5, yet sorts before 4, because the objects
// are compared first.
bool Scene::Before(const Component* a, const Component* b) {
    if (a->object_ != b->object_) return a->object_->order_ < b->object_->order_;
    return a->order_ < b->order_;
}

void Scene::InsertInOrder(std::vector<Component*>& list, Component* c) {
    // Most arrive last: a new object, or a scene built in order.
    if (list.empty() || Before(list.back(), c))
        list.push_back(c);
    else
        list.insert(std::upper_bound(list.begin(), list.end(), c, Before), c);
}

void Scene::Enlist(Component& c) {
    c.order_ = nextOrder_++;
    ++makeup_;
    if (c.object_->template_) return;
    unsigned hooks = c.frameHooks();
    // Listed whether or not it is awake yet; CallLive skips it until it has started.
    if (hooks & Component::kUpdate) InsertInOrder(updaters_, &c);
    if (hooks & Component::kFixedUpdate) InsertInOrder(fixedUpdaters_, &c);
}

void Scene::Wake(Component& c) {
    if (c.awoken_ || c.destroyed_ || building_) return;
    // Set before Awake runs, so a call that leads back here cannot wake the component twice.
    c.awoken_ = true;
    if (!c.object_->template_) InsertInOrder(unstarted_, &c);
    c.Awake();
    // Awake may have disabled, destroyed or hidden the component, so its state is read again.
    if (c.enabled_ && !c.destroyed_ && c.object_->activeInHierarchy()) c.OnEnable();
}

// The tree already reads as hidden here, so StartRoutine and Invoke refuse what an OnDisable tries
// to schedule on it.
void Scene::OnHidden(Object& o) {
    std::vector<Component*> comps;
    CollectFollowing(o, comps);
    for (Component* c : comps) {
        StopTasksOf(*c);
        if (c->awoken_ && c->enabled_ && !c->destroyed_) c->OnDisable();
    }
}

void Scene::OnShown(Object& o) {
    if (building_ || o.template_) return;
    std::vector<Component*> comps;
    CollectFollowing(o, comps);
    for (Component* c : comps) {
        // An earlier hook in this loop may have destroyed or hidden a component further on.
        if (c->destroyed_ || !c->object_->activeInHierarchy()) continue;
        if (!c->awoken_)
            Wake(*c);
        else if (c->enabled_)
            c->OnEnable();
    }
}

void Scene::CallLive(const std::vector<Component*>& list, void (Component::*hook)()) {
    // The walk works on a copy taken first: a component shown, woken or made by an earlier
    // one's call waits for the next walk.
    std::vector<Component*> live;
    // Takes over the buffer of walk_ for its capacity. A nested walk finds walk_ empty and so
    // cannot overwrite this one.
    live.swap(walk_);
    live.clear();
    for (Component* c : list)
        if (c->started_ && c->enabled_ && !c->destroyed_ && c->object_->activeInHierarchy())
            live.push_back(c);
    // An entry destroyed during the walk can still be read, as freeing waits for the end of the
    // frame.
    for (Component* c : live)
        if (c->isLive()) (c->*hook)();
    walk_.swap(live);
}

void Scene::StartFresh() {
    if (unstarted_.empty()) return;
    std::vector<Component*> fresh;
    for (Component* c : unstarted_)
        if (!c->started_ && c->enabled_ && !c->destroyed_ && c->object_->activeInHierarchy())
            fresh.push_back(c);
    // All are checked before any starts: one component's start may call into another.
    if (const ComponentCatalogue* catalogue = GetComponentCatalogue())
        for (Component* c : fresh) catalogue->CheckRefs(*c);
    for (Component* c : fresh)
        if (!c->started_ && c->isLive()) {
            c->started_ = true;
            c->Start();
        }
    // A component that is disabled or hidden stays in the list and is looked at again on the next
    // frame.
    std::erase_if(unstarted_, [](Component* c) { return c->started_; });
}

void Scene::Frame(double gameDt, double /*realDt*/) {
    assert(!building_);
    Time& t = engine_->time_;

    // New components start before their first frame; those made during this frame wait for the next.
    StartFresh();

    fixedAccumulator_ += gameDt;
    // With a step of 0.02 and a frame of 0.05, two steps run and 0.01 is carried over to the next
    // frame. The tolerance can leave the remainder very slightly below zero.
    while (fixedAccumulator_ + kTimeEpsilon >= t.fixedDeltaTime) {
        fixedAccumulator_ -= t.fixedDeltaTime;
        t.inFixedStep = true;
        float frameDelta = t.deltaTime;
        // Code that reads deltaTime during a fixed step sees the step's length; the frame's own
        // value is put back afterwards.
        t.deltaTime = t.fixedDeltaTime;
        CallLive(fixedUpdaters_, &Component::FixedUpdate);
        // By index: a handler may create a system mid-loop.
        for (std::size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->FixedStep(t.fixedDeltaTime);
        t.deltaTime = frameDelta;
        t.inFixedStep = false;
    }

    CallLive(updaters_, &Component::Update);
    RunTasks();
    for (std::size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->LateFrame(t.deltaTime);
    if (pendingRemoval_) RemoveDestroyed();
}

TaskId Scene::StartRoutine(Component& host, Routine r) {
    Routine::Handle h = r.Release();
    if (!h) return 0;
    if (host.destroyed_ || !host.object_->activeInHierarchy()) {
        h.destroy();  // a hidden or destroyed host runs nothing
        return 0;
    }
    TaskId id = nextTask_++;
    Task task{id, &host, h, {}, 0, 0};
    // The first stretch runs at once, up to the first wait, so the routine may already have ended
    // when its id is returned.
    StepRoutine(task);
    return id;
}

void Scene::StepRoutine(Task t) {
    // A routine can start another while it runs, which re-enters this method. The outer routine's
    // values are saved and put back, so a later stop is again matched against the outer one.
    TaskId outerId = running_;
    const Component* outerHost = runningHost_;
    bool outerStopped = runningStopped_;
    running_ = t.id;
    runningHost_ = t.host;
    runningStopped_ = false;
    t.routine.resume();
    bool stopped = runningStopped_;
    running_ = outerId;
    runningHost_ = outerHost;
    runningStopped_ = outerStopped;
    // A coroutine must not be destroyed while it executes, so a stop from inside only sets a flag,
    // and the frame is destroyed here once it has suspended or finished.
    if (stopped || t.routine.done() || t.host->destroyed_ || !t.host->object_->activeInHierarchy()) {
        t.routine.destroy();
        return;
    }
    const Time& tm = engine_->time_;
    // At time 10 a wait of 0.5 is due at 10.5. A wait of 0 is due at once, but the stored frame
    // number holds it back until a later frame.
    t.due = tm.time + t.routine.promise().wait;
    t.sinceFrame = tm.frameCount;
    tasks_.push_back(t);
}

TaskId Scene::Invoke(Component& host, std::function<void()> fn, double delay) {
    if (host.destroyed_ || !host.object_->activeInHierarchy()) return 0;
    TaskId id = nextTask_++;
    const Time& tm = engine_->time_;
    // A negative delay counts as 0, and the stored frame number keeps even that from running in
    // the current frame.
    tasks_.push_back(Task{id, &host, {}, std::move(fn), tm.time + std::max(0.0, delay), tm.frameCount});
    return id;
}

void Scene::StopTask(TaskId id) {
    if (id != 0 && id == running_) runningStopped_ = true;
    for (auto it = tasks_.begin(); it != tasks_.end(); ++it)
        if (it->id == id) {
            if (it->routine) it->routine.destroy();
            tasks_.erase(it);
            return;
        }
}

void Scene::StopTasksOf(const Component& host) {
    if (runningHost_ == &host) runningStopped_ = true;
    auto it = std::remove_if(tasks_.begin(), tasks_.end(), [&](Task& t) {
        if (t.host != &host) return false;
        if (t.routine) t.routine.destroy();
        return true;
    });
    tasks_.erase(it, tasks_.end());
}

void Scene::RunTasks() {
    const Time& tm = engine_->time_;
    // Run due tasks in the order they were started; a task cancelled by an earlier one is gone
    // from tasks_ and is skipped.
    std::vector<TaskId> due;
    // Ids are kept rather than iterators, because a task that runs may add to tasks_ or erase from
    // it.
    for (auto& t : tasks_)
        if (t.sinceFrame < tm.frameCount && tm.time + kTimeEpsilon >= t.due) due.push_back(t.id);
    for (TaskId id : due) {
        auto it = std::find_if(tasks_.begin(), tasks_.end(), [&](const Task& t) { return t.id == id; });
        if (it == tasks_.end()) continue;
        // Taken out before it runs: a timed call therefore runs once, and StepRoutine queues a
        // routine again only if it goes on.
        Task t = std::move(*it);
        tasks_.erase(it);
        if (t.host->destroyed_ || !t.host->object_->activeInHierarchy()) {
            if (t.routine) t.routine.destroy();
            continue;
        }
        if (t.routine)
            StepRoutine(std::move(t));
        else
            t.call();
    }
}

// The predicate may read through the pointers, so this has to run before the components are freed.
template <class Pred>
void Scene::Unlist(Pred gone) {
    std::erase_if(updaters_, gone);
    std::erase_if(fixedUpdaters_, gone);
    std::erase_if(unstarted_, gone);
}

// Ends the components destroyed on a live object and frees them. One destroyed by another's end
// waits for the next pass, so none is freed before it is told.
void Scene::RemoveDestroyedComponents(Object& o) {
    std::vector<Component*> ended;
    // Walked by index, since an OnDestroy may add a component and make the vector reallocate.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        if (!c->destroyed_) continue;
        ended.push_back(c);
        if (c->awoken_) c->OnDestroy();
        for (SceneSystem* s : systemOrder_) s->OnComponentRemoved(*c);
    }
    if (ended.empty()) return;
    auto isEnded = [&](const Component* c) {
        return std::find(ended.begin(), ended.end(), c) != ended.end();
    };
    Unlist(isEnded);
    std::erase_if(o.components_, [&](const auto& c) { return isEnded(c.get()); });
    ++makeup_;
}

void Scene::RemoveDestroyed() {
    // Cleared first, so a Destroy called from one of the hooks below sets it again and brings
    // another pass next frame.
    pendingRemoval_ = false;
    std::vector<Object*> dead;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        Object& o = *objects_[i];
        if (o.destroyed_)
            dead.push_back(&o);
        else
            RemoveDestroyedComponents(o);
    }
    if (dead.empty()) return;
    for (Object* o : dead) {
        for (auto& c : o->components_) {
            if (c->awoken_) c->OnDestroy();
            for (SceneSystem* s : systemOrder_) s->OnComponentRemoved(*c);
        }
        for (SceneSystem* s : systemOrder_) s->OnObjectRemoved(*o);
    }
    // Only what was told goes now: an object destroyed by one of those ends goes at the next pass.
    std::vector<Object*> sorted = dead;
    // Sorted by address for the binary search, while `dead` keeps the order of the scene.
    std::sort(sorted.begin(), sorted.end());
    auto isDead = [&](const Object* o) { return std::binary_search(sorted.begin(), sorted.end(), o); };
    Unlist([&](const Component* c) { return isDead(c->object_); });
    // Only a surviving parent needs its child list trimmed; a dead one is freed together with its
    // list.
    for (Object* o : dead)
        if (o->parent_ && !isDead(o->parent_)) std::erase(o->parent_->children_, o);
    std::erase_if(objects_, [&](const auto& o) { return isDead(o.get()); });
    ++makeup_;
}

}  // namespace eng
