#include "app/Statistics.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace stats {

namespace {

constexpr int kMaxTerms = 100000;
constexpr double kEps = 1e-15;

// P(a, x) by its series, for x < a + 1.
double GammaPSeries(double a, double x) {
    double term = 1 / a, sum = term;
    for (int n = 1; n < kMaxTerms; ++n) {
        term *= x / (a + n);
        sum += term;
        if (std::fabs(term) < std::fabs(sum) * kEps) break;
    }
    return sum * std::exp(-x + a * std::log(x) - std::lgamma(a));
}

// Q(a, x) by its continued fraction (modified Lentz), for x >= a + 1.
double GammaQFraction(double a, double x) {
    constexpr double tiny = std::numeric_limits<double>::min() / kEps;
    double b = x + 1 - a, c = 1 / tiny, d = 1 / b, h = d;
    for (int i = 1; i < kMaxTerms; ++i) {
        const double an = -i * (i - a);
        b += 2;
        d = an * d + b;
        if (std::fabs(d) < tiny) d = tiny;
        c = b + an / c;
        if (std::fabs(c) < tiny) c = tiny;
        d = 1 / d;
        const double del = d * c;
        h *= del;
        if (std::fabs(del - 1) < kEps) break;
    }
    return std::exp(-x + a * std::log(x) - std::lgamma(a)) * h;
}

// A chi-square statistic follows its distribution only where every cell expects a few counts.
constexpr double kMinExpected = 5;
// A mean over games judged by the games' own spread is near normal only from a few dozen games.
constexpr double kMinGamesForSpread = 30;

Test Judge(std::string name, double statistic, int dof, double p) {
    return {std::move(name), statistic, dof, p, p >= 1 - kConfidence, ""};
}

// Not judged: the approximation behind the p value does not hold.
Test TooFew(Test t, std::string why) {
    t.pass = true;
    t.tooFew = std::move(why);
    return t;
}

Test ChiSquare(std::string name, const std::vector<double>& observed, const std::vector<double>& expected) {
    double chi2 = 0;
    for (std::size_t i = 0; i < observed.size(); ++i) {
        const double d = observed[i] - expected[i];
        chi2 += d * d / expected[i];
    }
    const int dof = static_cast<int>(observed.size()) - 1;
    Test t = Judge(std::move(name), chi2, dof, ChiSquareP(chi2, dof));
    if (*std::min_element(expected.begin(), expected.end()) < kMinExpected)
        return TooFew(std::move(t), "fewer than 5 games expected in a cell");
    return t;
}

Test Normal(std::string name, double z) {
    return Judge(std::move(name), z, 0, NormalTwoSidedP(z));
}

// Pearson's correlation of the position (1 to n) with the ball drawn there.
double PositionCorrelation(const Order& o) {
    const double n = static_cast<double>(o.size()), mean = (n + 1) / 2;
    double sxy = 0, sxx = 0;
    for (std::size_t i = 0; i < o.size(); ++i) {
        const double x = static_cast<double>(i + 1) - mean, y = o[i] - mean;
        sxy += x * y;
        sxx += x * x;  // the same sum for the balls: both are 1 to n
    }
    return sxy / sxx;
}

// Lag-1 serial correlation of one order about the balls' mean.
double SerialCorrelation(const Order& o) {
    const double mean = (static_cast<double>(o.size()) + 1) / 2;
    double num = 0, den = 0;
    for (std::size_t i = 0; i < o.size(); ++i) {
        const double y = o[i] - mean;
        den += y * y;
        if (i + 1 < o.size()) num += y * (o[i + 1] - mean);
    }
    return den > 0 ? num / den : 0;
}

// Runs of balls above and below the median (the median ball itself, for odd n, is skipped).
int Runs(const Order& o) {
    const double median = (static_cast<double>(o.size()) + 1) / 2;
    int runs = 0, last = 0;
    for (int b : o) {
        if (b == median) continue;
        const int side = b > median ? 1 : -1;
        if (side != last) ++runs;
        last = side;
    }
    return runs;
}

}  // namespace

