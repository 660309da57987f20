/*
 * Finds a column letter by integer division: 15 gives 14 / 15 = 0, "B", and 16 gives 1, "I".
 */
#include "game/Bola.h"

namespace juego {

std::string LetraDeColumna(int numero) {
    static constexpr const char* kLetras[] = {"B", "I", "N", "G", "O"};
    if (numero < 1 || numero > 75) return {};
    return kLetras[(numero - 1) / 15];
}

}  // namespace juego
