#include "control/PalabrasHud.h"

#include <algorithm>
#include <string>

namespace palabras_hud {

namespace {

struct Palabras {
    const char* mezclando;  // followed by the seconds
    const char* pausa;      // the limit goes between the two
    const char* pausaFin;
    const char* rotulo;
};

constexpr Palabras kPalabras[] = {
    {"Mezclando las bolas… ", "Pausa: ya salieron ", " bolas · pulsa ▶ para seguir",
     "sacadas / hasta la pausa"},
    {"Mixing the balls… ", "Paused: ", " balls drawn · press ▶ to go on", "drawn / left to the pause"},
    {"Mélange des boules… ", "Pause : ", " boules tirées · touchez ▶ pour continuer",
     "tirées / avant la pause"},
    {"Misturando as bolas… ", "Pausa: já saíram ", " bolas · toque ▶ para continuar",
     "sorteadas / até a pausa"},
};

const Palabras& En(int idioma) {
    constexpr int n = static_cast<int>(sizeof kPalabras / sizeof kPalabras[0]);
    // A row the store should not hold reads as the first language, as the caller's own does.
    return kPalabras[idioma >= 0 && idioma < n ? idioma : 0];
}

}  // namespace

std::string Mezclando(int idioma, int segundos) {
    return En(idioma).mezclando + std::to_string(std::max(0, segundos)) + " s";
}

std::string Pausa(int idioma, int sacadas) {
    return En(idioma).pausa + std::to_string(sacadas) + En(idioma).pausaFin;
}

std::string RotuloCuenta(int idioma) {
    return En(idioma).rotulo;
}

}  // namespace palabras_hud
