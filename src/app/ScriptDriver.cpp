/*
 * Runs a parsed script as nested coroutines: Play takes the commands in order, Execute sends each
 * to its handler, and handlers that need game time await FrameOnce. FrameOnce runs one frame and
 * then suspends, leaving its handle in paused_, from which Resume continues. Handlers answer with
 * a Step, and the first whose code is not kHeld ends the run and becomes its result. Begin has to
 * accept the script before Resume does anything. Conditions go from Evaluate through Read or
 * StoreValue to Holds, which compares one value.
 */
#include "app/ScriptDriver.h"

#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "app/App.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/store/Store.h"
#include "platform/store/ValueText.h"
#include "platform/ui/UiSystem.h"

namespace app {

namespace {

// Frame sums are not exact: a wait of 0.3 s must end on the frame that reaches 0.3 s.
constexpr double kTimeEpsilon = 1e-9;
// Game time that has not moved for this many frames (a time scale of 0) will never reach a wait's end.
constexpr int kStalledFrames = 600;

std::string Quote(const std::string& s) {
    std::string q = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') q.push_back('\\');
        q.push_back(c);
    }
    return q + "\"";
}

// Both sides have one type T, so the caller settles the precision first: Holds passes two floats,
// two doubles or two strings. The return after the switch is reached only by a value outside the
// enum.
template <class T>
bool Compare(CompareOp op, const T& a, const T& b) {
    switch (op) {
        case CompareOp::Eq:
            return a == b;
        case CompareOp::Ne:
            return a != b;
        case CompareOp::Lt:
            return a < b;
        case CompareOp::Le:
            return a <= b;
        case CompareOp::Gt:
            return a > b;
        case CompareOp::Ge:
            return a >= b;
    }
    return false;
}

// The switch has no default label, so a compiler that warns about unhandled enum values can point
// out a kind added later.
const char* StoreKindName(eng::Store::Kind k) {
    switch (k) {
        case eng::Store::Kind::Int:
            return "int";
        case eng::Store::Kind::Float:
            return "float";
        case eng::Store::Kind::Text:
            return "text";
        case eng::Store::Kind::Unknown:
            break;
    }
    return "unknown";
}

// %g keeps six significant digits and drops trailing zeros: 600 gives "600", 0.25 gives "0.25" and
// 1000000 gives "1e+06".
std::string Seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", s);
    return buf;
}

}  // namespace

// Floats, texts and the empty value are taken out first because they need their own form; the
// rest, such as bool and int, goes to reg::ToString.
std::string FormatValue(const reg::Value& v) {
    if (auto f = std::get_if<float>(&v)) return eng::FloatText(*f);
    if (auto s = std::get_if<std::string>(&v)) return Quote(*s);
    if (std::holds_alternative<std::monostate>(v)) return "(none)";
    return reg::ToString(v);
}

// Only the addresses are kept, so the app and both streams must outlive the driver.
ScriptDriver::ScriptDriver(App& app, std::ostream& out, std::ostream& err)
    : app_(&app), out_(&out), err_(&err) {}

// Goes on after the first problem so that one run reports them all. A screenshot that cannot be
// drawn is refused here, before the first line runs, and not when the script reaches it.
bool ScriptDriver::Check(const Script& script, bool canScreenshot, std::ostream& err) {
    bool ok = true;
    for (const std::string& e : script.errors()) {
        err << "bombo: " << e << '\n';
        ok = false;
    }
    for (const Command& c : script.commands())
        if (c.kind == Command::Kind::Screenshot && !canScreenshot) {
            err << "bombo: " << script.Message(c.line, "cannot draw: no drawing context was made", c.source)
                << '\n';
            ok = false;
        }
    return ok;
}

// When Begin refuses, play_ is empty and result() gives refused_, which is kMalformed.
int ScriptDriver::Run(const Script& script) {
    if (!Begin(script)) return result();
    while (Resume()) {
    }
    return result();
}

