#pragma once
// Which winning patterns a card has completed in a draw, and at which ball of the draw each was
// completed: the earliest draw at which a caller could have shouted.
#include <string>
#include <vector>

#include "cards/Card.h"

namespace cards {

struct Win {
    std::string pattern;  // "row 2", "column B", "diagonal", "four corners", "full card";
                          // "one line", "two lines", "full house"
    int draw = 0;         // position in the draw order (1 = the first ball) that completed it
    int ball = 0;         // the number drawn then
    // The pattern as the game's texts name it: the key and what fills it ("2" of "row #").
    textos::Clave nombre = textos::Clave::CartonLleno;
    std::string cual;
};

// The pattern's name in a language row: "fila 2", "row 2".
std::string PatternName(const Win& w, int idioma);

// Every complete pattern of `c` in the draw `order` (balls in the order drawn), earliest first;
// equal draws keep the order above.
std::vector<Win> Wins(const Card& c, const std::vector<int>& order);

// The draw order position of `ball`, 0 when it has not been drawn.
int DrawOf(const std::vector<int>& order, int ball);

}  // namespace cards
