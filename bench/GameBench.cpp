// Whole-game figures, measured on the real program as a user runs it: a separate process each time.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
    bool ok = false;
    double wallSeconds = 0;
    double peakMb = 0;
    std::string out;
};

// The game's program, built next to the benchmarks.
std::string Program() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? "bombo" : (self.parent_path() / "bombo").string();
}

// Runs the program with `args`, reading its standard output, until it exits.
Run Spawn(const std::vector<std::string>& args) {
    Run r;
    int fds[2];
    if (pipe(fds) != 0) return r;
    std::vector<std::string> all{Program()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto t0 = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return r;
    }
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) r.out.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return r;
    r.wallSeconds = std::chrono::duration<double>(Clock::now() - t0).count();
    r.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux gives kilobytes
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return r;
}

// The game time at which the demo's end sign showed, or 0.
double EndSignSeconds(const std::string& out) {
    const std::string key = "end sign at ";
    const std::size_t at = out.rfind(key);
    return at == std::string::npos ? 0 : std::atof(out.c_str() + at + key.size());
}

// A headless automatic game of 100 balls from start to end sign: game seconds per wall second,
// and the process's peak memory.
void BM_WholeGame(benchmark::State& state) {
    int seed = 1;
    double gameSeconds = 0, wallSeconds = 0, peak = 0;
    for (auto _ : state) {
        const Run r = Spawn({"--headless", "--demo", "100", "--seed", std::to_string(seed++)});
        if (!r.ok) {
            state.SkipWithError("the demo game failed");
            return;
        }
        gameSeconds += EndSignSeconds(r.out);
        wallSeconds += r.wallSeconds;
        peak = std::max(peak, r.peakMb);
        state.SetIterationTime(r.wallSeconds);
    }
    state.counters["game_s"] = gameSeconds;
    state.counters["wall_s"] = wallSeconds;
    state.counters["realtime_factor"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["peak_MB"] = peak;
    state.SetLabel("targets: realtime_factor >= 60, peak_MB <= 100");
}
BENCHMARK(BM_WholeGame)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(2);

// From starting the program to its first drawn frame of the menu (written out as a picture), and
// its peak memory.
void BM_ColdStartToMenu(benchmark::State& state) {
    const std::string png = (std::filesystem::temp_directory_path() / "bombo-bench-menu.png").string();
    std::vector<double> seconds;
    double peak = 0;
    for (auto _ : state) {
        const Run r = Spawn({"--headless", "--scene", "juego", "--screenshot", png});
        if (!r.ok) {
            state.SkipWithError("the program did not draw the menu");
            return;
        }
        seconds.push_back(r.wallSeconds);
        peak = std::max(peak, r.peakMb);
        state.SetIterationTime(r.wallSeconds);
    }
    std::filesystem::remove(png);
    std::sort(seconds.begin(), seconds.end());
    state.counters["median_s"] = seconds.empty() ? 0 : seconds[seconds.size() / 2];
    state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_ColdStartToMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
