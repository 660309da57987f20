/*
 * Finds the draw at which each pattern of a card was completed. Marks turns the card's cells into
 * draw positions once, through DrawOf; a pattern is as late as its latest cell, so its draw is the
 * maximum over its cells. Wins collects the candidates for the card's layout, drops those still
 * open, names the rest through PatternName and sorts them by draw.
 */
#include "cards/Patterns.h"

#include <algorithm>

namespace cards {

namespace {

// Larger than a real draw position, so one missing cell wins the maximum and marks the whole
// pattern as open.
constexpr int kNever = 1 << 30;

// The draw that completed the cells (row, col) given, kNever while one is missing; the free
// centre and blank cells count as marked from the start.
struct Marks {
    const Card& card;
    std::vector<int> when;  // per cell

    Marks(const Card& c, const std::vector<int>& order) : card(c) {
        for (int n : c.cells) {
            const int d = n == 0 ? 0 : DrawOf(order, n);
            // DrawOf answers 0 for a ball not drawn, which here would read as marked from the
            // start; kNever keeps the two apart.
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
    // Positions start at 1 so that 0 is free to mean absent: in {7, 30}, ball 30 gives 2.
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] == ball) return static_cast<int>(i) + 1;
    return 0;
}

std::vector<Win> Wins(const Card& c, const std::vector<int>& order) {
    using textos::Clave;
    const Marks m(c, order);
    struct Hallada {
        Clave nombre;
        std::string cual;
        int draw;
    };
    std::vector<Hallada> found;
    if (c.layout.balls == 75) {
        for (int row = 0; row < 5; ++row) found.push_back({Clave::Fila, std::to_string(row + 1), m.Row(row)});
        for (int col = 0; col < 5; ++col) {
            int w = 0;
            for (int row = 0; row < 5; ++row) w = std::max(w, m.At(row, col));
            found.push_back({Clave::Columna, ColumnLetter(c.layout, col), w});
        }
        // Both diagonals run left to right: down from (0, 0) to (4, 4), up from (4, 0) to (0, 4).
        int down = 0, up = 0;
        for (int i = 0; i < 5; ++i) {
            down = std::max(down, m.At(i, i));
            up = std::max(up, m.At(4 - i, i));
        }
        found.push_back({Clave::Diagonal, "", down});
        found.push_back({Clave::Diagonal, "", up});
        found.push_back(
            {Clave::CuatroEsquinas, "", std::max({m.At(0, 0), m.At(0, 4), m.At(4, 0), m.At(4, 4)})});
        found.push_back({Clave::CartonLleno, "", *std::max_element(m.when.begin(), m.when.end())});
    } else {
        std::vector<int> rows;
        for (int row = 0; row < c.layout.rows; ++row) rows.push_back(m.Row(row));
        // Sorted, entry k is the draw at which k + 1 rows were complete. Rows done at 40, 12 and
        // 55 give one line at 12, two at 40 and the full card at 55. The layout must have at least
        // three rows.
        std::sort(rows.begin(), rows.end());
        found.push_back({Clave::UnaLinea, "", rows[0]});
        found.push_back({Clave::DosLineas, "", rows[1]});
        found.push_back({Clave::Lleno90, "", rows[2]});
    }
    std::vector<Win> wins;
    for (const Hallada& h : found)
        if (h.draw != kNever) {
            // A pattern made only of free or blank cells has draw 0 and so no ball; otherwise draw
            // d is found at index d - 1.
            Win w{.draw = h.draw,
                  .ball = h.draw > 0 ? order[static_cast<std::size_t>(h.draw - 1)] : 0,
                  .nombre = h.nombre,
                  .cual = h.cual};
            // The stored name is the English one; nombre and cual stay in the win so that
            // PatternName can give it in another language.
            w.pattern = PatternName(w, textos::kIngles);
            wins.push_back(std::move(w));
        }
    std::stable_sort(wins.begin(), wins.end(), [](const Win& a, const Win& b) { return a.draw < b.draw; });
    return wins;
}

std::string PatternName(const Win& w, int idioma) {
    return textos::Con(w.nombre, idioma, {w.cual});
}

}  // namespace cards
