#pragma once
// Every stored key of the game, named once with its kind. Indexed keys are a prefix followed
// directly by a decimal index or a ball's name.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/Store.h"

namespace keys {

enum class Kind { Int, Float, Text };

inline constexpr int kMaxInt = 2147483647;

// The values a text key takes, where it takes only a few; the empty text (never written) is one.
inline constexpr std::string_view kCarpetas[] = {"", "esp", "ing", "fra", "por"};
inline constexpr std::string_view kPrefijos[] = {"", "e", "i", "f", "p"};
inline constexpr std::string_view kCarpetasLetras[] = {"", "es", "in", "fr", "po"};

struct Key {
    std::string_view name;
    Kind kind;
    bool indexed = false;  // a prefix: the full key appends an index or a ball name
    // The indices an indexed key takes.
    int first = 0;
    int last = 0;
    // The values a number takes. A stored value outside them warns once, naming the key and the
    // value, and reads the default 0, as a value of the wrong kind does.
    double min = -kMaxInt - 1.0;
    double max = kMaxInt;
    // The values a text takes; empty: any text.
    std::span<const std::string_view> texts = {};
};

// Settings kept across games.
inline constexpr Key numeroVueltas{.name = "numeroVueltas", .kind = Kind::Int, .min = 0, .max = 5};
inline constexpr Key SaveSpeed{.name = "SaveSpeed", .kind = Kind::Int, .min = 0, .max = 2};
inline constexpr Key SaveSpeedInicio{.name = "SaveSpeedInicio", .kind = Kind::Int, .min = 0, .max = 1};
inline constexpr Key SaveBombo{.name = "SaveBombo", .kind = Kind::Int, .min = 0, .max = 2};
inline constexpr Key InicioAudio{.name = "InicioAudio", .kind = Kind::Int, .min = 0, .max = 1};
inline constexpr Key saveAudio{.name = "saveAudio", .kind = Kind::Float, .min = 0, .max = 1};
inline constexpr Key saveAudioFx{.name = "saveAudioFx", .kind = Kind::Float, .min = 0, .max = 1};
inline constexpr Key SaveAusXdos{.name = "SaveAusXdos", .kind = Kind::Int, .min = 0, .max = 1};
inline constexpr Key PrimeraCargaIdioma{.name = "PrimeraCargaIdioma", .kind = Kind::Int, .min = 0, .max = 1};
inline constexpr Key IdiomaSelec{.name = "IdiomaSelec", .kind = Kind::Int, .min = 0, .max = 3};
inline constexpr Key IdiomaCarpeta{.name = "IdiomaCarpeta", .kind = Kind::Text, .texts = kCarpetas};
inline constexpr Key IdiomaAudio{.name = "IdiomaAudio", .kind = Kind::Text, .texts = kPrefijos};
inline constexpr Key IdiomaCarpLetras{
    .name = "IdiomaCarpLetras", .kind = Kind::Text, .texts = kCarpetasLetras};
inline constexpr Key IdiomaLetras{.name = "IdiomaLetras", .kind = Kind::Int, .min = 0, .max = 1};
// The language each call is said in after the chosen one: 0 none (a store from before it), else
// the language row + 1.
inline constexpr Key IdiomaSegundo{.name = "IdiomaSegundo", .kind = Kind::Int, .min = 0, .max = 4};
inline constexpr Key InicioColor{.name = "InicioColor", .kind = Kind::Int, .min = 0, .max = 1};
inline constexpr Key Rojo{.name = "Rojo", .kind = Kind::Float, .min = 0, .max = 1};
inline constexpr Key Verde{.name = "Verde", .kind = Kind::Float, .min = 0, .max = 1};
inline constexpr Key Azul{.name = "Azul", .kind = Kind::Float, .min = 0, .max = 1};
inline constexpr Key SavePanel{.name = "SavePanel", .kind = Kind::Int, .min = 0, .max = 1};
inline constexpr Key SaveTexUltimas{.name = "SaveTexUltimas", .kind = Kind::Int, .min = 0, .max = 1};
inline constexpr Key SavePanelURL{.name = "SavePanelURL", .kind = Kind::Int, .min = 0, .max = kMaxInt};
inline constexpr Key btnExit{.name = "btnExit", .kind = Kind::Int, .min = 0, .max = 1};

// Reset each time the game scene starts.
inline constexpr Key BtnLimite{.name = "BtnLimite", .kind = Kind::Int, .min = 0, .max = 1};
inline constexpr Key SaveLimiteBolas{.name = "SaveLimiteBolas", .kind = Kind::Int, .min = 0, .max = 100};

// The values of "NumerosBombo": a ball out of the game, in the drum, drawn.
enum class Estado { Fuera = 0, EnBombo = 1, Sacada = 2 };
// The values of "TipoBolas": the balls' type, plain or in the custom colour.
enum class Tipo { Numeros = 0, Letras = 1, Cartas = 2, NumerosPropio = 3, LetrasPropio = 4 };
// The values of "TexturaBolas": the balls' look.
enum class Textura { Color = 0, Madera = 1, Propio = 2 };
// The 27 lettered balls, plain or in the custom colour.
inline bool EsLetras(Tipo t) {
    return t == Tipo::Letras || t == Tipo::LetrasPropio;
}

// The game in progress.
inline constexpr Key GuardarPartida{.name = "GuardarPartida", .kind = Kind::Int, .min = 0, .max = 1};
inline constexpr Key NumerosBombo{
    .name = "NumerosBombo", .kind = Kind::Int, .indexed = true, .first = 0, .last = 100, .min = 0, .max = 2};
inline constexpr Key BolasAnSalido{.name = "BolasAnSalido", .kind = Kind::Int, .min = 0, .max = 100};
inline constexpr Key BolasParaterminar{.name = "BolasParaterminar", .kind = Kind::Int, .min = 0, .max = 100};
inline constexpr Key UltimaPosi{.name = "UltimaPosi", .kind = Kind::Text};
// The draw order: position 1 is the first ball drawn; positions past "BolasAnSalido" are stale.
inline constexpr Key OrdenBolas{
    .name = "OrdenBolas", .kind = Kind::Int, .indexed = true, .first = 1, .last = 100, .min = 0, .max = 100};
inline constexpr Key TipoBolas{.name = "TipoBolas", .kind = Kind::Int, .min = 0, .max = 4};
inline constexpr Key TexturaBolas{.name = "TexturaBolas", .kind = Kind::Int, .min = 0, .max = 2};
inline constexpr Key SaveCambiCartas{.name = "SaveCambiCartas", .kind = Kind::Int, .min = 0, .max = 1};

// The game in progress as the history will keep it: its set, seed and date, noted when the drum
// is filled, and whether it is written yet (see state/Historial.h).
inline constexpr Key JuegoPartida{.name = "JuegoPartida", .kind = Kind::Text};
inline constexpr Key HistoriaPartida{.name = "HistoriaPartida", .kind = Kind::Int, .min = 0, .max = 2};

// The ball set of the last game.
inline constexpr Key GuaradarNumBolas{.name = "GuaradarNumBolas", .kind = Kind::Int, .min = 0, .max = 100};
inline constexpr Key GuaradNumBolasABC{.name = "GuaradNumBolasABC", .kind = Kind::Int, .min = 0, .max = 27};
inline constexpr Key GuardaToqueTubo{.name = "GuardaToqueTubo", .kind = Kind::Int, .min = 0, .max = 1};
inline constexpr Key GuardarTapas{
    .name = "GuardarTapas", .kind = Kind::Int, .indexed = true, .first = 0, .last = 9, .min = 0, .max = 1};
inline constexpr Key GuardarRepetir{.name = "GuardarRepetir", .kind = Kind::Int, .min = 0, .max = 1};
inline constexpr Key TecladoActivo{.name = "TecladoActivo", .kind = Kind::Int, .min = 0, .max = 1};
inline constexpr Key DesdeMin{.name = "DesdeMin", .kind = Kind::Int, .min = 0, .max = 100};
inline constexpr Key HastaMax{.name = "HastaMax", .kind = Kind::Int, .min = 0, .max = 100};
inline constexpr Key SaveNuLista{.name = "SaveNuLista", .kind = Kind::Int, .min = 0, .max = 100};
inline constexpr Key SaveNuEditar{
    .name = "SaveNuEditar", .kind = Kind::Int, .indexed = true, .first = 0, .last = 99, .min = 0, .max = 100};
inline constexpr Key EliminaLetra{
    .name = "EliminaLetra", .kind = Kind::Int, .indexed = true, .first = 0, .last = 26, .min = 0, .max = 1};

// The last ten balls.
inline constexpr Key diezCount{.name = "diezCount", .kind = Kind::Int, .min = 0, .max = 10};
inline constexpr Key GuardaNumeDiez{.name = "GuardaNumeDiez",
                                    .kind = Kind::Int,
                                    .indexed = true,
                                    .first = 0,
                                    .last = 9,
                                    .min = 0,
                                    .max = 100};

// The set of cards in play: its seed (as text: a seed takes 64 bits) and its balls, 75 or 90.
inline constexpr Key CartonesSemilla{.name = "CartonesSemilla", .kind = Kind::Text};
inline constexpr Key CartonesBolas{.name = "CartonesBolas", .kind = Kind::Int, .min = 0, .max = 90};

// The advert gate: 0 idle, 1 wanted, 2 shown and the held action may run, 3 used up.
inline constexpr Key Publicidad{.name = "Publicidad", .kind = Kind::Int, .min = 0, .max = 3};

// The call shown big on the main screen: 1 on, 2 off; 0 (a new store) reads as on.
inline constexpr Key SaveCantoGrande{.name = "SaveCantoGrande", .kind = Kind::Int, .min = 0, .max = 2};

const std::vector<Key>& All();

// What a full key is in the schema: its entry ("NumerosBombo17" -> NumerosBombo) and, for an
// indexed key, its index. An index outside the key's range, or written with leading zeros, is no key.
struct Match {
    const Key* key = nullptr;  // nullptr: no key of the schema
    int index = -1;
    std::string why;  // when there is no key: what is wrong, naming the key
};
Match Lookup(std::string_view fullKey);

inline std::string Indexed(const Key& k, int index) {
    return std::string(k.name) + std::to_string(index);
}
inline std::string Indexed(const Key& k, std::string_view ballName) {
    return std::string(k.name) + std::string(ballName);
}

// Typed access: a key read or written with the wrong kind is a programmer's mistake.
int GetInt(const eng::Store& s, const Key& k);
float GetFloat(const eng::Store& s, const Key& k);
std::string GetText(const eng::Store& s, const Key& k);
void SetInt(eng::Store& s, const Key& k, int v);
void SetFloat(eng::Store& s, const Key& k, float v);
void SetText(eng::Store& s, const Key& k, std::string_view v);
int GetInt(const eng::Store& s, const Key& k, int index);
void SetInt(eng::Store& s, const Key& k, int index, int v);
int GetInt(const eng::Store& s, const Key& k, std::string_view ballName);
void SetInt(eng::Store& s, const Key& k, std::string_view ballName, int v);

// The stored type, look and ball state as their values.
Tipo GetTipo(const eng::Store& s);
Textura GetTextura(const eng::Store& s);
Estado GetEstado(const eng::Store& s, int ball);

// The balls of the game in progress in the order they were drawn, as far as the count goes.
std::vector<int> DrawOrder(const eng::Store& s);

}  // namespace keys
