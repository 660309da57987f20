/*
 * Reads and writes the game's stored values through typed key entries, and identifies the text of
 * a full key against the same schema. A read fetches the value from the store and checks it
 * against the entry's range or list of texts, so a value outside them comes back as the default
 * with a warning. Writes go straight to the store without that check. The enum getters and the
 * draw order are built on these reads and rely on the ranges they enforce. The constant key list
 * is the one piece of data kept here; the values live in the store passed in.
 */
#include "state/Keys.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/store/ValueText.h"

namespace keys {

// A key declared in Keys.h must be added here too: the typed getters work without it, but Lookup
// would report it as unknown. The list holds copies, so the pointer in a Match is not the address
// of the constant it was copied from; compare names, not addresses.
const std::vector<Key>& All() {
    static const std::vector<Key> all{numeroVueltas,
                                      SaveSpeed,
                                      SaveSpeedInicio,
                                      SaveBombo,
                                      InicioAudio,
                                      saveAudio,
                                      saveAudioFx,
                                      SaveAusXdos,
                                      PrimeraCargaIdioma,
                                      IdiomaSelec,
                                      IdiomaCarpeta,
                                      IdiomaAudio,
                                      IdiomaCarpLetras,
                                      IdiomaLetras,
                                      IdiomaSegundo,
                                      InicioColor,
                                      Rojo,
                                      Verde,
                                      Azul,
                                      SavePanel,
                                      SaveTexUltimas,
                                      SavePanelURL,
                                      btnExit,
                                      BtnLimite,
                                      SaveLimiteBolas,
                                      GuardarPartida,
                                      NumerosBombo,
                                      BolasAnSalido,
                                      BolasParaterminar,
                                      UltimaPosi,
                                      OrdenBolas,
                                      TipoBolas,
                                      TexturaBolas,
                                      SaveCambiCartas,
                                      JuegoPartida,
                                      HistoriaPartida,
                                      GuaradarNumBolas,
                                      GuaradNumBolasABC,
                                      GuardaToqueTubo,
                                      GuardarTapas,
                                      GuardarRepetir,
                                      TecladoActivo,
                                      DesdeMin,
                                      HastaMax,
                                      SaveNuLista,
                                      SaveNuEditar,
                                      EliminaLetra,
                                      diezCount,
                                      GuardaNumeDiez,
                                      CartonesSemilla,
                                      CartonesBolas,
                                      Publicidad,
                                      SaveCantoGrande};
    return all;
}

// Plain keys match by their exact text, indexed ones by prefix plus a decimal index in range.
// "NumerosBombo17" gives index 17, while "OrdenBolas0" fails because its first index is 1, and
// that reason ends up in why. A rejected index does not end the search, since a later entry could
// still match.
Match Lookup(std::string_view full) {
    Match m;
    std::string near;
    for (const Key& k : All()) {
        if (!k.indexed) {
            if (full == k.name) {
                m.key = &k;
                return m;
            }
            continue;
        }
        // The bare prefix with nothing after it is no key of an indexed entry, hence <= and not <.
        if (full.size() <= k.name.size() || full.substr(0, k.name.size()) != k.name) continue;
        std::string_view suffix = full.substr(k.name.size());
        bool digits = true;
        for (char c : suffix) digits = digits && c >= '0' && c <= '9';
        if (!digits) continue;
        std::string range = std::string(k.name) + " takes the indices " + std::to_string(k.first) + " to " +
                            std::to_string(k.last);
        // Decimal, no leading zeros (but "0" itself is an index).
        if (suffix.size() > 1 && suffix[0] == '0') {
            near = "an index has no leading zeros; " + range;
            continue;
        }
        // Nine digits (at most 999999999) fit even a 32-bit long, so stol cannot throw; a longer
        // suffix becomes -1, which lies below every first index and is refused by the range test.
        long index = suffix.size() <= 9 ? std::stol(std::string(suffix)) : -1;
        if (index < k.first || index > k.last) {
            near = range;
            continue;
        }
        m.key = &k;
        m.index = static_cast<int>(index);
        return m;
    }
    m.why = "unknown key " + eng::QuotedExcerpt(full) + (near.empty() ? "" : " (" + near + ")");
    return m;
}

namespace {

// Whole values print as integers, so a range reads "0 to 5"; the rest go through the float
// formatting.
std::string Number(double v) {
    return v == static_cast<double>(static_cast<long long>(v)) ? std::to_string(static_cast<long long>(v))
                                                               : eng::FloatText(static_cast<float>(v));
}

// A stored number outside its key's range reads as the default, as a value of the wrong kind does:
// a value no build writes would leave the game stuck on it for good.
template <typename T>
T InRange(const eng::Store& s, const Key& k, std::string_view full, T v) {
    // Both bounds are inclusive. They are compared as doubles, which hold an int exactly, so a key
    // with the default bounds accepts any int.
    if (v >= k.min && v <= k.max) return v;
    s.WarnOnce(full, "holds " + Number(v) + ", outside its range " + Number(k.min) + " to " + Number(k.max) +
                         "; reading the default (0) instead");
    return 0;
}

}  // namespace

int GetInt(const eng::Store& s, const Key& k) {
    assert(k.kind == Kind::Int && !k.indexed);
    return InRange(s, k, k.name, s.GetInt(k.name));
}
float GetFloat(const eng::Store& s, const Key& k) {
    assert(k.kind == Kind::Float && !k.indexed);
    return InRange(s, k, k.name, s.GetFloat(k.name));
}
std::string GetText(const eng::Store& s, const Key& k) {
    assert(k.kind == Kind::Text && !k.indexed);
    std::string v = s.GetString(k.name);
    // The empty text is itself in each list of allowed values, so a key still at its default
    // passes without a warning.
    if (k.texts.empty() || std::find(k.texts.begin(), k.texts.end(), v) != k.texts.end()) return v;
    s.WarnOnce(k.name, "holds the text " + eng::QuotedExcerpt(v) +
                           ", which is none of its values; reading the "
                           "default (\"\") instead");
    return {};
}
// The range is not checked here: 6 written to numeroVueltas (0 to 5) is stored, but the next
// GetInt warns and returns 0. Callers keep v within the key's range.
void SetInt(eng::Store& s, const Key& k, int v) {
    assert(k.kind == Kind::Int && !k.indexed);
    s.SetInt(k.name, v);
}
void SetFloat(eng::Store& s, const Key& k, float v) {
    assert(k.kind == Kind::Float && !k.indexed);
    s.SetFloat(k.name, v);
}
void SetText(eng::Store& s, const Key& k, std::string_view v) {
    assert(k.kind == Kind::Text && !k.indexed);
    s.SetString(k.name, v);
}
// The assertion covers the kind and the indexed flag, not first and last: index 101 on
// NumerosBombo would address a key that Lookup rejects.
int GetInt(const eng::Store& s, const Key& k, int index) {
    assert(k.kind == Kind::Int && k.indexed);
    const std::string full = Indexed(k, index);
    return InRange(s, k, full, s.GetInt(full));
}
void SetInt(eng::Store& s, const Key& k, int index, int v) {
    assert(k.kind == Kind::Int && k.indexed);
    s.SetInt(Indexed(k, index), v);
}
// A name made of digits lands on the same entry as the index: "17" and 17 both give
// "NumerosBombo17".
int GetInt(const eng::Store& s, const Key& k, std::string_view ballName) {
    assert(k.kind == Kind::Int && k.indexed);
    const std::string full = Indexed(k, ballName);
    return InRange(s, k, full, s.GetInt(full));
}
void SetInt(eng::Store& s, const Key& k, std::string_view ballName, int v) {
    assert(k.kind == Kind::Int && k.indexed);
    s.SetInt(Indexed(k, ballName), v);
}

// The cast holds because the key's range, 0 to 4, matches the enumerators; a new enumerator needs
// a higher max in Keys.h, or it reads back as Numeros.
Tipo GetTipo(const eng::Store& s) {
    return static_cast<Tipo>(GetInt(s, TipoBolas));
}

Textura GetTextura(const eng::Store& s) {
    return static_cast<Textura>(GetInt(s, TexturaBolas));
}

// A stored state outside 0 to 2 reads as Fuera.
Estado GetEstado(const eng::Store& s, int ball) {
    return static_cast<Estado>(GetInt(s, NumerosBombo, ball));
}

// Positions holding 0 are skipped, so the result can be shorter than the count: a count of 3 over
// 12, 0, 45 gives {12, 45}. With a count of 0 the loop, which starts at position 1, never runs.
std::vector<int> DrawOrder(const eng::Store& s) {
    std::vector<int> order;
    // The cap keeps the loop inside the positions OrdenBolas has, even if the range of
    // BolasAnSalido is raised one day.
    const int count = std::min(GetInt(s, BolasAnSalido), OrdenBolas.last);
    for (int i = OrdenBolas.first; i <= count; ++i)
        if (const int n = GetInt(s, OrdenBolas, i); n > 0) order.push_back(n);
    return order;
}

}  // namespace keys