double GammaQ(double a, double x) {
    if (x <= 0) return 1;
    if (x < a + 1) return std::clamp(1 - GammaPSeries(a, x), 0.0, 1.0);
    return std::clamp(GammaQFraction(a, x), 0.0, 1.0);
}

double ChiSquareP(double chi2, int dof) {
    if (dof <= 0) return 1;
    return GammaQ(dof / 2.0, chi2 / 2);
}

double NormalTwoSidedP(double z) {
    return std::erfc(std::fabs(z) / std::sqrt(2.0));
}

std::vector<Test> DrawTests(const std::vector<Order>& games, int balls) {
    std::vector<Test> tests;
    const double n = static_cast<double>(games.size());
    if (games.empty() || balls < 2) return tests;
    const auto size = static_cast<std::size_t>(balls);

    {
        std::vector<double> seen(size, 0), expected(size, n / balls);
        for (const Order& o : games) seen[static_cast<std::size_t>(o[0] - 1)] += 1;
        tests.push_back(ChiSquare("first ball drawn", seen, expected));
    }

    const int tubes = TubeOf(balls) + 1;
    if (tubes >= 2) {
        // Fair or not, each draw's ball is marginally any of the balls: a tube is as likely as
        // its share of them.
        std::vector<double> expected(static_cast<std::size_t>(tubes), 0);
        for (int b = 1; b <= balls; ++b) expected[static_cast<std::size_t>(TubeOf(b))] += n / balls;
        for (std::size_t draw = 0; draw < std::min<std::size_t>(10, size); ++draw) {
            std::vector<double> seen(expected.size(), 0);
            for (const Order& o : games) seen[static_cast<std::size_t>(TubeOf(o[draw]))] += 1;
            tests.push_back(ChiSquare("tube of draw " + std::to_string(draw + 1), seen, expected));
        }
    }

    {
        // Every ball at every position: the rows and the columns of the table are fixed by the
        // orders being permutations, which leaves (n-1)^2 free cells.
        std::vector<double> seen(size * size, 0);
        for (const Order& o : games)
            for (std::size_t i = 0; i < size; ++i) seen[i * size + static_cast<std::size_t>(o[i] - 1)] += 1;
        const double e = n / balls;
        double chi2 = 0;
        for (double s : seen) chi2 += (s - e) * (s - e) / e;
        const int dof = (balls - 1) * (balls - 1);
        Test t = Judge("every ball at every position", chi2, dof, ChiSquareP(chi2, dof));
        tests.push_back(e < kMinExpected ? TooFew(std::move(t), "fewer than 5 games expected in a cell") : t);
    }

    {
        // A random permutation's correlation with its positions has mean 0 and variance 1/(n-1).
        double sum = 0;
        for (const Order& o : games) sum += PositionCorrelation(o);
        tests.push_back(Normal("ball number against position", sum / std::sqrt(n / (balls - 1))));
    }

    {
        // Its lag-1 serial correlation has mean -1/n; its spread is taken from the games.
        double sum = 0, sum2 = 0;
        for (const Order& o : games) {
            const double r = SerialCorrelation(o) + 1.0 / balls;
            sum += r;
            sum2 += r * r;
        }
        const double mean = sum / n, var = games.size() > 1 ? (sum2 - n * mean * mean) / (n - 1) : 0;
        Test t = Normal("lag-1 serial correlation", var > 0 ? mean / std::sqrt(var / n) : 0);
        tests.push_back(n < kMinGamesForSpread ? TooFew(std::move(t), "fewer than 30 games") : t);
    }

    {
        // Wald-Wolfowitz: with n1 balls above and n2 below, the runs' mean and variance are known.
        const double n1 = balls / 2, n2 = balls / 2, m = n1 + n2;
        const double mu = 2 * n1 * n2 / m + 1;
        const double var = 2 * n1 * n2 * (2 * n1 * n2 - m) / (m * m * (m - 1));
        double sum = 0;
        for (const Order& o : games) sum += Runs(o) - mu;
        tests.push_back(Normal("runs above and below the median", var > 0 ? sum / std::sqrt(n * var) : 0));
    }
    return tests;
}

}  // namespace stats
