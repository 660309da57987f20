#pragma once
#include <iosfwd>
#include <optional>
#include <string>

#include "app/Options.h"
#include "app/Script.h"
#include "app/Task.h"
#include "state/Registry.h"

namespace eng {
class Component;
}

namespace app {

class App;

// Plays a script on the app, frame by frame in game time: results go to `out`, failures to `err`.
class ScriptDriver {
public:
    static constexpr int kHeld = 0;       // every line held
    static constexpr int kFailed = 1;     // an until or expect did not hold
    static constexpr int kMalformed = 2;  // a line names something that is not there, or cannot run

    ScriptDriver(App& app, std::ostream& out, std::ostream& err);

    // Reports every malformed line to `err`; true when there is none.
    static bool Check(const Script& script, bool canScreenshot, std::ostream& err);
    // Checks the whole script first (nothing runs if a line is malformed), then runs it.
    int Run(const Script& script);
    // The same a frame at a time, for a caller whose frames come from outside (a browser page):
    // Begin checks the script and sets it going; each Resume runs it to the end of its next frame
    // and is false once it has ended, with result() its exit status. The script outlives the run.
    bool Begin(const Script& script);
    bool Resume();
    int result() const { return play_ ? play_->result() : refused_; }
    // Off: frames are not drawn as they run, the caller draws when it wants.
    void SetDrawing(bool on) { drawing_ = on; }
    // Presses, holds and taps go straight to the interface, or through the window as events.
    void SetInput(Options::Input input) { input_ = input; }

private:
    struct Step {
        int code = kHeld;
        std::string what;  // why it did not hold
    };
    // Where a running script waits for its next frame.
    struct NextFrame {
        ScriptDriver* driver;
        bool await_ready() const noexcept { return false; }
        void await_suspend(eng::coro::coroutine_handle<> h) noexcept { driver->paused_ = h; }
        void await_resume() const noexcept {}
    };
    Task<int> Play(const Script& script);
    Task<Step> Execute(const Command& c);
    Task<Step> Call(const Command& c);
    Task<Step> Until(const Command& c);
    Step Expect(const Command& c);
    Step Print(const Command& c);
    Step DumpStore();
    Step Restart();
    // A press or tap as the window's events: down, a frame (or the hold), up, a frame.
    Task<Step> PressByEvents(eng::Vec2 pixel, double holdSeconds);
    // A press of an interface control, or a tap of an object of the 3D scene, held for
    // `holdSeconds` of game time (negative: let go at once).
    Task<Step> Point(const Command& c, bool inScene, double holdSeconds);
    Step Screenshot(const Command& c);
    // Runs frames until `seconds` of game time have passed.
    Task<Step> Advance(double seconds);
    Task<Step> FrameOnce();

    // The one instance of a class in the current scene; nullptr with *why (and *absent when there is
    // none at all, as opposed to several).
    eng::Component* Instance(const reg::ClassInfo& cls, std::string* why, bool* absent) const;
    // The current value of an operand; nothing with *why when it cannot be read.
    std::optional<reg::Value> Read(const Operand& o, std::string* why, bool* absent) const;
    reg::Value StoreValue(const keys::Key& schema, const std::string& key) const;
    // Evaluates a condition, over every key of a range: 1 held, 0 did not, -1 cannot be compared
    // (*why set). *seen is the value, or for a range the first key that did not hold.
    int Evaluate(const Condition& c, std::string* seen, std::string* why, bool* absent) const;
    // Compares one value.
    int Holds(const Condition& c, const reg::Value& v, std::string* seen, std::string* why) const;

    App* app_;
    std::ostream* out_;
    std::ostream* err_;
    int stalledFrames_ = 0;
    Options::Input input_ = Options::Input::Direct;
    bool drawing_ = true;
    std::optional<Task<int>> play_;
    eng::coro::coroutine_handle<> paused_;
    int refused_ = kMalformed;  // the status when Begin refused the script
};

// How the driver writes a value: numbers in the shortest form that reads back, texts quoted.
std::string FormatValue(const reg::Value& v);

}  // namespace app
