// The app killed with SIGKILL at random moments of an automatic game: every time, the recovered
// game shows exactly what the store had as drawn and plays on to its end.
#include <gtest/gtest.h>

#include <iostream>
#include <random>
#include <string>

#include "play/CrashTrial.h"
#include "support/TestEngine.h"

namespace {

constexpr int kKills = 10;  // per instance; five instances spread over the cores

class CrashRecovery : public ::testing::TestWithParam<int> {};

TEST_P(CrashRecovery, EveryKilledGameComesBackExactlyAndPlaysToItsEnd) {
    testing_support::TempDir dir;
    crash_trial::TrialDef d{.bombo = BOMBO_BINARY_DIR "/bombo",
                            .assets = BOMBO_BINARY_DIR "/assets",
                            .dir = dir.path().string(),
                            .balls = 12};
    // One kill in five falls anywhere from the start-up to the end sign, the others while the
    // balls are drawn, where a kill has the most to lose.
    const crash_trial::Timing run = crash_trial::FullRun(d);
    std::mt19937 rng(static_cast<unsigned>(100 + GetParam()));
    std::uniform_real_distribution<double> anywhere(0.02, run.whole), drawing(run.filled, run.whole);
    int saved = 0;
    for (int k = 0; k < kKills; ++k) {
        d.seed = GetParam() * kKills + k + 1;
        d.killAfter = k % 5 == 0 ? anywhere(rng) : drawing(rng);
        const crash_trial::Trial t = crash_trial::Run(d);
        std::string faults;
        for (const std::string& f : t.faults) faults += "\n  " + f;
        EXPECT_TRUE(t.faults.empty()) << "game seed " << d.seed << " killed after " << d.killAfter << " s, "
                                      << t.drawnAtKill << " drawn:" << faults;
        saved += t.saved;
    }
    std::cout << saved << " of " << kKills << " kills left a game to recover\n";
}

INSTANTIATE_TEST_SUITE_P(Kills, CrashRecovery, ::testing::Range(0, 5));

}  // namespace
