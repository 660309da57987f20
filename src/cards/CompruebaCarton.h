#pragma once
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cards/Card.h"
#include "cards/Patterns.h"
#include "game/Partida.h"
#include "platform/scene/Component.h"

namespace reg {
class Registry;
}
namespace eng {
class Animator;
class AudioSource;
class Object;
class Text;
}  // namespace eng

// The check panel: a card of the set in play named by its serial, or a card typed by hand, held
// against the game's stored draw: the drawn numbers marked, the patterns complete and the ball
// that completed each. It also prints the set in play and takes another set's seed.
class CompruebaCarton : public eng::Behaviour<CompruebaCarton> {
public:
    juego::Partida* partida = nullptr;       // the game whose draw a card is checked against
    static constexpr int kCartonesPdf = 24;  // cards the print button writes
    // What the keys type: a serial, a card's numbers one by one, or the seed of a set.
    enum Modo { kSerie = 0, kNumeros = 1, kSemilla = 2 };

    eng::Animator* panelCarton = nullptr;  // parameter "comprobar": true while the panel is open
    eng::Text* texEntrada = nullptr;       // what is being typed
    eng::Text* texModo = nullptr;          // what the keys type, on the mode button
    eng::Text* texMensaje = nullptr;       // the outcome, or why the input was refused
    eng::Text* texJugadas = nullptr;       // the patterns complete, each with its ball
    eng::Text* texSet = nullptr;           // the set in play, and where its PDF went
    eng::Text* texReclamos = nullptr;      // the players' last claims, newest first
    eng::AudioSource* audError = nullptr;  // the refusal sound
    // The cells of each layout, row by row: each has an image and a child text "texto".
    std::vector<eng::Object*> celdas75;
    std::vector<eng::Object*> celdas90;
    eng::Object* rejilla75 = nullptr;  // the grid of each layout, one shown at a time
    eng::Object* rejilla90 = nullptr;

    int modo = kSerie;
    std::string entrada;       // the digits typed
    std::vector<int> numeros;  // a card's numbers typed so far
    std::string serie;         // the serial of the card shown; empty for one typed by hand
    bool bingo = false;        // the card shown has a complete pattern
    int ganaEn = 0;            // the draw of its earliest complete pattern, 0 for none
    int marcadas = 0;          // its numbers drawn
    std::string jugadas;       // its complete patterns, earliest first, as "row 2, column B" (English)
    std::string rutaPdf;       // where the last PDF went
    std::string reclamos;      // the players' last claims as listed, newest first

    ~CompruebaCarton() override;
    void Start() override;

    void BtnComprobar();
    void Teclado(std::string digito);
    void Atras();
    void Intro();
    void BtnModo();
    void BtnBolas();
    void BtnImprimir();
    // What Intro does with a serial, or with a whole card's numbers (space separated).
    void ComprobarSerie(std::string texto);
    void ComprobarNumeros(std::string texto);
    // A player's "Bingo!" for the card of `c.serie`, who had seen `c.vista` balls when the room had
    // called `llamadas`: judged against those balls, its card shown marked and the claim listed.
    juego::Canto Juzgar(juego::Canto c, int llamadas);

    static void Register(reg::Registry& r);

private:
    // The player's language row, and a text of the game's table in it.
    int Idioma() const;
    std::string Texto(textos::Clave clave, std::initializer_list<std::string_view> valores = {}) const;
    // A complete pattern with the number that completed it and when that was drawn.
    std::string Jugada(const cards::Win& w) const;
    // The set in play, from the store; nothing when its stored seed is not one.
    std::optional<std::uint64_t> Semilla() const;
    cards::Layout Disposicion() const;
    // The current mode's caption and prompt, with nothing typed.
    void Empezar();
    void EntrarNumero();
    void EntrarSemilla();
    // The card against the stored draw, on the grid and in the texts.
    void Comprobar(const cards::Card& c);
    // The grid of the layout with the numbers typed so far, none marked.
    void MostrarParcial();
    void Pintar(const cards::Card& c, const std::vector<int>& orden);

    juego::Suscripcion diario_;
    std::vector<int> orden_;  // the game's draw order, as its journal told it
    void Olvidar();
    void Rechazar(const std::string& why);
    void Decir(const std::string& what);
    void MostrarEntrada();
    void MostrarSet(const std::string& extra = "");
    // A game other than the one the panel last opened on: the panel starts afresh on its set.
    void NuevaPartida(const std::string& partida);

    std::optional<cards::Card> carton_;   // the card shown, checked again when the panel opens
    std::optional<std::string> partida_;  // the stored note of the game the panel last opened on
};
