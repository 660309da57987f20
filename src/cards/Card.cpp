/*
 * Makes bingo cards from a seed, checks cards cell by cell, and reads back a typed serial or typed
 * numbers. MakeSet gives every card a generator of its own, seeded by Mix from the set's seed, the
 * layout, the card's index and the attempt, and lets Make75 or Make90 fill it. No card is stored:
 * CardOfSerial checks the digit and makes the set again up to that index. CardOfNumbers goes
 * through PartFault, CardSoFar and Fault in turn. The order and number of random draws shape the
 * result, so changing either changes the cards a seed stands for.
 */
#include "cards/Card.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <set>

namespace cards {

namespace {

// splitmix64: spreads a seed over the generator's state.
std::uint64_t SplitMix(std::uint64_t& x) {
    // x is advanced in the caller, so repeated calls give different words.
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// xoshiro256**, with bounded draws by rejection: the same numbers on every platform.
class Rng {
public:
    explicit Rng(std::uint64_t seed) {
        // The four words come from different states, so they cannot all be zero, a state this
        // generator would never leave.
        for (auto& w : s_) w = SplitMix(seed);
    }
    std::uint64_t Next() {
        const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = Rotl(s_[3], 45);
        return result;
    }
    // Uniform in [0, n), n > 0.
    int Below(int n) {
        const auto un = static_cast<std::uint64_t>(n);
        // This is 2^64 mod n by unsigned wrap-around. Dropping the values below it leaves a count
        // that n divides evenly: for n = 3 it is 1, so only r = 0 is drawn again.
        const std::uint64_t threshold = (0 - un) % un;
        for (;;)
            if (const std::uint64_t r = Next(); r >= threshold) return static_cast<int>(r % un);
    }
    // `k` different numbers from low to high, in the order drawn.
    std::vector<int> Pick(int low, int high, int k) {
        std::vector<int> pool;
        for (int n = low; n <= high; ++n) pool.push_back(n);
        // A shuffle stopped after k places: place i takes a number from those not yet chosen, so
        // none repeats. k must not exceed the size of the pool.
        for (int i = 0; i < k; ++i) std::swap(pool[i], pool[i + Below(static_cast<int>(pool.size()) - i)]);
        pool.resize(static_cast<std::size_t>(k));
        return pool;
    }

private:
    // k has to lie between 1 and 63, as a shift by 64 is undefined.
    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::array<std::uint64_t, 4> s_{};
};

std::uint64_t Mix(std::uint64_t seed, int balls, int index, int salt) {
    std::uint64_t x = seed;
    std::uint64_t h = SplitMix(x);
    for (int v : {balls, index, salt}) {
        // Each value is folded into the hash of those before it, so their order matters as well as
        // their values.
        x = h ^ static_cast<std::uint64_t>(static_cast<std::uint32_t>(v));
        h = SplitMix(x);
    }
    return h;
}

// Stays apart from the salts MakeSet uses, which start at 100, so the check digit and the card
// come from different hashes.
constexpr int kCheckSalt = 1;

Card Make75(Rng& rng, const Layout& l) {
    Card c{l, std::vector<int>(25, 0), {}};
    for (int col = 0; col < 5; ++col) {
        // Column N draws one fewer for the free centre; i moves on only when a cell is filled, so
        // no drawn number is lost there.
        const int k = col == 2 ? 4 : 5;
        const std::vector<int> picked = rng.Pick(ColumnLow(l, col), ColumnHigh(l, col), k);
        for (int row = 0, i = 0; row < 5; ++row) {
            if (col == 2 && row == 2) continue;
            c.cells[static_cast<std::size_t>(row * 5 + col)] = picked[static_cast<std::size_t>(i++)];
        }
    }
    return c;
}

Card Make90(Rng& rng, const Layout& l) {
    Card c{l, std::vector<int>(27, 0), {}};
    // How many numbers each column holds: one each, six more spread over columns with room.
    std::array<int, 9> count;
    count.fill(1);
    // extra counts only accepted draws, so the total is 9 + 6 = 15; a column stops at 3 because
    // there are three rows.
    for (int extra = 0; extra < 6;)
        if (int col = rng.Below(9); count[static_cast<std::size_t>(col)] < 3) {
            ++count[static_cast<std::size_t>(col)];
            ++extra;
        }
    // The fullest columns first, each into the rows with most room left: that always lands five a
    // row (a greedy fill of a bipartite degree sequence).
    std::array<int, 9> order{0, 1, 2, 3, 4, 5, 6, 7, 8};
    // A stable sort has one possible result for equal counts, which keeps the card the same with
    // every standard library.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return count[a] > count[b]; });
    std::array<int, 3> room{5, 5, 5};
    for (int col : order) {
        std::array<int, 3> rows{0, 1, 2};
        // The shuffle decides between rows with equal room, since the stable sort after it keeps
        // their order.
        for (int i = 0; i < 2; ++i) std::swap(rows[i], rows[i + rng.Below(3 - i)]);
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) { return room[a] > room[b]; });
        const int k = count[static_cast<std::size_t>(col)];
        // Only the first k rows are sorted, so the ascending numbers picked below run down the
        // column.
        for (int i = 1; i < k; ++i)  // the chosen rows top to bottom
            for (int j = i; j > 0 && rows[j - 1] > rows[j]; --j) std::swap(rows[j - 1], rows[j]);
        std::vector<int> picked = rng.Pick(ColumnLow(l, col), ColumnHigh(l, col), k);
        std::sort(picked.begin(), picked.end());
        for (int i = 0; i < k; ++i) {
            assert(room[rows[i]] > 0);
            --room[rows[i]];
            c.cells[static_cast<std::size_t>(rows[i] * 9 + col)] = picked[static_cast<std::size_t>(i)];
        }
    }
    return c;
}

std::string Range(const Layout& l, int col) {
    return std::to_string(ColumnLow(l, col)) + "-" + std::to_string(ColumnHigh(l, col));
}

std::string ColumnName(const Layout& l, int col, int idioma) {
    return textos::Con(textos::Clave::Columna, idioma,
                       {l.balls == 75 ? ColumnLetter(l, col) : Range(l, col)});
}

// "row 3, column N".
std::string Where(const Layout& l, int row, int col, int idioma) {
    return textos::Con(textos::Clave::FilaYColumna, idioma,
                       {std::to_string(row + 1), ColumnName(l, col, idioma)});
}

// The cell a 75-ball card's i-th typed number goes into: row by row, past the free centre.
int Cell75(int i) {
    // Place 11 is cell 11, place 12 jumps the centre to cell 13, and place 23 is cell 24.
    return i < 12 ? i : i + 1;
}

}  // namespace

