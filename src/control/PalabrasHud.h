#pragma once
// What the HUD says in words, in the caller's four languages (rows of "IdiomaSelec").
#include <string>

namespace palabras_hud {

// The drum mixing a set just poured in, and the seconds it still takes.
std::string Mezclando(int idioma, int segundos);
// The game paused at its ball limit after `sacadas` balls, and how to go on.
std::string Pausa(int idioma, int sacadas);
// Under "12/3": what the two numbers are.
std::string RotuloCuenta(int idioma);

}  // namespace palabras_hud