bool ScriptDriver::Begin(const Script& script) {
    // Dropping the earlier run first makes result() report a refusal as refused_ and not as the
    // status of the run before.
    play_.reset();
    if (!Check(script, app_->CanScreenshot(), *err_)) return false;
    stalledFrames_ = 0;
    // A script acts on a started scene: its components start in a frame that takes no time.
    if (app_->isOpen() && app_->engine().time().frameCount == 0) app_->engine().Frame(0);
    play_.emplace(Play(script));
    paused_ = play_->start();
    return true;
}

bool ScriptDriver::Resume() {
    if (!play_ || play_->done()) return false;
    // After the first suspension this handle is that of the FrameOnce in progress, not of Play,
    // since NextFrame stores whichever coroutine awaited it. The done() test above matters:
    // resuming a finished coroutine is undefined.
    paused_.resume();
    return !play_->done();
}

// Holds the script by reference across suspensions, and the Command references passed down point
// into it, so its commands must not change during a run.
Task<int> ScriptDriver::Play(const Script& script) {
    for (const Command& c : script.commands()) {
        Step s;
        if (!app_->isOpen() || app_->engine().quitRequested())
            s = {kFailed, (app_->storeFailure().empty() ? "the game has quit" : app_->storeFailure()) +
                              "; this line and those after it did not run"};
        else
            s = co_await Execute(c);
        if (s.code != kHeld) {
            // Results are flushed before the failure is written, so that where both streams share
            // a terminal the message follows the output that led to it.
            out_->flush();
            *err_ << "bombo: " << script.Message(c.line, s.what, c.source) << '\n';
            co_return s.code;
        }
    }
    out_->flush();
    // The last line's write may be the one that failed.
    if (!app_->storeFailure().empty()) {
        *err_ << "bombo: " << script.name() << ": " << app_->storeFailure() << '\n';
        // Turns a run whose lines all held into status 1 when the store has reported a failure.
        co_return kFailed;
    }
    co_return kHeld;
}

// Handlers that may need frames are awaited; the others return their Step directly. The -1 given
// to Point means no hold, while Hold passes its own seconds.
Task<ScriptDriver::Step> ScriptDriver::Execute(const Command& c) {
    using K = Command::Kind;
    switch (c.kind) {
        case K::Call:
            co_return co_await Call(c);
        case K::Wait:
            co_return co_await Advance(c.seconds);
        case K::Until:
            co_return co_await Until(c);
        case K::Expect:
            co_return Expect(c);
        case K::Print:
            co_return Print(c);
        case K::DumpStore:
            co_return DumpStore();
        case K::Restart:
            co_return Restart();
        case K::Press:
            co_return co_await Point(c, false, -1);
        case K::Hold:
            co_return co_await Point(c, false, c.seconds);
        case K::Tap:
            co_return co_await Point(c, true, -1);
        case K::Screenshot:
            co_return Screenshot(c);
    }
    co_return Step{kMalformed, "unknown command"};
}

Task<ScriptDriver::Step> ScriptDriver::FrameOnce() {
    eng::Engine& e = app_->engine();
    // The time is read before the frame to tell whether the frame moved it. The frame runs before
    // the suspension, so everything after co_await happens in the next Resume, once the caller has
    // had control.
    double before = e.time().time;
    const bool running = app_->Frame(App::kHeadlessFrame, drawing_);
    co_await NextFrame{this};
    if (!running) {
        if (!app_->storeFailure().empty()) co_return Step{kFailed, app_->storeFailure()};
        co_return Step{kFailed, "the game quit"};
    }
    // Only an unbroken row of frames without progress counts, and the row may span several lines
    // of the script. One frame that moves time sets the count back to 0.
    if (app_->engine().time().time > before)
        stalledFrames_ = 0;
    else if (++stalledFrames_ >= kStalledFrames)
        co_return Step{kFailed, "game time has stopped (time scale 0)"};
    co_return Step{};
}

