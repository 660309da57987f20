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

// The tests of a run of games of `balls` balls, in this order: the first ball drawn; the tube of
// each of the first ten draws (when there are at least two tubes); every ball at every position;
// ball number against position; lag-1 serial correlation; runs above and below the median.
// Every order must hold each ball 1 to `balls` once (checked by the caller).
std::vector<Test> DrawTests(const std::vector<Order>& games, int balls);

}  // namespace stats
