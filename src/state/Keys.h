#pragma once
// Every stored key of the game, named once with its kind. Indexed keys are a prefix followed
// directly by a decimal index or a ball's name.
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/Store.h"

namespace keys {

enum class Kind { Int, Float, Text };

struct Key {
    std::string_view name;
    Kind kind;
    bool indexed;  // a prefix: the full key appends an index or a ball name
    // The indices an indexed key takes.
    int first = 0;
    int last = 0;
};

// Settings kept across games.
inline constexpr Key numeroVueltas{"numeroVueltas", Kind::Int, false};
inline constexpr Key SaveSpeed{"SaveSpeed", Kind::Int, false};
inline constexpr Key SaveSpeedInicio{"SaveSpeedInicio", Kind::Int, false};
inline constexpr Key SaveBombo{"SaveBombo", Kind::Int, false};
inline constexpr Key InicioAudio{"InicioAudio", Kind::Int, false};
inline constexpr Key saveAudio{"saveAudio", Kind::Float, false};
inline constexpr Key saveAudioFx{"saveAudioFx", Kind::Float, false};
inline constexpr Key SaveAusXdos{"SaveAusXdos", Kind::Int, false};
inline constexpr Key PrimeraCargaIdioma{"PrimeraCargaIdioma", Kind::Int, false};
inline constexpr Key IdiomaSelec{"IdiomaSelec", Kind::Int, false};
inline constexpr Key IdiomaCarpeta{"IdiomaCarpeta", Kind::Text, false};
inline constexpr Key IdiomaAudio{"IdiomaAudio", Kind::Text, false};
inline constexpr Key IdiomaCarpLetras{"IdiomaCarpLetras", Kind::Text, false};
inline constexpr Key IdiomaLetras{"IdiomaLetras", Kind::Int, false};
inline constexpr Key InicioColor{"InicioColor", Kind::Int, false};
inline constexpr Key Rojo{"Rojo", Kind::Float, false};
inline constexpr Key Verde{"Verde", Kind::Float, false};
inline constexpr Key Azul{"Azul", Kind::Float, false};
inline constexpr Key SavePanel{"SavePanel", Kind::Int, false};
inline constexpr Key SaveTexUltimas{"SaveTexUltimas", Kind::Int, false};
inline constexpr Key SavePanelURL{"SavePanelURL", Kind::Int, false};
inline constexpr Key btnExit{"btnExit", Kind::Int, false};

// Reset each time the game scene starts.
inline constexpr Key BtnLimite{"BtnLimite", Kind::Int, false};
inline constexpr Key SaveLimiteBolas{"SaveLimiteBolas", Kind::Int, false};

// The game in progress.
inline constexpr Key GuardarPartida{"GuardarPartida", Kind::Int, false};
inline constexpr Key NumerosBombo{"NumerosBombo", Kind::Int, true, 0, 100};
inline constexpr Key BolasAnSalido{"BolasAnSalido", Kind::Int, false};
inline constexpr Key BolasParaterminar{"BolasParaterminar", Kind::Int, false};
inline constexpr Key UltimaPosi{"UltimaPosi", Kind::Text, false};
// The draw order: position 1 is the first ball drawn; positions past "BolasAnSalido" are stale.
inline constexpr Key OrdenBolas{"OrdenBolas", Kind::Int, true, 1, 100};
inline constexpr Key TipoBolas{"TipoBolas", Kind::Int, false};
inline constexpr Key TexturaBolas{"TexturaBolas", Kind::Int, false};
inline constexpr Key SaveCambiCartas{"SaveCambiCartas", Kind::Int, false};

// The game in progress as the history will keep it: its set, seed and date, noted when the drum
// is filled, and whether it is written yet (see state/Historial.h).
inline constexpr Key JuegoPartida{"JuegoPartida", Kind::Text, false};
inline constexpr Key HistoriaPartida{"HistoriaPartida", Kind::Int, false};

// The ball set of the last game.
inline constexpr Key GuaradarNumBolas{"GuaradarNumBolas", Kind::Int, false};
inline constexpr Key GuaradNumBolasABC{"GuaradNumBolasABC", Kind::Int, false};
inline constexpr Key GuardaToqueTubo{"GuardaToqueTubo", Kind::Int, false};
inline constexpr Key GuardarTapas{"GuardarTapas", Kind::Int, true, 0, 9};
inline constexpr Key GuardarRepetir{"GuardarRepetir", Kind::Int, false};
inline constexpr Key TecladoActivo{"TecladoActivo", Kind::Int, false};
inline constexpr Key DesdeMin{"DesdeMin", Kind::Int, false};
inline constexpr Key HastaMax{"HastaMax", Kind::Int, false};
inline constexpr Key SaveNuLista{"SaveNuLista", Kind::Int, false};
inline constexpr Key SaveNuEditar{"SaveNuEditar", Kind::Int, true, 0, 99};
inline constexpr Key EliminaLetra{"EliminaLetra", Kind::Int, true, 0, 26};

// The last ten balls.
inline constexpr Key diezCount{"diezCount", Kind::Int, false};
inline constexpr Key GuardaNumeDiez{"GuardaNumeDiez", Kind::Int, true, 0, 9};

// The set of cards in play: its seed (as text: a seed takes 64 bits) and its balls, 75 or 90.
inline constexpr Key CartonesSemilla{"CartonesSemilla", Kind::Text, false};
inline constexpr Key CartonesBolas{"CartonesBolas", Kind::Int, false};

// The advert gate: 0 idle, 1 wanted, 2 shown and the held action may run, 3 used up.
inline constexpr Key Publicidad{"Publicidad", Kind::Int, false};

// The call shown big on the main screen: 1 on, 0 off (the default).
inline constexpr Key SaveCantoGrande{"SaveCantoGrande", Kind::Int, false};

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

// The balls of the game in progress in the order they were drawn, as far as the count goes.
std::vector<int> DrawOrder(const eng::Store& s);

}  // namespace keys