Task<ScriptDriver::Step> ScriptDriver::Advance(double seconds) {
    // Ten frames of 0.1 s add up to 0.9999999999999999, which still passes 1 - 1e-9, so a wait of
    // 1 s takes ten frames and not eleven. A wait of 0 ends without running a frame.
    double end = app_->engine().time().time + seconds - kTimeEpsilon;
    while (app_->engine().time().time < end) {
        Step s = co_await FrameOnce();
        if (s.code != kHeld) co_return s;
    }
    co_return Step{};
}

// *absent separates a component that may still appear, which Until waits for, from several
// instances, which end the line at once.
eng::Component* ScriptDriver::Instance(const reg::ClassInfo& cls, std::string* why, bool* absent) const {
    eng::Scene* scene = app_->scene();
    *absent = false;
    if (!scene) {
        *why = "no scene is open";
        *absent = true;
        return nullptr;
    }
    std::vector<eng::Component*> all = reg::Registry::Instance().Instances(*scene, cls);
    if (all.size() == 1) return all[0];
    if (all.empty()) {
        *why = "the scene \"" + scene->name() + "\" has no " + cls.name;
        *absent = true;
    } else {
        *why = "the scene \"" + scene->name() + "\" has " + std::to_string(all.size()) + " " + cls.name +
               "; a script reaches only a component the scene has once";
    }
    return nullptr;
}

// The schema's kind picks the getter, whatever kind the store itself has on record for the key.
reg::Value ScriptDriver::StoreValue(const keys::Key& schema, const std::string& key) const {
    const eng::Store& s = app_->store();
    switch (schema.kind) {
        case keys::Kind::Int:
            return static_cast<int>(s.GetInt(key));
        case keys::Kind::Float:
            return s.GetFloat(key);
        case keys::Kind::Text:
            return s.GetString(key);
    }
    return {};
}

// A stored key is never reported absent; only a component operand can set *absent, through
// Instance.
std::optional<reg::Value> ScriptDriver::Read(const Operand& o, std::string* why, bool* absent) const {
    *absent = false;
    if (o.isStore) return StoreValue(*o.schema, o.key);
    eng::Component* c = Instance(*o.cls, why, absent);
    if (!c) return std::nullopt;
    return o.field->get(*c);
}

int ScriptDriver::Evaluate(const Condition& c, std::string* seen, std::string* why, bool* absent) const {
    if (c.lhs.ranged()) {
        // A range holds when every key in it does; the first that does not is what was seen.
        for (int i = c.lhs.first; i <= c.lhs.last; ++i) {
            std::string key = keys::Indexed(*c.lhs.schema, i);
            // Stops at the first key that gives 0 or -1: with indices 1 to 3 and a failure at 2,
            // key 3 is not read. Holds writes only the value into *seen, so the key's name is put
            // in front here.
            int r = Holds(c, StoreValue(*c.lhs.schema, key), seen, why);
            if (r != 1) {
                *seen = "store." + key + " = " + *seen;
                return r;
            }
        }
        *seen = "every key";
        return 1;
    }
    std::optional<reg::Value> v = Read(c.lhs, why, absent);
    // *seen is left untouched on this path, which is why Until reports *why when the result is
    // negative.
    if (!v) return -1;
    return Holds(c, *v, seen, why);
}