std::optional<Layout> LayoutFor(int balls) {
    if (balls == 75) return Layout{75, 5, 5, 24};
    if (balls == 90) return Layout{90, 3, 9, 15};
    return std::nullopt;
}

int ColumnLow(const Layout& l, int col) {
    if (l.balls == 75) return col * 15 + 1;
    return col == 0 ? 1 : col * 10;
}

int ColumnHigh(const Layout& l, int col) {
    if (l.balls == 75) return col * 15 + 15;
    return col == 8 ? 90 : col * 10 + 9;
}

int ColumnOf(const Layout& l, int number) {
    if (number < 1 || number > l.balls) return -1;
    if (l.balls == 75) return (number - 1) / 15;
    // 45 goes to column 4; 90 would give 9 and is held to the last column, 8.
    return std::min(number / 10, 8);
}

std::string ColumnLetter(const Layout& l, int col) {
    if (l.balls != 75 || col < 0 || col > 4) return "";
    return std::string(1, "BINGO"[col]);
}

std::string Fault(const Card& c, int idioma) {
    using textos::Clave;
    using textos::Con;
    const Layout& l = c.layout;
    // Checked first, because At indexes the cells without a bounds check of its own.
    if (c.cells.size() != static_cast<std::size_t>(l.rows * l.cols))
        return Con(
            Clave::TieneCasillasNo, idioma,
            {std::to_string(l.balls), std::to_string(l.rows * l.cols), std::to_string(c.cells.size())});
    std::set<int> seen;
    for (int row = 0; row < l.rows; ++row) {
        int inRow = 0;
        for (int col = 0; col < l.cols; ++col) {
            const int n = c.At(row, col);
            const std::string where = Where(l, row, col, idioma), number = std::to_string(n);
            const bool centre = l.balls == 75 && row == 2 && col == 2;
            if (centre) {
                if (n != 0) return Con(Clave::CentroLibre, idioma, {where, number});
                continue;
            }
            if (n == 0) {
                if (l.balls == 75) return Con(Clave::CasillaVacia, idioma, {where});
                continue;
            }
            // A number outside the balls is caught here too, as ColumnOf gives -1 for it.
            if (ColumnOf(l, n) != col) return Con(Clave::NoEstaEn, idioma, {where, number, Range(l, col)});
            if (!seen.insert(n).second) return Con(Clave::DosVecesEnCarton, idioma, {where, number});
            ++inRow;
        }
        if (l.balls == 90 && inRow != 5)
            return Con(Clave::FilaLleva, idioma, {std::to_string(row + 1), std::to_string(inRow)});
    }
    if (l.balls == 90)
        for (int col = 0; col < l.cols; ++col)
            if (c.At(0, col) == 0 && c.At(1, col) == 0 && c.At(2, col) == 0)
                return Con(Clave::NingunNumeroEn, idioma, {ColumnName(l, col, idioma)});
    return "";
}

