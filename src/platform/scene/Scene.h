#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneSystem.h"

namespace eng {

class Engine;
struct Time;

// One loaded scene: its objects, templates, systems and the scheduler of routines.
class Scene {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Engine& engine() const { return *engine_; }
    const Time& time() const;

    Object& Create(std::string name, Object* parent = nullptr);
    // A template is never called, found or simulated; Instantiate copies it into the scene.
    Object& CreateTemplate(std::string name);
    // Deep copy: the copy's references into the template point into the copy.
    Object& Instantiate(const Object& original, Object* parent = nullptr);
    // Marks the object and its descendants destroyed at once; they are freed at the end of the frame.
    void Destroy(Object& o);
    void Destroy(Component& c);

    // Lookups skip templates and destroyed objects and include hidden ones.
    // A path "a/b/c" finds "a" anywhere, then descends.
    Object* Find(std::string_view nameOrPath) const;
    Object* FindWithTag(std::string_view tag) const;
    std::vector<Object*> FindAllWithTag(std::string_view tag) const;
    template <class T>
    std::vector<T*> FindComponents() const {
        const std::vector<void*>& found = Found<T>();
        std::vector<T*> out;
        out.reserve(found.size());
        for (void* c : found) out.push_back(static_cast<T*>(c));
        return out;
    }
    template <class T>
    T* FindComponent() const {
        const std::vector<void*>& found = Found<T>();
        return found.empty() ? nullptr : static_cast<T*>(found.front());
    }
    const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }

    template <class S>
    S& System() {
        auto it = systems_.find(std::type_index(typeid(S)));
        if (it != systems_.end()) return static_cast<S&>(*it->second);
        auto s = std::make_unique<S>(*this);
        S& ref = *s;
        AddSystem(std::type_index(typeid(S)), std::move(s));
        return ref;
    }
    template <class S>
    S* FindSystem() const {
        auto it = systems_.find(std::type_index(typeid(S)));
        return it == systems_.end() ? nullptr : static_cast<S*>(it->second.get());
    }

    // The builder calls this once the scene is laid out: every component is woken before any starts.
    void FinishBuilding();
    bool building() const { return building_; }

    // One frame: start new components, physics steps, Update, routines, late systems, removals.
    void Frame(double gameDt, double realDt);

    // Scheduler, used through Component.
    TaskId StartRoutine(Component& host, Routine r);
    TaskId Invoke(Component& host, std::function<void()> fn, double delay);
    void StopTask(TaskId id);
    void StopTasksOf(const Component& host);
    std::size_t pendingTasks() const { return tasks_.size(); }

    // Used by Object and Component.
    void Enlist(Component& c);
    void Wake(Component& c);
    void OnHidden(Object& o);
    void OnShown(Object& o);

private:
    struct Task {
        TaskId id;
        Component* host;
        Routine::Handle routine;     // or empty for a timed call
        std::function<void()> call;  // a timed call
        double due;
        std::uint64_t sinceFrame;
    };
    // Every component of class T outside templates and destroyed objects, in the order of objects_
    // and then of each object's components; walked again only once the scene's make-up changed.
    template <class T>
    const std::vector<void*>& Found() const {
        Finding& f = found_[std::type_index(typeid(T))];
        if (f.makeup == makeup_) return f.items;
        f.items.clear();
        for (auto& o : objects_)
            if (!o->destroyed_ && !o->template_) o->template ForEach<T>([&](T& c) { f.items.push_back(&c); });
        f.makeup = makeup_;
        return f.items;
    }
    void AddSystem(std::type_index t, std::unique_ptr<SceneSystem> s);
    void RunTasks();
    void Schedule(Task t);
    void StepRoutine(Task t);
    void RemoveDestroyed();
    void RemoveDestroyedComponents(Object& o);
    template <class Pred>
    void Unlist(Pred gone);
    Object& NewObject(std::string name);
    Object& CopyTree(const Object& src, Object* parent, RefMap& map, std::vector<Object*>& made);
    void StartFresh();
    // Calls the hook on the members of `list` live when the walk begins, if still live when reached.
    void CallLive(const std::vector<Component*>& list, void (Component::*hook)());
    static bool Before(const Component* a, const Component* b);
    static void InsertInOrder(std::vector<Component*>& list, Component* c);

    Engine* engine_;
    std::string name_;
    std::vector<std::unique_ptr<Object>> objects_;
    // The components of objects outside templates that have work each frame or each step, and
    // those woken but not yet started, all in the order of objects_ and then of each object's
    // components: the order the engine calls them in. A destroyed one leaves at the frame's end.
    std::vector<Component*> updaters_;
    std::vector<Component*> fixedUpdaters_;
    std::vector<Component*> unstarted_;
    std::vector<Component*> walk_;  // reused by each walk, so a frame allocates nothing
    std::uint64_t nextOrder_ = 1;
    std::unordered_map<std::type_index, std::unique_ptr<SceneSystem>> systems_;
    std::vector<SceneSystem*> systemOrder_;
    std::vector<Task> tasks_;
    TaskId nextTask_ = 1;
    // The routine being resumed is out of tasks_; a stop aimed at it is noted here.
    TaskId running_ = 0;
    const Component* runningHost_ = nullptr;
    bool runningStopped_ = false;
    double fixedAccumulator_ = 0;
    bool building_ = true;
    bool pendingRemoval_ = false;
    // Counts changes to what the lookups by class can find: objects and components made, turned
    // into or out of templates, destroyed, freed.
    std::uint64_t makeup_ = 0;
    struct Finding {
        std::uint64_t makeup = ~0ull;
        std::vector<void*> items;  // each a T* of the class it was found for
    };
    mutable std::unordered_map<std::type_index, Finding> found_;
};

}  // namespace eng