int ScriptDriver::Holds(const Condition& c, const reg::Value& v, std::string* seen, std::string* why) const {
    *seen = FormatValue(v);
    if (auto s = std::get_if<std::string>(&v)) {
        if (!c.rhs.isText) {
            *why = c.lhs.written +
                   " is a text: compare it with a text in double quotes (seen: " + eng::Excerpt(*seen) + ")";
            return -1;
        }
        // Texts compare character by character, not as numbers: "10" is less than "9".
        return Compare(c.op, *s, c.rhs.text) ? 1 : 0;
    }
    if (std::holds_alternative<std::monostate>(v)) {
        *why = c.lhs.written + " has no value a script can compare";
        return -1;
    }
    if (c.rhs.isText) {
        *why = c.lhs.written + " is a number: compare it with a number (seen: " + *seen + ")";
        return -1;
    }
    // A stored float compares at float precision, so 0.1 matches the 0.1 that was written.
    if (auto f = std::get_if<float>(&v)) return Compare(c.op, *f, static_cast<float>(c.rhs.number)) ? 1 : 0;
    // Bools and ints compare as doubles, so true equals 1 and an int 2 is less than 2.5 without
    // the literal being rounded.
    double n = 0;
    if (auto b = std::get_if<bool>(&v)) n = *b ? 1 : 0;
    if (auto i = std::get_if<int>(&v)) n = *i;
    return Compare(c.op, n, c.rhs.number) ? 1 : 0;
}

Task<ScriptDriver::Step> ScriptDriver::Call(const Command& c) {
    std::string why;
    bool absent = false;
    eng::Component* comp = Instance(*c.cls, &why, &absent);
    // Unlike Until, a call does not wait for a missing component: none and several both end the
    // script as malformed.
    if (!comp) co_return Step{kMalformed, why};
    {
        // The inner block closes this scope as soon as the operation returns, before FrameOnce
        // below can run a frame.
        eng::Engine::HandlerScope handling(app_->engine());
        c.op->call(*comp, c.args);
    }
    // A scene the call loads comes at the end of a frame: the next line sees it.
    if (app_->engine().loadPending()) co_return co_await FrameOnce();
    co_return Step{};
}

// Looks once, at the present state, and runs no frame. A condition that cannot be compared gives
// status 2, one that is merely false gives 1.
ScriptDriver::Step ScriptDriver::Expect(const Command& c) {
    std::string seen, why;
    bool absent = false;
    int r = Evaluate(c.cond, &seen, &why, &absent);
    if (r < 0) return {kMalformed, why};
    if (r == 0) return {kFailed, "expect failed (seen: " + eng::Excerpt(seen) + ")"};
    return {};
}

Task<ScriptDriver::Step> ScriptDriver::Until(const Command& c) {
    double start = app_->engine().time().time;
    for (;;) {
        std::string seen, why;
        bool absent = false;
        // The condition is tested before the time limit, so it is tried at least once even with a
        // limit of 0, and again after the frame that reaches the limit.
        int r = Evaluate(c.cond, &seen, &why, &absent);
        if (r == 1) co_return Step{};
        // A component that is not there yet may come with the next scene; anything else is the script's
        // fault.
        if (r < 0 && !absent) co_return Step{kMalformed, why};
        double waited = app_->engine().time().time - start;
        if (waited + kTimeEpsilon >= c.seconds)
            co_return Step{kFailed, "until failed: did not hold within " + Seconds(c.seconds) +
                                        " s of game time (seen: " + eng::Excerpt(r < 0 ? why : seen) + ")"};
        Step s = co_await FrameOnce();
        if (s.code != kHeld)
            co_return Step{s.code,
                           "until failed: " + s.what + " (seen: " + eng::Excerpt(r < 0 ? why : seen) + ")"};
    }
}

// A range prints one line per key under its full stored name; a single operand prints under the
// text the script used.
ScriptDriver::Step ScriptDriver::Print(const Command& c) {
    const Operand& o = c.operand;
    if (o.ranged()) {
        for (int i = o.first; i <= o.last; ++i) {
            std::string key = keys::Indexed(*o.schema, i);
            *out_ << "store." << key << " = " << FormatValue(StoreValue(*o.schema, key)) << '\n';
        }
        return {};
    }
    std::string why;
    bool absent = false;
    std::optional<reg::Value> v = Read(o, &why, &absent);
    if (!v) return {kMalformed, why};
    *out_ << o.written << " = " << FormatValue(*v) << '\n';
    return {};
}

