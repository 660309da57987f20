// Start-up as a player meets it: a fresh process opens its drawing context, the store and the
// engine, builds a scene and draws its first frame. Each run is a new process (this binary run
// again), so nothing painted or compiled by an earlier run is reused except the picture cache.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "art/PictureCache.h"
#include "platform/audio/Audio.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/store/Store.h"
#include "platform/system/Adverts.h"
#include "platform/system/Opener.h"
#include "platform/system/Paths.h"
#include "platform/system/Window.h"
#include "scenes/Scenes.h"

#include "ProcessMemory.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// "scene;pictureFolder;storeFolder;fd" in the child's environment.
constexpr const char* kChildVariable = "BOMBO_STARTUP_CHILD";

double MsSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

using bench_memory::PeakMiBOfSelf;

// The child: the same steps as the program's start, then the first frame drawn and finished.
// Reports "build_ms frame_ms peak_MiB" (the scene's first frame, then the whole start, and its
// memory) on the pipe.
[[noreturn]] void RunChild(const std::string& spec) {
    const Clock::time_point start = Clock::now();
    std::string parts[4];
    std::size_t from = 0;
    for (std::string& p : parts) {
        std::size_t to = spec.find(';', from);
        p = spec.substr(from, to == std::string::npos ? std::string::npos : to - from);
        from = to == std::string::npos ? spec.size() : to + 1;
    }
    pictures::PictureCache::SetFolder(parts[1]);
    std::string error;
    eng::WindowOptions o;
    o.headless = true;
    o.width = 1920;
    o.height = 1080;
    auto window = eng::Window::Create(o, &error);
    if (!window) _exit(2);
    window->MakeCurrent();
    auto renderer = eng::Renderer::Create(&error);
    auto store = eng::Store::Open(parts[2] + "/store.db", &error);
    if (!renderer || !store) _exit(2);
    eng::Engine engine(*store, 11);
    engine.Provide<eng::Audio>(eng::Audio::MakeRecording(eng::Paths::ExecutableDir() + "/assets"));
    engine.Provide<eng::Opener>(eng::Opener::MakeRecording());
    engine.Provide<eng::Adverts>(eng::Adverts::MakeRecording(engine));
    scenes::RegisterScenes(engine);
    const Clock::time_point build = Clock::now();
    engine.LoadScene(parts[0]);
    window->PumpEvents(engine.scene());
    engine.Frame(1.0 / 60);
    const double buildMs = MsSince(build);
    renderer->Draw(*engine.scene(), window->width(), window->height());
    glFinish();
    const double totalMs = MsSince(start);
    std::string line = std::to_string(buildMs) + " " + std::to_string(totalMs) + " " +
                       std::to_string(PeakMiBOfSelf()) + "\n";
    int fd = std::atoi(parts[3].c_str());
    if (write(fd, line.data(), line.size()) < 0) _exit(2);
    _exit(0);  // the start is what is measured; tearing down is not
}

// Runs before the benchmarks' main when this binary is started as a child.
const bool kIsChild = [] {
    if (const char* spec = std::getenv(kChildVariable)) RunChild(spec);
    return false;
}();

struct Start {
    double buildMs = 0;  // the scene built and its first frame run, without drawing
    double childMs = 0;  // from the child's first line to the frame drawn
    double wallMs = 0;   // from starting the process to the frame drawn
    double peakMiB = 0;  // the process's peak resident memory
};

// One fresh process's start; false when it failed.
bool StartOnce(const std::string& scene, const std::string& pictureFolder, const std::string& storeFolder,
               Start* out) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    std::filesystem::remove(storeFolder + "/store.db");
    std::string spec = std::string(kChildVariable) + "=" + scene + ";" + pictureFolder + ";" + storeFolder +
                       ";" + std::to_string(fds[1]);
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, kChildVariable, std::strlen(kChildVariable)) != 0) env.push_back(*e);
    env.push_back(spec.data());
    env.push_back(nullptr);
    char self[] = "/proc/self/exe";
    char* argv[] = {self, nullptr};
    pid_t pid = 0;
    const Clock::time_point t0 = Clock::now();
    bool ok = posix_spawn(&pid, self, nullptr, nullptr, argv, env.data()) == 0;
    close(fds[1]);
    char buf[128] = {};
    ssize_t n = ok ? read(fds[0], buf, sizeof buf - 1) : -1;
    out->wallMs = MsSince(t0);
    close(fds[0]);
    int status = 0;
    if (ok) waitpid(pid, &status, 0);
    return ok && n > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
           std::sscanf(buf, "%lf %lf %lf", &out->buildMs, &out->childMs, &out->peakMiB) == 3;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Each iteration starts the game twice, interleaved: once painting every picture (no cache),
// once reading them from a cache an earlier start filled.
void BM_StartToFirstFrame(benchmark::State& state, const char* scene) {
    std::string dir = (std::filesystem::temp_directory_path() / "bombo-start-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    const std::string pictures = dir + "/pictures";
    Start warm, painted, cached;
    if (!StartOnce(scene, pictures, dir, &warm)) {
        state.SkipWithError("the start failed");
        std::filesystem::remove_all(dir);
        return;
    }
    std::vector<double> paintedWall, paintedScene, cachedWall, cachedScene, cachedChild, cachedPeak;
    for (auto _ : state) {
        if (!StartOnce(scene, "", dir, &painted) || !StartOnce(scene, pictures, dir, &cached)) {
            state.SkipWithError("the start failed");
            break;
        }
        state.SetIterationTime(cached.wallMs / 1000.0);
        paintedWall.push_back(painted.wallMs);
        paintedScene.push_back(painted.buildMs);
        cachedWall.push_back(cached.wallMs);
        cachedScene.push_back(cached.buildMs);
        cachedChild.push_back(cached.childMs);
        cachedPeak.push_back(cached.peakMiB);
    }
    // Medians: other work on the machine only ever adds time.
    state.counters["painted_start_ms"] = Median(paintedWall);
    state.counters["painted_scene_ms"] = Median(paintedScene);
    state.counters["cached_start_ms"] = Median(cachedWall);
    state.counters["cached_scene_ms"] = Median(cachedScene);
    state.counters["cached_in_process_ms"] = Median(cachedChild);
    state.counters["cached_peak_rss_MiB"] = Median(cachedPeak);
    if (std::string(scene) == "juego") state.SetLabel("goal: cached_start_ms <= 250");
    std::filesystem::remove_all(dir);
}

BENCHMARK_CAPTURE(BM_StartToFirstFrame, intro, "intro")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);
BENCHMARK_CAPTURE(BM_StartToFirstFrame, juego, "juego")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

}  // namespace
