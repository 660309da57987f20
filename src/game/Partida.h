#pragma once
// One game's facts in one place: the set and how it was chosen, its type and look, the balls poured
// into the drum, the draw order, the count, the limit, the game's seed and how it ended. It alone
// decides the count and the end; the components that show a game read it, and the stored keys of
// the game in progress are written here, as each fact changes.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/Bola.h"
#include "game/Sello.h"
#include "state/Keys.h"

namespace eng {
class Store;
}

namespace juego {

// The balls' type and look, as the store keeps them.
using TipoBolas = keys::Tipo;
using Textura = keys::Textura;
using keys::EsLetras;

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

// What happens in a game, in the order it happens: the journal that everything following a game
// reads (the board, its window and page, the last ten, the caller, the big call, the check panel).
enum class Suceso {
    Vertida,        // the set has poured into the drum
    MezclaEmpieza,  // the drum mixes the set just poured in
    MezclaTermina,
    Sacada,      // ball k drawn
    Limite,      // the ball limit reached: the game pauses
    Terminada,   // the last ball drawn
    Reiniciada,  // a restart left the game
    Recuperada,  // the stored game taken up again, after its journal was told again
    Cantado,     // a player's "Bingo!" judged
};

// A player's "Bingo!" as the game judged it.
struct Canto {
    int id = 0;             // the room's number for it
    std::string nombre;     // as the player typed it: plain text, never markup
    std::string serie;      // the card's serial
    bool valido = false;    // the card has a complete pattern
    bool aTiempo = false;   // made before the ball after the one that completed it was called
    int completa = 0;       // the draw that completed the pattern, 0 for none
    int vista = 0;          // the last draw the player had seen
    std::string patron;     // the pattern, in the game's language
    std::string veredicto;  // what the host and the player read of it
};

struct Evento {
    int indice = 0;  // its place in the journal, 0 first; each event is told once
    Suceso que = Suceso::Vertida;
    int k = 0;              // Sacada: the ball's place in the draw order, 1 first
    Bola bola;              // Sacada: the ball drawn
    int bolas = 0;          // Vertida: the balls in the drum
    bool repetido = false;  // told again from the store by a recovery, not happening now
    Canto canto;            // Cantado: the claim and its verdict
};

// One subscriber's place in the journal. It goes stale when it is ended, or when its subscriber is
// gone; a stale one is told nothing and ending it again does nothing.
struct Suscripcion {
    std::uint32_t ranura = 0;
    std::uint32_t generacion = 0;  // 0: none
};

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
    // Ball n has fallen into the drum (or is laid out there): stored so.
    void EnBombo(int n);
    // The first ball has passed the nozzle: the game can be taken up again from now on.
    void Empezada();
    // The ball drawn into the bowl: stored as drawn, then counted. False, and nothing counted, when
    // the store could not keep it.
    bool Sacar(int numero);
    // A restart leaves the game; the store keeps it for the recover button.
    void Reiniciar();
    // The stored game taken up again: counters mended from the balls' states, the order read back.
    void Recuperar();
    // A player's claim judged: told in the journal.
    void Cantar(Canto c);

    // Ball `numero` of this game as a value: its column letter when the caller says letters, and
    // for a picture card, its caption.
    Bola BolaDe(int numero) const;
    // The last ball drawn; number 0 before the first.
    const Bola& ultima() const { return ultima_; }
    // Where a card's caption comes from (the captions on screen); none: no caption.
    void Leyendas(std::function<std::string(int)> leyenda) { leyenda_ = std::move(leyenda); }

    // Ball n's place in this game as the board shows it: out of play, in the drum, drawn. A restart
    // puts every ball out of play, while the store keeps the game for the recover button.
    keys::Estado estado(int n) const;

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
    const std::string& sello() const { return sello_; }  // empty until the pour ends
    bool abierta() const { return abierta_; }            // the seed may be shown
    // --- The journal ---
    using Oyente = std::function<void(const Evento&)>;
    // `vivo`, when given, reads false once the subscriber is gone: from then on it is told nothing.
    // A subscriber told of an event tells no other until every subscriber has heard the first.
    Suscripcion Suscribir(Oyente oyente, std::shared_ptr<const bool> vivo = {});
    void Baja(Suscripcion s);
    bool Suscrita(Suscripcion s) const;
    // Every event told since the model was made, in order.
    const std::vector<Evento>& diario() const { return diario_; }
    // The drum has mixed the set just poured in.
    void MezclaTermina();
    bool mezclando() const { return mezclando_; }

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
    // The last ball drawn of the stored game; 0 before the first.
    int UltimaGuardada() const;
    void Contar(Evento e);
    void Despachar(const Evento& e);

    struct Entrada {
        Oyente oyente;
        std::shared_ptr<const bool> vivo;
        std::uint32_t generacion = 0;
        bool usada = false;
        bool vigilada = false;  // `vivo` was given
    };
    std::vector<Entrada> oyentes_;
    std::vector<Evento> diario_;
    std::deque<Evento> pendientes_;  // told during another event: told after it
    bool contando_ = false;
    bool mezclando_ = false;

    eng::Store* store_;
    std::uint64_t semilla_ = 0;
    int bolas_ = 0;
    Eleccion eleccion_;
    TipoBolas tipo_ = TipoBolas::Numeros;
    Textura textura_ = Textura::Color;
    int vertidas_ = 0;
    int sacadas_ = 0;
    int quedan_ = 1;
    std::vector<int> orden_;
    std::vector<keys::Estado> estados_;  // entry n is ball n's
    Bola ultima_;
    std::function<std::string(int)> leyenda_;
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
