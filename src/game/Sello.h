#pragma once
// A game's seed, sealed before its first ball and opened after its last.
//
// Each game draws 128 bits from the system's entropy as its pour begins; the engine's generator
// is seeded from them alone, so the game replays from its seed on the same build. Before the first
// ball the game publishes the commitment, SHA-256 over the canonical text of its seed, the build,
// its set and its time (see Canonico); after the last it shows the seed, and anyone can check the
// one against the other and replay the draw.
//
// While the game goes on its seed is kept in the store encrypted (AES-256-GCM) with a key in a file
// beside the store, created readable by its owner only: a recovery can read it back, a player who
// browses the store's keys cannot. It keeps the seed from whoever reads the store's values; it does
// not keep it from whoever can read the key file, the host of the machine among them.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "state/Historial.h"

namespace juego {

struct Semilla {
    std::array<std::uint8_t, 16> bytes{};
    bool operator==(const Semilla&) const = default;
};

// 32 lowercase hexadecimal digits, and back; nothing when the text is not that.
std::string Hex(const Semilla& s);
std::optional<Semilla> LeerSemilla(std::string_view hex);
// The engine's 64-bit generator seed: the two halves of the seed, exclusive-or'ed.
std::uint64_t SemillaMotor(const Semilla& s);
// `--seed N`: the k-th game of the run (k from 1) plays the first 16 bytes of
// SHA-256("bombo game seed" || N as 8 bytes big-endian || k as 8 bytes big-endian).
Semilla SemillaDerivada(std::uint64_t n, std::uint64_t k);

// Where the games of this run take their seeds: the system's entropy (the program's default),
// or derived from a fixed number (`--seed`; 1 for anything that sets nothing, such as a test).
namespace semillas {
void Fijar(std::uint64_t n);
void Entropia();
// The next game plays `s`, whatever the source: a replay of a recorded game.
void Siguiente(const Semilla& s);
// The seed the next game will take, drawn once and kept until it is taken.
Semilla Proxima();
// The next game's seed, taken: the game after it draws another.
Semilla Tomar();
}  // namespace semillas

// The build that plays: a hash of the program file, the same in every game it plays.
const std::string& Build();

// The text the commitment hashes, line by line, each "name value" ending in a line feed:
//   bombo sealed draw 1 / seed HEX / build ID / balls N / choice WAY / tubes T T .. / out B B .. /
//   from N / to N / type N / date 2026-12-24T17:16:19Z
// with lists as numbers split by single spaces. `p.semilla` holds the seed in hexadecimal.
std::string Canonico(const historia::Partida& p);
// SHA-256 of Canonico(p), in 64 lowercase hexadecimal digits.
std::string Compromiso(const historia::Partida& p);
// The first 16 digits of a commitment in groups of four: "3f2a 9c01 77de 0b45".
std::string Huella(std::string_view compromiso);

// The seed sealed at rest for the store at `storePath` ("sealed:" and hex), and opened again. The
// key is "<storePath>.key", made on first use; a store in memory uses a key of this process.
// Opening also takes a seed written in the clear (an older note). Nothing, with *error, on failure.
std::optional<std::string> Cerrar(const std::string& storePath, const Semilla& s, std::string* error);
std::optional<Semilla> Abrir(const std::string& storePath, std::string_view sellada, std::string* error);

}  // namespace juego
