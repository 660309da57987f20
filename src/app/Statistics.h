#pragma once
// Tests of a drawing machine's orders: is every ball as likely at every place, and is each draw
// independent of the one before?
#include <string>
#include <vector>

namespace stats {

// Regularized upper incomplete gamma Q(a, x) = 1 - P(a, x), for a > 0 and x >= 0.
double GammaQ(double a, double x);
// Probability that a chi-square variable of `dof` degrees of freedom reaches `chi2`.
double ChiSquareP(double chi2, int dof);
// Probability that a standard normal variable is at least |z| away from 0.
double NormalTwoSidedP(double z);

// Tests are passed at this level of confidence.
inline constexpr double kConfidence = 0.99;

struct Test {
    std::string name;
    double statistic = 0;  // chi-square, or z for the normal tests
    int dof = 0;           // 0 for a normal test
    bool normal = false;
    double p = 1;
    bool pass = true;
    // Why the test's approximation does not hold for so few games ("" when it does); such a test
    // is not judged.
    std::string tooFew;
};

// One game's draw order: ball numbers 1 to n, each once.
using Order = std::vector<int>;

// Tube of a ball: tube t holds balls 10t+1 to 10t+10.
inline int TubeOf(int ball) {
    return (ball - 1) / 10;
}

// Column of a ball on the cards: B I N G O, fifteen balls each, for 75 balls; tens otherwise.
inline int ColumnWidth(int balls) {
    return balls == 75 ? 15 : 10;
}
inline int ColumnOf(int ball, int balls) {
    return (ball - 1) / ColumnWidth(balls);
}
// The balls in each column of a set of 1 to `balls`.
std::vector<int> ColumnSizes(int balls);

// Exact distributions of a fair draw, one where every order of the balls is as likely.
// P(k other balls between two successive draws of the balls 1 to `marked`), k = 0..balls-marked.
std::vector<double> GapProbabilities(int balls, int marked);
// P(the first t draws hold a ball of every column), t = 0..balls; `columns` their sizes.
std::vector<double> CoverProbabilities(const std::vector<int>& columns);
// P(the first `draws` balls of 1 to `balls` add up to s), s = 0..the largest such sum.
std::vector<double> SumProbabilities(int balls, int draws);
// How many of the first `draws` balls fall in each column, with its probability, for every way.
struct ColumnClass {
    std::vector<int> counts;
    double p = 0;
};
std::vector<ColumnClass> ColumnClasses(const std::vector<int>& columns, int draws);

// The tests of a run of games of `balls` balls, in this order: the first ball drawn; the tube of
// each of the first ten draws (when there are at least two tubes); every ball at every position;
// ball number against position; lag-1 serial correlation; runs above and below the median; the
// gap test; the coupon collector's test on the columns; the columns and the sum of the first five.
// Every order must hold each ball 1 to `balls` once (checked by the caller).
std::vector<Test> DrawTests(const std::vector<Order>& games, int balls);

}  // namespace stats
