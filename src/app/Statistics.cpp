#include "app/Statistics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace stats {

namespace {

constexpr int kMaxTerms = 100000;

// n choose k, 0 outside 0 <= k <= n; exact in a double for the sets a drum holds.
double Choose(int n, int k) {
    if (k < 0 || n < 0 || k > n) return 0;
    double c = 1;
    for (int i = 1; i <= k; ++i) c = c * (n - k + i) / i;
    return c;
}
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
    return {std::move(name), statistic, dof, false, p, p >= 1 - kConfidence, ""};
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
    if (dof < 1) return TooFew(std::move(t), "too few games for two classes of 5");
    if (*std::min_element(expected.begin(), expected.end()) < kMinExpected)
        return TooFew(std::move(t), "fewer than 5 games expected in a cell");
    return t;
}

Test Normal(std::string name, double z) {
    Test t = Judge(std::move(name), z, 0, NormalTwoSidedP(z));
    t.normal = true;
    return t;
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

std::vector<int> ColumnSizes(int balls) {
    std::vector<int> sizes;
    for (int first = 1; first <= balls; first += ColumnWidth(balls))
        sizes.push_back(std::min(ColumnWidth(balls), balls - first + 1));
    return sizes;
}

std::vector<double> GapProbabilities(int balls, int marked) {
    // The m marked balls' places are any m of the n, as likely: the m + 1 runs of other balls
    // around them are any way of writing n - m as m + 1 counts, which makes every run alike.
    std::vector<double> p(static_cast<std::size_t>(balls - marked + 1));
    for (int k = 0; k <= balls - marked; ++k)
        p[static_cast<std::size_t>(k)] = Choose(balls - k - 1, marked - 1) / Choose(balls, marked);
    return p;
}

std::vector<double> CoverProbabilities(const std::vector<int>& columns) {
    // ways[t]: the sets of t balls with at least one in every column seen so far.
    std::vector<double> ways = {1};
    int balls = 0;
    for (int size : columns) {
        std::vector<double> next(ways.size() + static_cast<std::size_t>(size), 0);
        for (std::size_t t = 0; t < ways.size(); ++t)
            for (int k = 1; k <= size; ++k)
                next[t + static_cast<std::size_t>(k)] += ways[t] * Choose(size, k);
        ways = std::move(next);
        balls += size;
    }
    for (std::size_t t = 0; t < ways.size(); ++t) ways[t] /= Choose(balls, static_cast<int>(t));
    return ways;
}

std::vector<double> SumProbabilities(int balls, int draws) {
    int largest = 0;
    for (int i = 0; i < draws; ++i) largest += balls - i;
    const auto width = static_cast<std::size_t>(largest + 1);
    // ways[k][s]: the sets of k balls, among those seen so far, that add up to s.
    std::vector<std::vector<double>> ways(static_cast<std::size_t>(draws + 1), std::vector<double>(width, 0));
    ways[0][0] = 1;
    for (int b = 1; b <= balls; ++b)
        for (int k = std::min(draws, b); k >= 1; --k)
            for (std::size_t s = static_cast<std::size_t>(b); s < width; ++s)
                ways[static_cast<std::size_t>(k)][s] += ways[static_cast<std::size_t>(k - 1)][s - b];
    std::vector<double> p = ways[static_cast<std::size_t>(draws)];
    for (double& x : p) x /= Choose(balls, draws);
    return p;
}

std::vector<ColumnClass> ColumnClasses(const std::vector<int>& columns, int draws) {
    int balls = 0;
    for (int size : columns) balls += size;
    std::vector<ColumnClass> classes;
    std::vector<int> counts(columns.size(), 0);
    // Every way of spreading the draws over the columns, the first column's count slowest.
    auto spread = [&](auto&& self, std::size_t c, int left, double ways) -> void {
        if (c + 1 == columns.size()) {
            if (left > columns[c]) return;
            counts[c] = left;
            classes.push_back({counts, ways * Choose(columns[c], left) / Choose(balls, draws)});
            return;
        }
        for (int k = 0; k <= std::min(left, columns[c]); ++k) {
            counts[c] = k;
            self(self, c + 1, left - k, ways * Choose(columns[c], k));
        }
    };
    if (!columns.empty()) spread(spread, 0, draws, 1);
    return classes;
}

namespace {

// Classes a few thousand games fill: sparse cells are pooled up to this many games expected, and
// an ordered scale is cut into about this many classes, wide enough to see a shift.
constexpr double kClasses = 20;

double ClassTarget(double total) {
    return std::max(kMinExpected, total / kClasses);
}

// The cells of a chi-square pooled into classes: visited in `order`, a class closes once it
// expects `target`; a last class short of it joins the one before.
struct Pooled {
    std::vector<std::size_t> group;  // the class of each cell
    std::size_t count = 0;
};

Pooled Pool(const std::vector<double>& expected, const std::vector<std::size_t>& order, double target) {
    Pooled out;
    out.group.assign(expected.size(), 0);
    double sum = 0;
    std::vector<std::size_t> open;
    for (std::size_t cell : order) {
        out.group[cell] = out.count;
        open.push_back(cell);
        sum += expected[cell];
        if (sum >= target) {
            ++out.count;
            sum = 0;
            open.clear();
        }
    }
    if (!open.empty()) {
        if (out.count == 0) ++out.count;
        for (std::size_t cell : open) out.group[cell] = out.count - 1;
    }
    return out;
}

std::vector<std::size_t> InOrder(std::size_t cells) {
    std::vector<std::size_t> order(cells);
    for (std::size_t i = 0; i < cells; ++i) order[i] = i;
    return order;
}

// Least expected first, so that only the sparse cells are pooled.
std::vector<std::size_t> SparseFirst(const std::vector<double>& expected) {
    std::vector<std::size_t> order = InOrder(expected.size());
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return expected[a] < expected[b]; });
    return order;
}

