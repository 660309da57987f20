#pragma once
// A drawn ball as a value, carried from the nozzle to the board: its number, the column letter the
// caller says before it, whether it is a picture card and that card's caption.
#include <string>

namespace juego {

struct Bola {
    int numero = 0;       // 1 to 100; the lettered balls 1 to 27
    std::string letra;    // its column letter when the caller says letters ("B"), else ""
    bool carta = false;   // a picture card
    std::string leyenda;  // a picture card's caption, when known
    bool operator==(const Bola&) const = default;
};

// The column letter of a number, by bands of fifteen: "B" for 1 to 15 … "O" for 61 to 75; "" beyond.
std::string LetraDeColumna(int numero);

}  // namespace juego
