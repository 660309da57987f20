// The drum's cage and paddles under real physics: the paddles sent back to rest from wherever a
// mix leaves them, again and again under harsh spins with a full drum, push no ball out through the
// wall; and the last balls of a game find the pull-out as soon as a full drum's do.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "draw/Bombo.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "scenes/Demo.h"
#include "scenes/DrumLayout.h"
#include "scenes/Scenes.h"
#include "support/BallsInDrum.h"
#include "support/TestEngine.h"

namespace {

struct Spins {
    const char* name;
    float palas, palasInte;  // degrees per second
};

constexpr Spins kSpins[] = {{"Outer120Inner180", 120, -180}, {"Both150", 150, -150}};
// Snaps per spin pair, split in parts that run side by side.
constexpr int kSnaps = 5000;
constexpr int kParts = 4;

// Degrees a set stands turned from the nearest of its rest angles.
float FromRest(const eng::Transform& t) {
    const eng::Vec3 f = t.localRotation() * eng::Vec3::Forward();
    const float yaw = std::atan2(f.x, f.z) * eng::kRad2Deg;
    return yaw - Bombo::kReposoCada * std::round(yaw / Bombo::kReposoCada);
}

class SnapToRest : public ::testing::TestWithParam<std::tuple<int, int>> {
protected:
    void SetUp() override {
        scenes::RegisterScenes(t.engine());
        t.engine().LoadScene("juego");
        t.Frames(1);
        balls = scenes::LayBallsInDrum(t.scene(), 100);
        out.assign(balls.size(), false);
        bombo = t.scene().FindComponent<Bombo>();
        ASSERT_NE(bombo, nullptr);
        t.RunFor(1);  // the balls settle
    }
    // One physics step.
    void Step() { t.engine().Frame(t.engine().time().fixedDeltaTime / t.engine().timeScale()); }
    bool AtRest() const {
        return std::fabs(FromRest(*bombo->palas)) < 1e-3f && std::fabs(FromRest(*bombo->palasInte)) < 1e-3f;
    }
    // Counts each ball whose centre has just passed the inside of the wall.
    void CountOut(int snap) {
        for (std::size_t i = 0; i < balls.size(); ++i) {
            const eng::Vec3 p = balls[i]->transform().position();
            const bool now = !scenes::drum::InsideCage(p);
            if (now && !out[i]) {
                ++escapes;
                if (report.size() < 2000)
                    report += "ball " + balls[i]->name() + " at " +
                              std::to_string(eng::Distance(p, scenes::drum::kCentre)) + " m in snap " +
                              std::to_string(snap) + "\n";
            }
            out[i] = now;
        }
    }

    testing_support::TestEngine t;
    std::vector<eng::Object*> balls;
    Bombo* bombo = nullptr;
    std::vector<bool> out;  // each ball outside the drum after the last step
    int escapes = 0;
    std::string report;
};

TEST_P(SnapToRest, NoBallLeavesTheDrum) {
    const auto [which, part] = GetParam();
    const Spins& s = kSpins[which];
    bombo->rRotacion = {0, s.palas, 0};
    bombo->rRotacion1 = {0, s.palasInte, 0};
    std::mt19937 pick(static_cast<unsigned>(1000 * which + part));
    // A mix of 1 to 50 steps leaves the sets anywhere between two of their rest angles.
    std::uniform_int_distribution<int> mix(1, 50);
    for (int snap = 0; snap < kSnaps / kParts; ++snap) {
        bombo->mezcla = static_cast<float>(mix(pick)) * t.engine().time().fixedDeltaTime - 1e-4f;
        int steps = 0;
        do {
            Step();
            CountOut(snap);
            ASSERT_LT(++steps, 500) << "the paddles never came to rest";
        } while (bombo->Mezclando() || !AtRest());
        // A ball a blade pressed into the wall shows a step later.
        for (int i = 0; i < 2; ++i) {
            Step();
            CountOut(snap);
        }
    }
    EXPECT_EQ(escapes, 0) << report;
}

INSTANTIATE_TEST_SUITE_P(Drum, SnapToRest,
                         ::testing::Combine(::testing::Range(0, 2), ::testing::Range(0, kParts)),
                         [](const auto& info) {
                             return std::string(kSpins[std::get<0>(info.param)].name) + "_part" +
                                    std::to_string(std::get<1>(info.param));
                         });

// Few balls left ride the floor's ring round to the pull-out: a floor of flat tiles too wide held a
// lone ball off it for over a minute.
TEST(DrumFloor, TheLastBallsAreDrawnAsSoonAsTheFirst) {
    for (std::uint64_t seed = 1; seed <= 48; ++seed) {
        testing_support::TestEngine t(seed);
        std::ostringstream log;
        ASSERT_EQ(scenes::RunDemo(t.engine(), 4, log), 0) << log.str();
        std::istringstream in(log.str());
        int draw = 0;
        for (std::string line; std::getline(in, line);) {
            const std::size_t open = line.rfind(" (");
            if (line.rfind("draw ", 0) != 0 || open == std::string::npos) continue;
            const float seconds = std::stof(line.substr(open + 2));
            // The first draw waits for the mixing of the set just poured in.
            if (++draw > 1) {
                EXPECT_LT(seconds, 12) << "seed " << seed << ": " << line;
            }
        }
        EXPECT_EQ(draw, 4) << log.str();
    }
}

}  // namespace
