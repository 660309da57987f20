#pragma once
// Bingo cards: the two usual layouts, sets of different cards made from a seed, and the short
// serial that, with the set's seed, names a card again without the cards being kept anywhere.
// Integer arithmetic and a generator of our own only, so a seed gives the same cards on every
// platform and library.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "state/Textos.h"

namespace cards {

// 75 balls: 5 x 5, free centre, columns B 1-15 ... O 61-75. 90 balls: 3 x 9, fifteen numbers,
// five a row, columns by tens (1-9, 10-19, ..., 80-90), each column with at least one number.
struct Layout {
    int balls = 75;
    int rows = 5;
    int cols = 5;
    int numbers = 24;  // the numbers a card holds
};
// The layout for 75 or 90 balls; nothing for any other count.
std::optional<Layout> LayoutFor(int balls);

// The lowest and highest number of column `col`.
int ColumnLow(const Layout& l, int col);
int ColumnHigh(const Layout& l, int col);
// The column a number belongs to, or -1 when it is outside the balls.
int ColumnOf(const Layout& l, int number);
// The heading of a 75-ball column: "B", "I", "N", "G", "O"; empty for a 90-ball card.
std::string ColumnLetter(const Layout& l, int col);

struct Card {
    Layout layout;
    std::vector<int> cells;  // row by row; 0 is the free centre or a blank cell
    std::string serial;      // empty for a card typed by hand

    int At(int row, int col) const { return cells[static_cast<std::size_t>(row * layout.cols + col)]; }
    bool operator==(const Card& o) const { return layout.balls == o.layout.balls && cells == o.cells; }
};

// The first fault of a card against its layout, as a sentence naming the cell in a language row of
// the game's texts (English unless told); empty when it is a valid card. The other faults below
// are worded the same way.
std::string Fault(const Card& c, int idioma = textos::kIngles);

// The most cards a set holds.
inline constexpr int kMaxCards = 1000;

// Cards 1 to `count` of the set (`count` from 1 to kMaxCards). A set grows by its end: the first
// cards of a bigger set are the smaller set, so card k is the same however many are printed.
std::vector<Card> MakeSet(std::uint64_t seed, const Layout& l, int count);

// The serial of card `index` (1-based): the index and a check digit of the seed and layout, as
// "12-7", so a mistyped serial or one of another set is very likely refused.
std::string SerialOf(std::uint64_t seed, const Layout& l, int index);

// The card a typed serial names in the set, with or without its dash; nothing, with the reason
// in *why, for a serial that names no card of it.
std::optional<Card> CardOfSerial(std::uint64_t seed, const Layout& l, const std::string& serial,
                                 std::string* why, int idioma = textos::kIngles);

// A card typed by hand: 75 balls row by row, the free centre skipped (24 numbers); 90 balls row
// by row, five a row (15 numbers), each put in its column. Nothing, with the first fault in *why,
// when the numbers are not such a card. `PartFault` tells the same of the first numbers typed.
std::optional<Card> CardOfNumbers(const Layout& l, const std::vector<int>& numbers, std::string* why,
                                  int idioma = textos::kIngles);
std::string PartFault(const Layout& l, const std::vector<int>& numbers, int idioma = textos::kIngles);
// The card as far as the first numbers typed fill it (they pass PartFault); the rest blank.
Card CardSoFar(const Layout& l, const std::vector<int>& numbers);

// A seed as decimal text, and back; nothing for text that is not a whole number.
std::optional<std::uint64_t> ParseSeed(const std::string& text);

}  // namespace cards
