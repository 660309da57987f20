#pragma once
// One game's facts in one place: the set and how it was chosen, its type and look, the balls poured
// into the drum, the draw order, the count, the limit, the game's seed and how it ended. It alone
// decides the count and the end; the components that show a game read it, and the stored keys of
// the game in progress are written here, as each fact changes.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/Sello.h"

namespace eng {
class Store;
}

namespace juego {

// "TipoBolas": the balls' type.
enum class TipoBolas { Numeros = 0, Letras = 1, Cartas = 2, NumerosPropio = 3, LetrasPropio = 4 };
// "TexturaBolas": the balls' look.
enum class Textura { Color = 0, Madera = 1, Propio = 2 };

inline bool EsLetras(TipoBolas t) {
    return t == TipoBolas::Letras || t == TipoBolas::LetrasPropio;
}

// How the set of a game was chosen.
enum class Forma { Ninguna, Preset, Tubos, Teclado, Letras };
struct Eleccion {
    Forma forma = Forma::Ninguna;
    int preset = 0;          // 75, 90 or 100
    std::vector<int> tubos;  // the tubes opened, 0 to 9 (none for a keypad range)
    std::vector<int> fuera;  // balls of those tubes taken out: edited out, or letters switched off
    int desde = 0;           // a keypad range, both ends included
    int hasta = 0;
    bool operator==(const Eleccion&) const = default;
};

// How a game ended; Ninguno while it goes on.
enum class Fin { Ninguno, Terminada, Reiniciada };

class Partida {
public:
    // "SaveLimiteBolas" while no limit value is in force.
    static constexpr int kSinLimite = 100;

    explicit Partida(eng::Store& store);
    Partida(const Partida&) = delete;
    Partida& operator=(const Partida&) = delete;

    // --- The set: chosen on the menu, then poured into the drum ---
    int bolas() const { return bolas_; }
    void PonerBolas(int n) { bolas_ = n; }
    void SumarBolas(int d) { bolas_ += d; }
    const Eleccion& eleccion() const { return eleccion_; }
    void Elegir(Eleccion e) { eleccion_ = std::move(e); }
    // Balls the editor took out of the chosen tubes as they opened.
    void Fuera(std::vector<int> bolas) { eleccion_.fuera = std::move(bolas); }
    TipoBolas tipo() const { return tipo_; }
    Textura textura() const { return textura_; }
    bool letras() const { return EsLetras(tipo_); }
    void PonerTipo(TipoBolas t) { tipo_ = t; }
    void PonerTextura(Textura t) { textura_ = t; }
    // The type and look as stored, taken when the scene starts, a game is repeated or recovered.
    void LeerTipo();
    // The type and look stored with the game.
    void GuardarTipo();

    // --- A game ---
    // The set chosen is started: kept for a repeat ("GuaradarNumBolas"), as the pouring keeps the
    // set it poured.
    void Jugar();
    // A new game: the last one is written to the history as it was left and forgotten; the board's
    // `ranuras` slots are all out of play.
    void Nueva(int ranuras);
    // Balls that have left the tubes for the drum, and one more: true when it was the set's last.
    int vertidas() const { return vertidas_; }
    bool Vertida();
    // The menu is back for a new round: nothing chosen, nothing poured.
    void NuevaRonda();
    // The pouring is over with `bolas` balls in the drum: the game counts down from them. Its seed
    // is its own, taken by Nueva; the engine's is not kept.
    void Llena(int bolas, std::uint64_t motor);
    // The first ball has passed the nozzle: the game can be taken up again from now on.
    void Empezada();
    // The ball drawn into the bowl: stored as drawn, then counted. False, and nothing counted, when
    // the store could not keep it.
    bool Sacar(int numero);
    // A restart leaves the game; the store keeps it for the recover button.
    void Reiniciar();
    // The stored game taken up again: counters mended from the balls' states, the order read back.
    void Recuperar();

    int sacadas() const { return sacadas_; }
    // Balls left in the drum; 1 before the drum is filled, as the stored key has it.
    int quedan() const { return quedan_; }
    bool terminada() const { return quedan_ == 0; }
    const std::vector<int>& orden() const { return orden_; }
    std::uint64_t semilla() const { return semilla_; }
    Fin fin() const { return fin_; }

    // --- The seal: the game's seed, taken as the pour begins, committed to before the first ball
    // and shown after the last (or at a restart) ---
    const Semilla& semillaJuego() const { return semillaJuego_; }
    // What the engine's generator is seeded with as the pour begins.
    std::uint64_t semillaMotor() const { return SemillaMotor(semillaJuego_); }
    const std::string& sello() const { return sello_; }  // empty until the first ball
    bool abierta() const { return abierta_; }            // the seed may be shown

    // --- The ball limit: the game pauses after that many balls; never outlives a launch ---
    bool limiteActivo() const { return limiteActivo_; }
    int limite() const { return limite_; }  // kSinLimite while no value is set
    // Balls left to the pause.
    int restantes() const { return restantes_; }
    void QuitarLimite();   // off, without a value (every launch)
    void ActivarLimite();  // on, with no value yet
    void DesactivarLimite();
    void PonerLimite(int valor);
    // The count reached the limit: the game pauses at the ball now shown.
    bool EnLimite() const { return limiteActivo_ && restantes_ == 0; }
    // A pause at the limit, not the end: a new stretch of the same length begins. False when it is
    // the end of the game (or no limit value is set).
    bool NuevoTramo();

private:
    // The commitment, once the set is all in the drum; the seed, once the game is over.
    void Sellar();
    void Revelar();

    eng::Store* store_;
    std::uint64_t semilla_;
    int bolas_ = 0;
    Eleccion eleccion_;
    TipoBolas tipo_ = TipoBolas::Numeros;
    Textura textura_ = Textura::Color;
    int vertidas_ = 0;
    int sacadas_ = 0;
    int quedan_ = 1;
    std::vector<int> orden_;
    Fin fin_ = Fin::Ninguno;
    Semilla semillaJuego_;
    std::string sello_;
    bool conocida_ = false;  // semillaJuego_ is this game's (a recovery may not have found it)
    bool abierta_ = false;
    bool limiteActivo_ = false;
    int limite_ = kSinLimite;
    int restantes_ = 0;
};

}  // namespace juego
