#include "cards/Patterns.h"

#include <algorithm>

namespace cards {

namespace {

constexpr int kNever = 1 << 30;

// The draw that completed the cells (row, col) given, kNever while one is missing; the free
// centre and blank cells count as marked from the start.
struct Marks {
    const Card& card;
    std::vector<int> when;  // per cell

    Marks(const Card& c, const std::vector<int>& order) : card(c) {
        for (int n : c.cells) {
            const int d = n == 0 ? 0 : DrawOf(order, n);
            when.push_back(d == 0 && n != 0 ? kNever : d);
        }
    }
    int At(int row, int col) const { return when[static_cast<std::size_t>(row * card.layout.cols + col)]; }
    int Row(int row) const {
        int w = 0;
        for (int col = 0; col < card.layout.cols; ++col) w = std::max(w, At(row, col));
        return w;
    }
};

}  // namespace

int DrawOf(const std::vector<int>& order, int ball) {
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] == ball) return static_cast<int>(i) + 1;
    return 0;
}

std::vector<Win> Wins(const Card& c, const std::vector<int>& order) {
    const Marks m(c, order);
    std::vector<std::pair<std::string, int>> found;
    if (c.layout.balls == 75) {
        for (int row = 0; row < 5; ++row) found.emplace_back("row " + std::to_string(row + 1), m.Row(row));
        for (int col = 0; col < 5; ++col) {
            int w = 0;
            for (int row = 0; row < 5; ++row) w = std::max(w, m.At(row, col));
            found.emplace_back("column " + ColumnLetter(c.layout, col), w);
        }
        int down = 0, up = 0;
        for (int i = 0; i < 5; ++i) {
            down = std::max(down, m.At(i, i));
            up = std::max(up, m.At(4 - i, i));
        }
        found.emplace_back("diagonal", down);
        found.emplace_back("diagonal", up);
        found.emplace_back("four corners", std::max({m.At(0, 0), m.At(0, 4), m.At(4, 0), m.At(4, 4)}));
        found.emplace_back("full card", *std::max_element(m.when.begin(), m.when.end()));
    } else {
        std::vector<int> rows;
        for (int row = 0; row < c.layout.rows; ++row) rows.push_back(m.Row(row));
        std::sort(rows.begin(), rows.end());
        found.emplace_back("one line", rows[0]);
        found.emplace_back("two lines", rows[1]);
        found.emplace_back("full house", rows[2]);
    }
    std::vector<Win> wins;
    for (const auto& [pattern, draw] : found)
        if (draw != kNever)
            wins.push_back({pattern, draw, draw > 0 ? order[static_cast<std::size_t>(draw - 1)] : 0});
    std::stable_sort(wins.begin(), wins.end(), [](const Win& a, const Win& b) { return a.draw < b.draw; });
    return wins;
}

}  // namespace cards
