// The crash trial at length: 200 automatic games of 20 balls, each killed with SIGKILL at a
// random moment and recovered; prints how many came back exactly and played to their end.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <random>
#include <string>

#include "../tests/play/CrashTrial.h"

namespace {

constexpr int kKills = 200;
constexpr int kBalls = 20;

// The folder of this benchmark's program, where the game's program and its clips are built.
std::string BuildDir() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : self.parent_path().string();
}

void BM_CrashRecovery(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "bombo-crash-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    crash_trial::TrialDef d{
        .bombo = BuildDir() + "/bombo", .assets = BuildDir() + "/assets", .dir = dir, .balls = kBalls};
    for (auto _ : state) {
        const crash_trial::Timing run = crash_trial::FullRun(d);
        std::mt19937 rng(2024);
        std::uniform_real_distribution<double> anywhere(0.02, run.whole), drawing(run.filled, run.whole);
        int exact = 0, saved = 0;
        for (int k = 0; k < kKills; ++k) {
            d.seed = k + 1;
            d.killAfter = k % 5 == 0 ? anywhere(rng) : drawing(rng);
            const crash_trial::Trial t = crash_trial::Run(d);
            exact += t.faults.empty();
            saved += t.saved;
            for (const std::string& f : t.faults)
                std::cout << "game seed " << d.seed << " killed after " << d.killAfter << " s: " << f << "\n";
        }
        std::cout << "recovered exactly and played to the end: " << exact << " of " << kKills << " kills ("
                  << saved << " left a game to recover, " << kKills - saved << " none yet)\n";
        state.counters["exact"] = exact;
        state.counters["kills"] = kKills;
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_CrashRecovery)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
