#pragma once
// The history of games: every finished or abandoned game, kept in the store's log "partidas" with
// its date, its set, the seed of the run it started in, its draw order and its end; the newest 500.
//
// A game counts once its first ball has passed the nozzle, the moment it can be taken up again.
// It is written when its last ball is drawn. A game left unfinished is written only when it can no
// longer be taken up, as the next game starts: "restarted" when a restart left it last, else
// "closed" (the app was closed and the game not recovered). So a game taken up again, after a close
// or a restart, is one entry.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Store;
}

namespace historia {

inline constexpr std::string_view kLog = "partidas";
inline constexpr int kKeep = 500;

// How a game ended.
inline constexpr std::string_view kTerminada = "finished";
inline constexpr std::string_view kReiniciada = "restarted";
inline constexpr std::string_view kCerrada = "closed";

// How its set was chosen.
inline constexpr std::string_view kPreset = "preset";
inline constexpr std::string_view kTubos = "tubes";
inline constexpr std::string_view kTeclado = "keypad";
inline constexpr std::string_view kLetras = "letters";

struct Partida {
    std::string fecha;       // when the drum was filled, UTC: "2026-12-24T17:16:19Z"
    int bolas = 0;           // balls in the set
    std::string eleccion;    // one of the ways above
    std::vector<int> tubos;  // the tubes opened (none for a keypad range)
    std::vector<int> fuera;  // balls of those tubes taken out of the set
    int desde = 0;           // a keypad range, both ends included
    int hasta = 0;
    int tipo = 0;  // "TipoBolas" and "TexturaBolas" of the game
    int textura = 0;
    std::string semilla;     // the game's seed: 32 hex digits (a run's number in older records)
    std::string fin;         // one of the ends above
    int sacadas = 0;         // balls drawn ("BolasAnSalido")
    std::vector<int> orden;  // the balls drawn, first first
    std::string build;       // the build that played it, and the commitment it published
    std::string sello;       // (both empty in older records)
    // Each restart and recovery of the game, as "restarted 3 2026-12-24T17:20:05Z" (the balls drawn
    // then, and when), split by ", ".
    std::string vueltas;
    // Each player's "Bingo!" from the room, as "confirmed 75-0012 23 2026-12-24T17:31:02Z Ana": the
    // verdict (confirmed, late, refused), the card, the draw that completed it (0 for none), when,
    // and the name as typed, split by ", ".
    std::string cantos;
};

// The game's moments, each called once where it happens.
// The drum has been filled with `bolas` balls: the set is read from the stored keys.
// `semilla` is the game's seed as the store may keep it during play (sealed); a number is a seed
// of the older kind.
void Comienza(eng::Store& s, int bolas, std::string_view semilla);
void Comienza(eng::Store& s, int bolas, std::uint64_t semilla);
void Termina(eng::Store& s);   // the last ball was drawn
void Reinicia(eng::Store& s);  // a restart leaves the game
void Recupera(eng::Store& s);  // the game is taken up again
void Cierra(eng::Store& s);    // a new game starts: the last one, if unwritten, is written as it was left

// A field of the game in play ("seed", "build", "sealed"), kept with its record; read back.
void Anotar(eng::Store& s, std::string_view nombre, std::string_view valor);
std::string Anotado(const eng::Store& s, std::string_view nombre);
// The game in play as its record will read, so far.
Partida EnJuego(const eng::Store& s);

// A restart or a recovery ("restarted", "recovered") with `bola` balls drawn, noted with the game.
void Recuerda(eng::Store& s, std::string_view que, int bola);

// A player's claim judged: `veredicto` is "confirmed", "late" or "refused"; the card's serial and
// the name are kept as text of one line, the name cut to 40 bytes.
struct Reclamo {
    std::string_view veredicto;
    std::string_view serie;
    int bola = 0;
    std::string_view nombre;
};
void Canta(eng::Store& s, const Reclamo& r);

// The kept games, newest first.
std::vector<Partida> Lista(const eng::Store& s, std::string* error = nullptr);
// A header line, then a line per game; the lists as one quoted field each, numbers by spaces.
std::string Csv(const std::vector<Partida>& partidas);
// One game's record as a JSON object, what `--verify` reads: its counts as numbers, its lists as
// arrays of numbers, the rest as strings, every field the CSV has.
std::string Json(const Partida& p);

}  // namespace historia
