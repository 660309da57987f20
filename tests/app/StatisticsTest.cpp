// The draw tests on shuffles whose fairness is known: a fair one passes, a biased one fails.
#include "app/Statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <numeric>
#include <random>

namespace {

// How readily a drum picks `ball` when `last` was drawn before it (0 before the first draw).
using Weight = std::function<double(int ball, int last)>;

// Draws every ball of 1..balls, each pick weighted; a weight of 1 everywhere is a fair shuffle.
std::vector<stats::Order> Games(int count, int balls, const Weight& weight, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    std::vector<stats::Order> games;
    for (int g = 0; g < count; ++g) {
        std::vector<int> left(static_cast<std::size_t>(balls));
        std::iota(left.begin(), left.end(), 1);
        stats::Order order;
        while (!left.empty()) {
            const int last = order.empty() ? 0 : order.back();
            double total = 0;
            for (int b : left) total += weight(b, last);
            double pick = std::uniform_real_distribution<double>(0, total)(rng);
            std::size_t i = 0;
            for (; i + 1 < left.size(); ++i) {
                pick -= weight(left[i], last);
                if (pick < 0) break;
            }
            order.push_back(left[i]);
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
        }
        games.push_back(order);
    }
    return games;
}

// `weight` for the balls of tube 0, 1 for the others.
std::vector<stats::Order> Games(int count, int balls, double weight, std::uint64_t seed) {
    return Games(
        count, balls, [weight](int b, int) { return stats::TubeOf(b) == 0 ? weight : 1.0; }, seed);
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
    // First ball, ten tubes, positions, correlation, serial, runs, gaps, coupons, first five twice.
    ASSERT_EQ(tests.size(), 19u);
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

// The exact distributions against a count over every order of eight balls in columns of 3, 3
// and 2 (balls 1-3, 4-6, 7-8).
TEST(StatisticsTest, ExactDistributionsMatchEveryOrderOfASmallSet) {
    constexpr int kBalls = 8, kMarked = 4, kDraws = 3;
    const std::vector<int> columns = {3, 3, 2};
    auto column = [](int b) { return b <= 3 ? 0 : b <= 6 ? 1 : 2; };
    std::vector<double> gaps(kBalls - kMarked + 1, 0), cover(kBalls + 1, 0), sums(22, 0);
    std::map<std::vector<int>, double> classes;
    std::vector<int> o(kBalls);
    std::iota(o.begin(), o.end(), 1);
    double orders = 0;
    do {
        orders += 1;
        for (int i = 0, last = -1; i < kBalls; ++i)
            if (o[i] <= kMarked) {
                if (last >= 0) gaps[i - last - 1] += 1;
                last = i;
            }
        std::vector<int> seen(columns.size(), 0);
        for (int t = 1; t <= kBalls; ++t) {
            ++seen[column(o[t - 1])];
            if (std::count(seen.begin(), seen.end(), 0) == 0) cover[t] += 1;
            if (t == kDraws) {
                classes[seen] += 1;
                sums[o[0] + o[1] + o[2]] += 1;
            }
        }
    } while (std::next_permutation(o.begin(), o.end()));

    auto near = [&](const std::vector<double>& exact, const std::vector<double>& counted, double per) {
        ASSERT_EQ(exact.size(), counted.size());
        for (std::size_t i = 0; i < exact.size(); ++i) EXPECT_NEAR(exact[i], counted[i] / per, 1e-12) << i;
    };
    near(stats::GapProbabilities(kBalls, kMarked), gaps, orders * (kMarked - 1));
    near(stats::CoverProbabilities(columns), cover, orders);
    near(stats::SumProbabilities(kBalls, kDraws), sums, orders);
    const std::vector<stats::ColumnClass> exact = stats::ColumnClasses(columns, kDraws);
    EXPECT_EQ(exact.size(), classes.size());
    for (const stats::ColumnClass& c : exact) EXPECT_NEAR(c.p, classes[c.counts] / orders, 1e-12);
    EXPECT_EQ(stats::ColumnSizes(75), (std::vector<int>{15, 15, 15, 15, 15}));
    EXPECT_EQ(stats::ColumnSizes(90), std::vector<int>(9, 10));
}

// Over many fair runs each of these tests' statistic must average its degrees of freedom, as a
// chi-square variable does, and its variance twice that: the exact distributions, the pooling and
// the gaps' covariance (a game's gaps are not independent) all show here.
TEST(StatisticsTest, NewTestsAreCalibratedOnFairShuffles) {
    constexpr int kRuns = 200;
    const char* names[] = {"gap test, balls 1 to 37", "coupon collector on the columns",
                           "first five: column letters", "first five: sum"};
    std::map<std::string, std::vector<double>> seen;
    std::map<std::string, int> dof, failed;
    for (int r = 0; r < kRuns; ++r)
        for (const stats::Test& t : stats::DrawTests(Games(300, 75, 1.0, 1000 + r), 75)) {
            seen[t.name].push_back(t.statistic);
            dof[t.name] = t.dof;
            failed[t.name] += !t.pass;
        }
    for (const char* name : names) {
        const std::vector<double>& v = seen[name];
        ASSERT_EQ(v.size(), static_cast<std::size_t>(kRuns)) << name;
        const double k = dof[name], mean = std::accumulate(v.begin(), v.end(), 0.0) / kRuns;
        double var = 0;
        for (double x : v) var += (x - mean) * (x - mean) / (kRuns - 1);
        EXPECT_GE(k, 4) << name;
        EXPECT_GE(*std::min_element(v.begin(), v.end()), 0) << name;
        EXPECT_NEAR(mean, k, 4 * std::sqrt(2 * k / kRuns)) << name;
        EXPECT_NEAR(var, 2 * k, 2 * k * 0.5) << name;
        EXPECT_LE(failed[name], 8) << name;  // 2 expected at 99 %
    }
}

// Each new test fails a drum with the fault it is meant to see.
TEST(StatisticsTest, BiasedShufflesFailTheTestsMeantForThem) {
    auto half = [](int b) { return b <= 37; };
    auto column = [](int b) { return stats::ColumnOf(b, 75); };
    struct Case {
        const char* fault;
        Weight weight;
        std::vector<const char*> fail;
    } cases[] = {
        {"the halves stick together",
         [&](int b, int last) { return last && half(b) == half(last) ? 1.3 : 1.0; },
         {"gap test, balls 1 to 37"}},
        {"a column's balls follow each other",
         [&](int b, int last) { return last && column(b) == column(last) ? 1.5 : 1.0; },
         {"coupon collector on the columns", "first five: column letters"}},
        {"high balls come early", [](int b, int) { return 1 + b / 150.0; }, {"first five: sum"}},
    };
    for (const Case& c : cases) {
        const std::vector<stats::Test> tests = stats::DrawTests(Games(2000, 75, c.weight, 7), 75);
        for (const char* name : c.fail) {
            const stats::Test& t = Named(tests, name);
            EXPECT_FALSE(t.pass) << c.fault << ": " << name << " " << t.statistic << ", p " << t.p;
            EXPECT_TRUE(t.tooFew.empty()) << c.fault << ": " << name;
        }
    }
}

}  // namespace