std::vector<Card> MakeSet(std::uint64_t seed, const Layout& l, int count) {
    assert(count >= 1 && count <= kMaxCards);
    std::vector<Card> set;
    std::set<std::vector<int>> made;
    for (int index = 1; index <= count; ++index) {
        // A card like one before it is drawn again: vanishingly rare, but a set never repeats.
        for (int attempt = 0;; ++attempt) {
            // Seeding by index, rather than running on from the card before, makes card k
            // independent of count. A repeat is drawn again with salt 101, then 102.
            Rng rng(Mix(seed, l.balls, index, 100 + attempt));
            Card c = l.balls == 75 ? Make75(rng, l) : Make90(rng, l);
            if (!made.insert(c.cells).second) continue;
            c.serial = SerialOf(seed, l, index);
            set.push_back(std::move(c));
            break;
        }
    }
    return set;
}

std::string SerialOf(std::uint64_t seed, const Layout& l, int index) {
    return std::to_string(index) + "-" + std::to_string(Mix(seed, l.balls, index, kCheckSalt) % 10);
}

std::optional<Card> CardOfSerial(std::uint64_t seed, const Layout& l, const std::string& serial,
                                 std::string* why, int idioma) {
    using textos::Clave;
    std::string digits;
    for (char ch : serial) {
        if (ch == '-' || ch == ' ') continue;
        if (ch < '0' || ch > '9') {
            *why = textos::Con(Clave::SerieConGuion, idioma, {serial.substr(0, 20)});
            return std::nullopt;
        }
        digits += ch;
    }
    // At least one digit of index and the check digit; 1000 with its check digit makes five, and
    // the limit also keeps stoi in range.
    if (digits.size() < 2 || digits.size() > 5) {
        *why = textos::Con(Clave::SerieYCifra, idioma, {serial.substr(0, 20)});
        return std::nullopt;
    }
    const int index = std::stoi(digits.substr(0, digits.size() - 1));
    // The last digit is the check digit, however the dash was typed: "127" becomes "12-7".
    // Comparing as text refuses leading zeros, since SerialOf would not write "012-7".
    const std::string typed = digits.substr(0, digits.size() - 1) + "-" + digits.back();
    if (index < 1 || index > kMaxCards || SerialOf(seed, l, index) != typed) {
        *why =
            textos::Con(Clave::NoHayCarton, idioma, {typed, std::to_string(seed), std::to_string(l.balls)});
        return std::nullopt;
    }
    // The earlier cards are made as well, because whether this one had to be drawn again depends
    // on them.
    return MakeSet(seed, l, index).back();
}

