// The draw tests on shuffles whose fairness is known: a fair one passes, a biased one fails.
#include "app/Statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace {

// Draws every ball of 1..balls, each pick weighted: `weight` for the balls of tube 0, 1 for the
// others. A weight of 1 is a fair shuffle.
std::vector<stats::Order> Games(int count, int balls, double weight, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    std::vector<stats::Order> games;
    for (int g = 0; g < count; ++g) {
        std::vector<int> left(static_cast<std::size_t>(balls));
        std::iota(left.begin(), left.end(), 1);
        stats::Order order;
        while (!left.empty()) {
            double total = 0;
            for (int b : left) total += stats::TubeOf(b) == 0 ? weight : 1;
            double pick = std::uniform_real_distribution<double>(0, total)(rng);
            std::size_t i = 0;
            for (; i + 1 < left.size(); ++i) {
                pick -= stats::TubeOf(left[i]) == 0 ? weight : 1;
                if (pick < 0) break;
            }
            order.push_back(left[i]);
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
        }
        games.push_back(order);
    }
    return games;
}

const stats::Test& Named(const std::vector<stats::Test>& tests, const std::string& name) {
    static const stats::Test none{"(none)"};
    for (const stats::Test& t : tests)
        if (t.name == name) return t;
    ADD_FAILURE() << "no test named " << name;
    return none;
}

TEST(StatisticsTest, TailProbabilitiesMatchTables) {
    struct Case {
        double statistic;
        int dof;  // 0: a normal z
        double p;
    } cases[] = {
        {3.841459, 1, 0.05}, {18.475307, 7, 0.01},      {6.634897, 1, 0.01},
        {0.0, 5, 1.0},       {9800.0, 9800, 0.4981003}, {100.0, 2, 1.929e-22},
        {1.959964, 0, 0.05}, {2.575829, 0, 0.01},       {-2.575829, 0, 0.01},
    };
    for (const Case& c : cases) {
        const double p = c.dof ? stats::ChiSquareP(c.statistic, c.dof) : stats::NormalTwoSidedP(c.statistic);
        EXPECT_NEAR(p, c.p, c.p * 2e-3 + 1e-30) << c.statistic << " at " << c.dof;
    }
    EXPECT_NEAR(stats::GammaQ(3, 2), 0.6766764, 1e-6);  // e^-2 (1 + 2 + 2)
}

TEST(StatisticsTest, FairShufflePassesEveryTest) {
    const std::vector<stats::Test> tests = stats::DrawTests(Games(2000, 75, 1.0, 7), 75);
    ASSERT_EQ(tests.size(), 15u);  // first ball, ten tubes, positions, correlation, serial, runs
    for (const stats::Test& t : tests) EXPECT_TRUE(t.pass) << t.name << ": " << t.statistic << ", p " << t.p;
}

// Two games are too few for the tests whose approximation needs many: they say so, and pass,
// instead of failing a fair drum (a two-game spread once gave z = -67).
TEST(StatisticsTest, TooFewGamesAreNotJudged) {
    const std::vector<stats::Test> tests = stats::DrawTests(Games(2, 75, 1.0, 5), 75);
    for (const char* name :
         {"lag-1 serial correlation", "first ball drawn", "every ball at every position"}) {
        const stats::Test& t = Named(tests, name);
        EXPECT_TRUE(t.pass) << name;
        EXPECT_FALSE(t.tooFew.empty()) << name;
    }
    EXPECT_TRUE(
        Named(stats::DrawTests(Games(2000, 75, 1.0, 7), 75), "lag-1 serial correlation").tooFew.empty());
}

TEST(StatisticsTest, EarlyBiasForOneTubeFails) {
    // Tube 0's balls are picked 15 % more readily: they come early.
    const std::vector<stats::Test> tests = stats::DrawTests(Games(2000, 75, 1.15, 7), 75);
    const stats::Test& trend = Named(tests, "ball number against position");
    EXPECT_FALSE(trend.pass);
    EXPECT_GT(trend.statistic, 0);  // low numbers at low positions
    EXPECT_FALSE(Named(tests, "every ball at every position").pass);
}

TEST(StatisticsTest, OneBallAlwaysFirstFailsTheFirstBallAndItsTube) {
    std::vector<stats::Order> games = Games(500, 30, 1.0, 3);
    for (stats::Order& o : games) std::iter_swap(o.begin(), std::find(o.begin(), o.end(), 25));
    const std::vector<stats::Test> tests = stats::DrawTests(games, 30);
    EXPECT_FALSE(Named(tests, "first ball drawn").pass);
    EXPECT_LT(Named(tests, "tube of draw 1").p, 1e-10);
    EXPECT_TRUE(Named(tests, "tube of draw 2").pass);
}

}  // namespace
