#include "app/Program.h"

#include <sys/stat.h>

#include <stdlib.h>  // mkdtemp

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <thread>

#include "app/App.h"
#include "app/Audit.h"
#include "app/HistoryCommand.h"
#include "app/Options.h"
#include "app/Script.h"
#include "app/ScriptDriver.h"
#include "app/Verify.h"
#include "art/AppIcon.h"
#include "cards/CardPdf.h"
#include "game/Sello.h"
#include "platform/net/Room.h"
#include "platform/net/RoomHost.h"
#include "platform/render/PngFile.h"
#include "platform/render/Texture.h"
#include "platform/scene/Engine.h"
#include "platform/store/ValueText.h"
#include "platform/system/Page.h"
#include "platform/system/Paths.h"
#include "platform/system/Window.h"
#include "scenes/Demo.h"
#include "scenes/Scenes.h"

namespace app {

namespace {

// A store in a fresh temporary folder, removed with its folder when the demo ends.
class DemoStore {
public:
    DemoStore() = default;
    DemoStore(const DemoStore&) = delete;
    DemoStore& operator=(const DemoStore&) = delete;
    ~DemoStore() {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    bool Make(std::string* error) {
        std::string pattern = (std::filesystem::temp_directory_path() / "bombo-demo-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            *error = "cannot make a temporary folder for the demo's store: " + pattern;
            return false;
        }
        dir_ = pattern;
        return true;
    }
    std::string path() const { return (dir_ / "store.db").string(); }

private:
    std::filesystem::path dir_;
};

// A headless run without a script shows the scene for this much game time.
constexpr double kPlainHeadlessSeconds = 10;

// The audit's record of the game a replay plays, read before it plays.
struct Replay {
    std::string build;
    std::vector<int> order;
};

// Tells whether the demo drew the recorded order; false when it did not or the record comes from
// another build (whose drum may draw otherwise).
bool CheckReplay(const Replay& r, const std::string& file, const std::vector<std::string>& drawn,
                 std::ostream& out) {
    std::size_t same = 0;
    while (same < drawn.size() && same < r.order.size() && drawn[same] == std::to_string(r.order[same]))
        ++same;
    const bool equal = same == drawn.size() && same == r.order.size();
    if (r.build != BuildId())
        out << "replay: not comparable: " << file << " was recorded by build " << r.build
            << ", this is build " << BuildId() << "\n";
    else if (equal)
        out << "replay: the same draw as recorded in " << file << "\n";
    else
        out << "replay: draw " << same + 1 << " differs from the record in " << file << "\n";
    return equal && r.build == BuildId();
}

// A script is a few hundred short lines: anything far bigger is not one (say /dev/zero), and
// reading it whole would take every byte of memory.
constexpr std::size_t kMaxScriptBytes = 16 << 20;
constexpr std::size_t kMaxScriptLine = 64 << 10;

// Reads at most `max` bytes and one more, so a bigger input is told from one of exactly `max`.
std::string ReadAtMost(std::istream& in, std::size_t max) {
    std::string text;
    char buf[1 << 16];
    while (text.size() <= max && in.read(buf, sizeof buf).gcount() > 0) text.append(buf, in.gcount());
    return text;
}

bool ReadScript(const std::string& file, std::istream& in, std::string* text, std::string* error) {
    const std::string name = file == "-" ? "standard input" : eng::Excerpt(file);
    auto refuse = [&](const std::string& why) {
        *error = "cannot read script " + name + ": " + why;
        return false;
    };
    if (file == "-") {
        *text = ReadAtMost(in, kMaxScriptBytes);
    } else {
        // A folder, a device or a pipe is no script, and a pipe nobody writes would wait forever.
        struct stat st;
        if (::stat(file.c_str(), &st) != 0) return refuse(std::strerror(errno));
        if (S_ISDIR(st.st_mode)) return refuse("it is a folder");
        if (!S_ISREG(st.st_mode)) return refuse("it is not a regular file");
        std::ifstream f(file, std::ios::binary);
        if (!f) return refuse(std::strerror(errno));
        *text = ReadAtMost(f, kMaxScriptBytes);
        if (f.bad()) return refuse("read error");
    }
    if (text->size() > kMaxScriptBytes) return refuse("it is larger than 16 MB");
    std::size_t line = 1, start = 0;
    for (std::size_t at = 0; at <= text->size(); ++at) {
        if (at < text->size() && (*text)[at] != '\n') continue;
        if (at - start > kMaxScriptLine)
            return refuse("line " + std::to_string(line) + " is longer than 64 KB");
        ++line;
        start = at + 1;
    }
    return true;
}

// A page hands out its frames one at a time: each runs as many of the script's game frames as fit
// in a slice of it, then draws the last, so a long game plays far faster than the page's frame
// rate and the page stays responsive. The page learns the exit status when the script ends.
int PlayInPage(App& app, ScriptDriver& driver, const Script& script, std::ostream& out) {
    driver.SetDrawing(false);
    if (!driver.Begin(script)) {
        eng::page::Ended(driver.result());
        return driver.result();
    }
    eng::Window::RunLoop([&](double) {
        const auto slice = std::chrono::steady_clock::now() + std::chrono::milliseconds(12);
        bool running = true;
        while (running && std::chrono::steady_clock::now() < slice) running = driver.Resume();
        app.Show();
        if (!running) {
            out.flush();
            eng::page::Ended(driver.result());
        }
        return running;
    });
    return driver.result();
}

}  // namespace

namespace {

#ifndef __EMSCRIPTEN__
// The phone page: built beside the executable, installed under share/games.
std::string RoomPageDir() {
    return eng::Paths::FindFolder(eng::Paths::ExecutableDir(), {"room", "../share/games/bombo/room"});
}

// The players' room the game's components reach, kept across the game's restarts; opened now when
// the command line asks for it. A headless run's room, opened by its button, reaches no network. Nothing,
// with the reason on `err`, when it cannot open.
std::unique_ptr<eng::RoomHost> MakeRoom(const Options& o, App::Config& config, std::ostream& out,
                                        std::ostream& err) {
    std::unique_ptr<eng::RoomHost> room =
        eng::RoomHost::Make({.listen = o.room       ? *o.room
                                       : o.headless ? "127.0.0.1"
                                                    : "",
                             .broker = o.roomBroker,
                             .pageDir = RoomPageDir(),
                             .tell = [&out](const std::string& line) { out << line << std::endl; }});
    config.setup = [host = room.get()](eng::Engine& e) {
        scenes::RegisterScenes(e);
        e.Provide<eng::RoomService>(std::make_unique<eng::RoomService>(*host));
    };
    std::string why;
    if ((o.room || !o.roomBroker.empty()) && !room->Open(&why)) {
        err << "bombo: " << why << '\n';
        return nullptr;
    }
    return room;
}
#endif

bool ReplayRecord(const historia::Partida& record, const juego::Semilla& seed, std::vector<int>* drawn,
                  std::string* error);

// The commands that play no game of the player's: the help, the version, the icon, the history, the
// cards, the audit and the verifier. Nothing when the options ask for a game.
std::optional<int> RunCommand(const Options& o, std::ostream& out, std::ostream& err) {
    if (o.help) {
        out << Usage();
        return 0;
    }
    if (o.version) {
        out << "bombo " << BOMBO_VERSION << '\n';
        return 0;
    }
    if (!o.icon.empty()) {
        const int size = o.width > 0 ? o.width : 512;
        eng::Texture icon = pictures::AppIcon::Paint(size);
        std::string error;
        if (eng::PngFile::Write(o.icon, size, size, icon.pixels(), &error)) return 0;
        err << "bombo: " << error << '\n';
        return 2;
    }
#ifndef __EMSCRIPTEN__
    if (!o.roomPage.empty()) {
        std::string why;
        if (eng::Room::WritePage(RoomPageDir(), o.roomPage, &why)) return 0;
        err << "bombo: " << why << '\n';
        return 1;
    }
#endif
    if (o.history) return PrintHistory(o.store, out, err, o.json);
    if (!o.verify.empty()) return VerifyRecord(o.verify, ReplayRecord, out, err);
    if (o.cards > 0)
        return cards::PrintSet({.seed = o.seed.value_or(cards::NewSeed()),
                                .layout = *cards::LayoutFor(o.balls),
                                .count = o.cards},
                               o.out, out, err);
    if (o.audit > 0) {
        Audit::Config audit;
        audit.games = o.audit;
        audit.balls = o.balls;
        audit.jobs = o.jobs;
        audit.firstSeed = o.firstSeed;
        audit.out = o.out;
        return Audit(audit).Run(out, err);
    }
    return std::nullopt;
}

App::Config ConfigFor(const Options& o) {
    App::Config config;
    config.storePath = o.store;
    config.scene = o.demo > 0 ? "juego" : o.scene;
    config.seed = o.seed;
    config.headless = o.headless;
    config.fullscreen = o.fullscreen;
    if (o.boardWindow) config.windows.push_back("board");
    config.width = o.width;
    config.height = o.height;
    config.pictures = !o.screenshot.empty();
    config.pointerEvents = o.input != Options::Input::Direct;
    return config;
}

// 0 when the game opened, else the exit status, with the message on `err`.
int Open(App& app, const App::Config& config, std::ostream& err) {
    std::string error;
    switch (app.Open(&error)) {
        case App::OpenResult::Ok:
            return 0;
        case App::OpenResult::StoreFailed:
            err << "bombo: " << error << '\n';
            return 1;
        case App::OpenResult::NoScene:
            err << "bombo: " << error << '\n';
            return 2;
        case App::OpenResult::NoWindow:
            if (config.headless)
                err << "bombo: cannot draw pictures: " << error << '\n';
            else
                err << "bombo: no window: " << error << " (without a display, run with --headless)\n";
            return 1;
    }
    return 1;
}

// A write that could not land has stopped the game: whatever the run made of it, it failed.
int UnlessStopped(App& app, bool headless, int code, std::ostream& out, std::ostream& err) {
    const std::string failure = app.storeFailure();
    if (failure.empty()) return code;
    out.flush();
    err << "bombo: " << failure << '\n';
    if (!headless) App::Alert(failure);
    return 1;
}

int PlayDemo(App& app, const Options& o, const std::optional<Replay>& replay, std::ostream& out,
             std::ostream& err) {
    scenes::DemoSetup demo;
    demo.balls = o.demo;
    std::vector<std::string> drawn;
    demo.drawn = &drawn;
    // Headless, the game runs as fast as it can; in the window, at the pace of its frames. Either way
    // each frame is 1/60 s of game time, so both draw the same balls.
    auto next = std::chrono::steady_clock::now();
    if (!o.headless)
        demo.frame = [&] {
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
            return app.Frame(App::kHeadlessFrame);
        };
    const int result = UnlessStopped(app, o.headless, scenes::RunDemo(app.engine(), demo, out), out, err);
    if (replay && !CheckReplay(*replay, o.replay, drawn, out)) return 1;
    return result;
}

// A recorded game played again as it was played: a demo of its set from a fresh start on a
// throw-away store, every random choice from its seed.
bool ReplayRecord(const historia::Partida& record, const juego::Semilla& seed, std::vector<int>* drawn,
                  std::string* error) {
    DemoStore store;
    if (!store.Make(error)) return false;
    scenes::RegisterComponents();
    App::Config config;
    config.storePath = store.path();
    config.scene = "juego";
    config.seed = juego::SemillaMotor(seed);
    config.headless = true;
    juego::semillas::Siguiente(seed);
    App app(config);
    std::ostringstream log;
    if (Open(app, config, log) != 0) {
        *error = log.str();
        return false;
    }
    scenes::DemoSetup demo;
    demo.balls = ReplayableBalls(record);
    std::vector<std::string> names;
    demo.drawn = &names;
    scenes::RunDemo(app.engine(), demo, log);
    for (const std::string& n : names) drawn->push_back(std::atoi(n.c_str()));
    return true;
}

int TakeScreenshot(App& app, const Options& o, std::ostream& out, std::ostream& err) {
    const double after = o.after.value_or(0);
    while (app.engine().time().time + 1e-9 < after)
        if (!app.Frame()) break;
    if (!app.storeFailure().empty()) return UnlessStopped(app, o.headless, 1, out, err);
    // A picture that cannot be written is a bad argument, as it is a bad line in a script.
    std::string error;
    if (app.Screenshot(o.screenshot, &error)) return 0;
    err << "bombo: " << error << '\n';
    return ScriptDriver::kMalformed;
}

}  // namespace

int RunProgram(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    std::string error;
    std::optional<Options> opts = ParseOptions(args, &error);
    if (!opts) {
        err << "bombo: " << error << '\n' << Usage();
        return 2;
    }
    if (std::optional<int> done = RunCommand(*opts, out, err)) return *done;
    // Each game draws its own seed from the system, or derives it from --seed and its place in the run.
    if (opts->seed)
        juego::semillas::Fijar(*opts->seed);
    else
        juego::semillas::Entropia();
    std::optional<Replay> replay;
    if (!opts->replay.empty()) {
        replay.emplace();
        if (!Audit::FindRecord(opts->replay, *opts->seed, opts->demo, &replay->build, &replay->order,
                               &error)) {
            err << "bombo: " << error << '\n';
            return 2;
        }
    }
    scenes::RegisterComponents();
    App::Config config = ConfigFor(*opts);
    // A demo lays out and plays a game of its own: unless asked for a store, it plays on a
    // throw-away one, so a player's saved game is never overwritten.
    DemoStore demoStore;
    if (opts->demo > 0 && config.storePath.empty()) {
        if (!demoStore.Make(&error)) {
            err << "bombo: " << error << '\n';
            return 1;
        }
        config.storePath = demoStore.path();
    }
    // The whole script is checked before the game opens, so a typo on its last line costs nothing.
    std::optional<Script> script;
    if (!opts->script.empty()) {
        std::string text;
        if (!ReadScript(opts->script, in, &text, &error)) {
            err << "bombo: " << error << '\n';
            return 2;
        }
        script = Script::Parse(text, opts->script == "-" ? "stdin" : opts->script);
        if (!ScriptDriver::Check(*script, true, err)) return ScriptDriver::kMalformed;
        for (const Command& c : script->commands())
            if (c.kind == Command::Kind::Screenshot) config.pictures = true;
    }
#ifndef __EMSCRIPTEN__
    // Made before the game, so it outlives every component that follows it.
    const std::unique_ptr<eng::RoomHost> room = MakeRoom(*opts, config, out, err);
    if (!room) return 1;
#endif
    App app(config);
    if (const int failed = Open(app, config, err)) return failed;
    if (script) {
        ScriptDriver driver(app, out, err);
        driver.SetInput(opts->input);
        if (eng::page::InBrowser()) return PlayInPage(app, driver, *script, out);
        return driver.Run(*script);
    }
    if (opts->demo > 0) return PlayDemo(app, *opts, replay, out, err);
    if (!opts->screenshot.empty()) return TakeScreenshot(app, *opts, out, err);
    if (opts->headless) {
        while (app.engine().time().time + 1e-9 < kPlainHeadlessSeconds)
            if (!app.Frame()) break;
    } else {
        eng::Window::RunLoop([&](double dt) { return app.Frame(dt); });
    }
    return UnlessStopped(app, opts->headless, 0, out, err);
}

}  // namespace app