std::string PartFault(const Layout& l, const std::vector<int>& numbers, int idioma) {
    using textos::Clave;
    using textos::Con;
    if (numbers.size() > static_cast<std::size_t>(l.numbers))
        return Con(Clave::LlevaNumeros, idioma, {std::to_string(l.balls), std::to_string(l.numbers)});
    std::set<int> seen;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const int n = numbers[i];
        const std::string number = std::to_string(n);
        if (ColumnOf(l, n) < 0)
            return Con(Clave::NoEsBolaDe, idioma, {number, "1-" + std::to_string(l.balls)});
        if (!seen.insert(n).second) return Con(Clave::TecleadoDosVeces, idioma, {number});
        const int pos = static_cast<int>(i);
        if (l.balls == 75) {
            const int cell = Cell75(pos), row = cell / 5, col = cell % 5;
            if (ColumnOf(l, n) != col)
                return Con(Clave::NoEstaEn, idioma, {Where(l, row, col, idioma), number, Range(l, col)});
        } else {
            const int row = pos / 5;
            // Place 7 is in row 1, so it is compared with places 5 and 6: a row has one cell per
            // column.
            for (int j = row * 5; j < pos; ++j)
                if (ColumnOf(l, numbers[static_cast<std::size_t>(j)]) == ColumnOf(l, n))
                    return Con(Clave::AmbosEn, idioma,
                               {std::to_string(row + 1), std::to_string(numbers[j]), number,
                                Range(l, ColumnOf(l, n))});
        }
    }
    return "";
}

Card CardSoFar(const Layout& l, const std::vector<int>& numbers) {
    Card c{l, std::vector<int>(static_cast<std::size_t>(l.rows * l.cols), 0), {}};
    for (std::size_t i = 0; i < numbers.size() && i < static_cast<std::size_t>(l.numbers); ++i) {
        const int pos = static_cast<int>(i);
        // With 90 balls, 45 at place 7 goes to cell 7 / 5 * 9 + 4 = 13. A number outside the balls
        // counts as column 0, which keeps the index inside the card.
        const int cell = l.balls == 75 ? Cell75(pos) : pos / 5 * 9 + std::max(ColumnOf(l, numbers[i]), 0);
        c.cells[static_cast<std::size_t>(cell)] = numbers[i];
    }
    return c;
}

std::optional<Card> CardOfNumbers(const Layout& l, const std::vector<int>& numbers, std::string* why,
                                  int idioma) {
    if (std::string f = PartFault(l, numbers, idioma); !f.empty()) {
        *why = f;
        return std::nullopt;
    }
    // PartFault accepts a short list, so the full count is asked for here.
    if (numbers.size() != static_cast<std::size_t>(l.numbers)) {
        *why =
            textos::Con(textos::Clave::LlevaNumerosNo, idioma,
                        {std::to_string(l.balls), std::to_string(l.numbers), std::to_string(numbers.size())});
        return std::nullopt;
    }
    const Card c = CardSoFar(l, numbers);
    // Catches what only a whole card shows, such as a 90-ball column left without a number.
    if (std::string f = Fault(c, idioma); !f.empty()) {
        *why = f;
        return std::nullopt;
    }
    return c;
}

std::optional<std::uint64_t> ParseSeed(const std::string& text) {
    // The largest 64-bit value has 20 digits.
    if (text.empty() || text.size() > 20) return std::nullopt;
    std::uint64_t v = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9') return std::nullopt;
        const auto d = static_cast<std::uint64_t>(ch - '0');
        // Tested before multiplying, and solved for v so the test itself cannot overflow; past the
        // 64-bit limit v * 10 + d would wrap to another seed.
        if (v > (~0ull - d) / 10) return std::nullopt;
        v = v * 10 + d;
    }
    return v;
}

}  // namespace cards
