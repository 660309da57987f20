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
#include "art/AppIcon.h"
#include "cards/CardPdf.h"
#include "platform/render/PngFile.h"
#include "platform/render/Texture.h"
#include "platform/scene/Engine.h"
#include "platform/store/ValueText.h"
#include "platform/system/Page.h"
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

int RunProgram(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    std::string error;
    std::optional<Options> opts = ParseOptions(args, &error);
    if (!opts) {
        err << "bombo: " << error << '\n' << Usage();
        return 2;
    }
    if (opts->help) {
        out << Usage();
        return 0;
    }
    if (opts->version) {
        out << "bombo " << BOMBO_VERSION << '\n';
        return 0;
    }
    if (!opts->icon.empty()) {
        const int size = opts->width > 0 ? opts->width : 512;
        eng::Texture icon = pictures::AppIcon::Paint(size);
        if (!eng::PngFile::Write(opts->icon, size, size, icon.pixels(), &error)) {
            err << "bombo: " << error << '\n';
            return 2;
        }
        return 0;
    }
    if (opts->history) return PrintHistory(opts->store, out, err);
    if (opts->cards > 0)
        return cards::PrintSet({.seed = opts->seed.value_or(cards::NewSeed()),
                                .layout = *cards::LayoutFor(opts->balls),
                                .count = opts->cards},
                               opts->out, out, err);
    if (opts->audit > 0) {
        Audit::Config audit;
        audit.games = opts->audit;
        audit.balls = opts->balls;
        audit.jobs = opts->jobs;
        audit.firstSeed = opts->firstSeed;
        audit.out = opts->out;
        return Audit(audit).Run(out, err);
    }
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

    App::Config config;
    config.storePath = opts->store;
    config.scene = opts->scene;
    config.seed = opts->seed;
    config.headless = opts->headless;
    config.fullscreen = opts->fullscreen;
    if (opts->boardWindow) config.windows.push_back("board");
    config.width = opts->width;
    config.height = opts->height;
    config.pictures = !opts->screenshot.empty();
    config.pointerEvents = opts->input != Options::Input::Direct;
    // A demo lays out and plays a game of its own: unless asked for a store, it plays on a
    // throw-away one, so a player's saved game is never overwritten.
    DemoStore demoStore;
    if (opts->demo > 0) {
        config.scene = "juego";
        if (config.storePath.empty()) {
            if (!demoStore.Make(&error)) {
                err << "bombo: " << error << '\n';
                return 1;
            }
            config.storePath = demoStore.path();
        }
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

    App app(config);
    switch (app.Open(&error)) {
        case App::OpenResult::Ok:
            break;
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

    if (script) {
        ScriptDriver driver(app, out, err);
        driver.SetInput(opts->input);
        if (eng::page::InBrowser()) return PlayInPage(app, driver, *script, out);
        return driver.Run(*script);
    }

    // A write that could not land has stopped the game: whatever the run made of it, it failed.
    auto unlessStopped = [&](int code) {
        std::string failure = app.storeFailure();
        if (failure.empty()) return code;
        out.flush();
        err << "bombo: " << failure << '\n';
        if (!config.headless) App::Alert(failure);
        return 1;
    };

    if (opts->demo > 0) {
        scenes::DemoSetup demo;
        demo.balls = opts->demo;
        std::vector<std::string> drawn;
        demo.drawn = &drawn;
        // Headless, the game runs as fast as it can; in the window, at the pace of its frames. Either
        // way each frame is 1/60 s of game time, so both draw the same balls.
        auto next = std::chrono::steady_clock::now();
        if (!config.headless)
            demo.frame = [&] {
                next += std::chrono::microseconds(16667);
                std::this_thread::sleep_until(next);
                return app.Frame(App::kHeadlessFrame);
            };
        const int result = unlessStopped(scenes::RunDemo(app.engine(), demo, out));
        if (replay && !CheckReplay(*replay, opts->replay, drawn, out)) return 1;
        return result;
    }

    if (!opts->screenshot.empty()) {
        double after = opts->after.value_or(0);
        while (app.engine().time().time + 1e-9 < after)
            if (!app.Frame()) break;
        if (!app.storeFailure().empty()) return unlessStopped(1);
        // A picture that cannot be written is a bad argument, as it is a bad line in a script.
        if (!app.Screenshot(opts->screenshot, &error)) {
            err << "bombo: " << error << '\n';
            return ScriptDriver::kMalformed;
        }
        return 0;
    }

    if (opts->headless) {
        while (app.engine().time().time + 1e-9 < kPlainHeadlessSeconds)
            if (!app.Frame()) break;
        return unlessStopped(0);
    }

    eng::Window::RunLoop([&](double dt) { return app.Frame(dt); });
    return unlessStopped(0);
}

}  // namespace app