ScriptDriver::Step ScriptDriver::DumpStore() {
    // Values go out as the entries hold them, without the quotes FormatValue puts around texts.
    for (const eng::Store::Entry& e : app_->store().All())
        *out_ << e.key << ' ' << StoreKindName(e.kind) << ' ' << e.value << '\n';
    return {};
}

ScriptDriver::Step ScriptDriver::Restart() {
    std::string why;
    if (app_->Restart(&why) != App::OpenResult::Ok) return {kFailed, "restart failed: " + why};
    // Frames that stood still before the restart must not count towards the stall limit
    // afterwards.
    stalledFrames_ = 0;
    return {};
}

// A path that finds nothing, or no scene at all, is malformed (2); an object that exists but is
// hidden or out of view is a failure (1). The pixel is worked out once, before the press, so a
// hold lets go where it went down even if the object has moved since.
Task<ScriptDriver::Step> ScriptDriver::Point(const Command& c, bool inScene, double holdSeconds) {
    eng::Scene* scene = app_->scene();
    eng::Object* o = scene ? scene->Find(c.path) : nullptr;
    if (!o) co_return Step{kMalformed, "no object at \"" + c.path + "\" in the scene"};
    if (!o->activeInHierarchy()) co_return Step{kFailed, c.path + " is hidden"};
    // The same interface the window feeds; a scene without one gets it, as under a window.
    eng::UiSystem* ui = &scene->System<eng::UiSystem>();
    // Through the window, the interface is placed on the window's present size.
    if (input_ != Options::Input::Direct) app_->PumpInput();
    eng::Vec2 px;
    if (inScene ? !ui->ScreenPointOf3D(*o, &px) : !ui->ScreenPoint(*o, &px))
        co_return Step{kFailed, c.path + (inScene ? " is not in view" : " is not on screen")};
    // From here the event route does the whole press; the lines below serve only direct input.
    if (input_ != Options::Input::Direct) co_return co_await PressByEvents(px, holdSeconds);
    ui->PointerDown(px);
    if (holdSeconds >= 0) {
        Step s = co_await Advance(holdSeconds);
        if (s.code != kHeld) co_return s;
        // The finger comes up on whatever interface is there now, even a new scene's.
        if (!app_->scene()) co_return Step{};
        ui = &app_->scene()->System<eng::UiSystem>();
    }
    ui->PointerUp(px);
    // A scene the press loads comes at the end of a frame: the next line sees it.
    if (app_->engine().loadPending()) co_return co_await FrameOnce();
    co_return Step{};
}

Task<ScriptDriver::Step> ScriptDriver::PressByEvents(eng::Vec2 px, double holdSeconds) {
    using Phase = eng::Window::PointerPhase;
    // Point comes here only when input_ is not Direct, so whatever is not Touch is sent as a
    // mouse.
    const auto how =
        input_ == Options::Input::Touch ? eng::Window::Pointing::Touch : eng::Window::Pointing::Mouse;
    if (!app_->InjectPointer(how, Phase::Down, px))
        co_return Step{kMalformed, "no window takes pointer events"};
    if (holdSeconds >= 0) {
        Step s = co_await Advance(holdSeconds);
        if (s.code != kHeld) co_return s;
    }
    app_->InjectPointer(how, Phase::Up, px);
    if (app_->engine().loadPending()) co_return co_await FrameOnce();
    co_return Step{};
}

// The confirming line is written only after the app reports success; a refusal ends the script as
// malformed with the app's reason.
ScriptDriver::Step ScriptDriver::Screenshot(const Command& c) {
    std::string why;
    if (!app_->Screenshot(c.path, &why)) return {kMalformed, why};
    *out_ << "screenshot " << c.path << '\n';
    return {};
}

}  // namespace app