Test PooledChiSquare(std::string name, const std::vector<double>& seen, const std::vector<double>& expected,
                     const Pooled& pooled) {
    std::vector<double> o(pooled.count, 0), e(pooled.count, 0);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        o[pooled.group[i]] += seen[i];
        e[pooled.group[i]] += expected[i];
    }
    return ChiSquare(std::move(name), o, e);
}

// Solves a x = b by elimination with partial pivoting; false when a is singular.
bool Solve(std::vector<std::vector<double>> a, std::vector<double> b, std::vector<double>* x) {
    const std::size_t n = b.size();
    for (std::size_t c = 0; c < n; ++c) {
        std::size_t pivot = c;
        for (std::size_t r = c + 1; r < n; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
        if (std::fabs(a[pivot][c]) < 1e-300) return false;
        std::swap(a[c], a[pivot]);
        std::swap(b[c], b[pivot]);
        for (std::size_t r = c + 1; r < n; ++r) {
            const double f = a[r][c] / a[c][c];
            for (std::size_t k = c; k < n; ++k) a[r][k] -= f * a[c][k];
            b[r] -= f * b[c];
        }
    }
    x->assign(n, 0);
    for (std::size_t c = n; c-- > 0;) {
        double v = b[c];
        for (std::size_t k = c + 1; k < n; ++k) v -= a[c][k] * (*x)[k];
        (*x)[c] = v / a[c][c];
    }
    return true;
}

// One game's counts of gaps in each class: their mean and covariance, from the exact chances of
// one gap and of two gaps of the same order.
struct GapMoments {
    std::vector<double> mean;
    std::vector<std::vector<double>> cov;
};

GapMoments GapMomentsOf(int balls, int marked, const Pooled& cells) {
    const std::vector<double> p = GapProbabilities(balls, marked);
    const double gaps = marked - 1, total = Choose(balls, marked);
    std::vector<double> one(cells.count, 0);
    std::vector<std::vector<double>> two(cells.count, std::vector<double>(cells.count, 0));
    for (std::size_t a = 0; a < p.size(); ++a) {
        one[cells.group[a]] += p[a];
        // Two runs of a and b: the other m - 1 runs share the rest.
        for (std::size_t b = 0; a + b < p.size(); ++b)
            two[cells.group[a]][cells.group[b]] +=
                Choose(balls - static_cast<int>(a + b) - 2, marked - 2) / total;
    }
    GapMoments m{std::vector<double>(cells.count), two};
    for (std::size_t i = 0; i < cells.count; ++i) m.mean[i] = gaps * one[i];
    for (std::size_t i = 0; i < cells.count; ++i) {
        for (std::size_t j = 0; j < cells.count; ++j)
            m.cov[i][j] =
                (i == j ? gaps * one[i] : 0) + gaps * (gaps - 1) * two[i][j] - m.mean[i] * m.mean[j];
    }
    return m;
}

// Knuth's gap test on a draw without replacement: the runs of other balls between two draws of
// the lower half. A game's gaps add up to a fixed count and are not independent, so the classes'
// counts are judged by their exact covariance (a Mahalanobis distance), not by Pearson's sum.
Test GapTest(const std::vector<Order>& games, int balls) {
    const int marked = balls / 2;
    const double n = static_cast<double>(games.size()), gaps = marked - 1;
    Test t{"gap test, balls 1 to " + std::to_string(marked)};
    if (marked < 3) return TooFew(std::move(t), "fewer than 3 balls in the lower half");
    std::vector<double> expected = GapProbabilities(balls, marked);
    for (double& e : expected) e *= n * gaps;
    const Pooled cells = Pool(expected, InOrder(expected.size()), ClassTarget(n * gaps));
    std::vector<double> seen(cells.count, 0);
    for (const Order& o : games) {
        std::ptrdiff_t last = -1;
        for (std::size_t i = 0; i < o.size(); ++i) {
            if (o[i] > marked) continue;
            if (last >= 0) seen[cells.group[i - static_cast<std::size_t>(last) - 1]] += 1;
            last = static_cast<std::ptrdiff_t>(i);
        }
    }
    // The counts of one class follow from the others': the last is left out.
    const GapMoments m = GapMomentsOf(balls, marked, cells);
    const std::size_t free = cells.count - 1;
    std::vector<double> d(free);
    std::vector<std::vector<double>> cov(free, std::vector<double>(free));
    for (std::size_t i = 0; i < free; ++i) {
        d[i] = seen[i] - n * m.mean[i];
        for (std::size_t j = 0; j < free; ++j) cov[i][j] = n * m.cov[i][j];
    }
    std::vector<double> x;
    if (free == 0 || !Solve(cov, d, &x)) return TooFew(std::move(t), "too few games for two classes of 5");
    double distance = 0;
    for (std::size_t i = 0; i < free; ++i) distance += d[i] * x[i];
    const int dof = static_cast<int>(free);
    t = Judge(std::move(t.name), distance, dof, ChiSquareP(distance, dof));
    if (n * *std::min_element(m.mean.begin(), m.mean.end()) < kMinExpected)
        return TooFew(std::move(t), "fewer than 5 gaps expected in a class");
    return t;
}

// Knuth's coupon collector's test on the columns: the draws it takes until every column has
// given a ball.
Test CouponTest(const std::vector<Order>& games, int balls) {
    const std::vector<int> columns = ColumnSizes(balls);
    const std::vector<double> cover = CoverProbabilities(columns);
    const double n = static_cast<double>(games.size());
    std::vector<double> seen(cover.size(), 0), expected(cover.size(), 0);
    for (std::size_t t = 1; t < cover.size(); ++t) expected[t] = n * (cover[t] - cover[t - 1]);
    for (const Order& o : games) {
        std::vector<bool> got(columns.size(), false);
        std::size_t left = columns.size();
        for (std::size_t i = 0; i < o.size() && left > 0; ++i) {
            const auto c = static_cast<std::size_t>(ColumnOf(o[i], balls));
            if (!got[c] && --left == 0) seen[i + 1] += 1;
            got[c] = true;
        }
    }
    return PooledChiSquare("coupon collector on the columns", seen, expected,
                           Pool(expected, InOrder(expected.size()), ClassTarget(n)));
}

constexpr int kFirst = 5;

// How many of the first five fall in each column, against the hypergeometric chances.
Test FirstFiveColumns(const std::vector<Order>& games, int balls) {
    const std::vector<ColumnClass> classes = ColumnClasses(ColumnSizes(balls), kFirst);
    std::map<std::vector<int>, std::size_t> index;
    std::vector<double> seen(classes.size(), 0), expected(classes.size());
    for (std::size_t i = 0; i < classes.size(); ++i) {
        index[classes[i].counts] = i;
        expected[i] = static_cast<double>(games.size()) * classes[i].p;
    }
    for (const Order& o : games) {
        std::vector<int> counts(ColumnSizes(balls).size(), 0);
        for (int d = 0; d < kFirst; ++d) ++counts[static_cast<std::size_t>(ColumnOf(o[d], balls))];
        seen[index.at(counts)] += 1;
    }
    return PooledChiSquare(balls == 75 ? "first five: column letters" : "first five: columns", seen, expected,
                           Pool(expected, SparseFirst(expected), kMinExpected));
}

Test FirstFiveSum(const std::vector<Order>& games, int balls) {
    std::vector<double> expected = SumProbabilities(balls, kFirst), seen(expected.size(), 0);
    for (double& e : expected) e *= static_cast<double>(games.size());
    for (const Order& o : games) {
        int sum = 0;
        for (int d = 0; d < kFirst; ++d) sum += o[d];
        seen[static_cast<std::size_t>(sum)] += 1;
    }
    return PooledChiSquare("first five: sum", seen, expected,
                           Pool(expected, InOrder(expected.size()), ClassTarget(games.size())));
}

// Each ball as likely first.
Test FirstBall(const std::vector<Order>& games, int balls) {
    const auto size = static_cast<std::size_t>(balls);
    std::vector<double> seen(size, 0), expected(size, static_cast<double>(games.size()) / balls);
    for (const Order& o : games) seen[static_cast<std::size_t>(o[0] - 1)] += 1;
    return ChiSquare("first ball drawn", seen, expected);
}

void TubesOfTheFirstDraws(const std::vector<Order>& games, int balls, std::vector<Test>* tests) {
    const int tubes = TubeOf(balls) + 1;
    if (tubes < 2) return;
    // Fair or not, each draw's ball is marginally any of the balls: a tube is as likely as its
    // share of them.
    const double n = static_cast<double>(games.size());
    std::vector<double> expected(static_cast<std::size_t>(tubes), 0);
    for (int b = 1; b <= balls; ++b) expected[static_cast<std::size_t>(TubeOf(b))] += n / balls;
    for (std::size_t draw = 0; draw < std::min<std::size_t>(10, static_cast<std::size_t>(balls)); ++draw) {
        std::vector<double> seen(expected.size(), 0);
        for (const Order& o : games) seen[static_cast<std::size_t>(TubeOf(o[draw]))] += 1;
        tests->push_back(ChiSquare("tube of draw " + std::to_string(draw + 1), seen, expected));
    }
}

Test EveryBallAtEveryPosition(const std::vector<Order>& games, int balls) {
    // The rows and the columns of the table are fixed by the orders being permutations, which
    // leaves (n-1)^2 free cells.
    const auto size = static_cast<std::size_t>(balls);
    std::vector<double> seen(size * size, 0);
    for (const Order& o : games)
        for (std::size_t i = 0; i < size; ++i) seen[i * size + static_cast<std::size_t>(o[i] - 1)] += 1;
    const double e = static_cast<double>(games.size()) / balls;
    double chi2 = 0;
    for (double s : seen) chi2 += (s - e) * (s - e) / e;
    const int dof = (balls - 1) * (balls - 1);
    Test t = Judge("every ball at every position", chi2, dof, ChiSquareP(chi2, dof));
    return e < kMinExpected ? TooFew(std::move(t), "fewer than 5 games expected in a cell") : t;
}

Test NumberAgainstPosition(const std::vector<Order>& games, int balls) {
    // A random permutation's correlation with its positions has mean 0 and variance 1/(n-1).
    double sum = 0;
    for (const Order& o : games) sum += PositionCorrelation(o);
    return Normal("ball number against position",
                  sum / std::sqrt(static_cast<double>(games.size()) / (balls - 1)));
}

Test SerialTest(const std::vector<Order>& games, int balls) {
    // Its lag-1 serial correlation has mean -1/n; its spread is taken from the games.
    const double n = static_cast<double>(games.size());
    double sum = 0, sum2 = 0;
    for (const Order& o : games) {
        const double r = SerialCorrelation(o) + 1.0 / balls;
        sum += r;
        sum2 += r * r;
    }
    const double mean = sum / n, var = games.size() > 1 ? (sum2 - n * mean * mean) / (n - 1) : 0;
    Test t = Normal("lag-1 serial correlation", var > 0 ? mean / std::sqrt(var / n) : 0);
    return n < kMinGamesForSpread ? TooFew(std::move(t), "fewer than 30 games") : t;
}

Test RunsTest(const std::vector<Order>& games, int balls) {
    // Wald-Wolfowitz: with n1 balls above and n2 below, the runs' mean and variance are known.
    const double n1 = balls / 2, n2 = balls / 2, m = n1 + n2;
    const double mu = 2 * n1 * n2 / m + 1;
    const double var = 2 * n1 * n2 * (2 * n1 * n2 - m) / (m * m * (m - 1));
    double sum = 0;
    for (const Order& o : games) sum += Runs(o) - mu;
    return Normal("runs above and below the median",
                  var > 0 ? sum / std::sqrt(static_cast<double>(games.size()) * var) : 0);
}

}  // namespace

std::vector<Test> DrawTests(const std::vector<Order>& games, int balls) {
    std::vector<Test> tests;
    if (games.empty() || balls < 2) return tests;
    tests.push_back(FirstBall(games, balls));
    TubesOfTheFirstDraws(games, balls, &tests);
    tests.push_back(EveryBallAtEveryPosition(games, balls));
    tests.push_back(NumberAgainstPosition(games, balls));
    tests.push_back(SerialTest(games, balls));
    tests.push_back(RunsTest(games, balls));
    tests.push_back(GapTest(games, balls));
    if (ColumnSizes(balls).size() >= 2 && balls >= kFirst) {
        tests.push_back(CouponTest(games, balls));
        tests.push_back(FirstFiveColumns(games, balls));
        tests.push_back(FirstFiveSum(games, balls));
    }
    return tests;
}

}  // namespace stats
