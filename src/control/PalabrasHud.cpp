/*
 * Fills the caller's numbers into the translated HUD texts for the given language row.
 */
#include "control/PalabrasHud.h"

#include <algorithm>
#include <string>

#include "state/Textos.h"

namespace palabras_hud {

using textos::Clave;

// A time already run out shows as 0 rather than a negative number.
std::string Mezclando(int idioma, int segundos) {
    return textos::Con(Clave::Mezclando, idioma, {std::to_string(std::max(0, segundos))});
}

std::string Pausa(int idioma, int sacadas) {
    return textos::Con(Clave::Pausa, idioma, {std::to_string(sacadas)});
}

std::string RotuloCuenta(int idioma) {
    return textos::Texto(Clave::RotuloCuenta, idioma);
}

}  // namespace palabras_hud
