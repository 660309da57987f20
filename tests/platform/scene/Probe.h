/*
 * Lets tests check which calls came, in what order and when. Each hook first appends an entry
 * stamped with the object's name, frame and game time, then runs the test's callback if one is
 * set. Probes can share one log, so an entry's index gives the order across objects. The log is
 * held by plain pointer and must outlive its probes, OnDestroy included; a fixture that declares
 * it before the engine gets this, as members are destroyed in reverse order.
 */
#pragma once
// A component that writes every engine call it gets into a shared log, with the frame it came in.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"

namespace testing_support {

struct Event {
    std::string who;
    std::string what;
    std::uint64_t frame;
    double time;
};

class EventLog {
public:
    void Add(const std::string& who, const std::string& what, std::uint64_t frame, double time) {
        events_.push_back({who, what, frame, time});
    }
    const std::vector<Event>& events() const { return events_; }
    void Clear() { events_.clear(); }
    // Index of the first event matching, or -1.
    int First(const std::string& who, const std::string& what) const {
        // An empty `who` matches every object, while `what` must match exactly.
        for (std::size_t i = 0; i < events_.size(); ++i)
            if ((who.empty() || events_[i].who == who) && events_[i].what == what) return static_cast<int>(i);
        return -1;
    }
    int Last(const std::string& who, const std::string& what) const {
        // Tests i before decrementing it, so the body sees size - 1 down to 0 and an empty log
        // skips the loop.
        for (std::size_t i = events_.size(); i-- > 0;)
            if ((who.empty() || events_[i].who == who) && events_[i].what == what) return static_cast<int>(i);
        return -1;
    }
    int Count(const std::string& who, const std::string& what) const {
        return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&](const Event& e) {
            return (who.empty() || e.who == who) && e.what == what;
        }));
    }
    const Event* FirstEvent(const std::string& who, const std::string& what) const {
        int i = First(who, what);
        // Points into the vector, so it is good only until the next Add or Clear.
        return i < 0 ? nullptr : &events_[i];
    }

private:
    std::vector<Event> events_;
};

class Probe : public eng::Behaviour<Probe> {
public:
    explicit Probe(EventLog* log) : log_(log) {}

    // Extra work a test hangs on a hook, run after it is logged.
    std::function<void(Probe&)> onAwake, onStart, onUpdate, onFixedUpdate, onDestroy;

    void Awake() override { Log("Awake", onAwake); }
    void Start() override { Log("Start", onStart); }
    void Update() override { Log("Update", onUpdate); }
    void FixedUpdate() override { Log("FixedUpdate", onFixedUpdate); }
    void OnEnable() override { Log("OnEnable", nullptr); }
    void OnDisable() override { Log("OnDisable", nullptr); }
    void OnDestroy() override { Log("OnDestroy", onDestroy); }

    // Logs `what` now and after each wait in turn.
    eng::Routine Waits(std::string what, std::vector<double> waits) {
        // Waits of {0.2, 0.2} with "x" log x:begin, x:1 and x:2. Both parameters are taken by
        // value because the coroutine's frame outlives the caller's temporaries.
        Note(what + ":begin");
        for (std::size_t i = 0; i < waits.size(); ++i) {
            co_await eng::Wait(waits[i]);
            Note(what + ":" + std::to_string(i + 1));
        }
    }

    EventLog* log() const { return log_; }
    void Note(const std::string& what) { log_->Add(object().name(), what, time().frameCount, time().time); }

private:
    void Log(const char* what, const std::function<void(Probe&)>& then) {
        Note(what);
        if (then) then(*this);
    }
    EventLog* log_;
};

}  // namespace testing_support
