/*
 * Copies the state of a game into a plain BoardModel and answers what a view needs from it.
 * BoardOf is the one place here that reads the game and the store; Inspeccion, Lit, BoardCount and
 * BoardModelText work from the model alone, so a copy of the model gives the same answers as the
 * first. Lit and BoardCount both ask Inspeccion first, which keeps the lit balls and the count in
 * step before the first draw.
 */
#include "control/BoardModel.h"

#include <algorithm>
#include <cstdlib>

#include "art/BallArt.h"
#include "game/Bola.h"
#include "game/Partida.h"
#include "state/Keys.h"

namespace {

// Writes a JSON string. Bytes from 0x20 up pass unchanged, so UTF-8 text such as "Ñ" survives; the
// test casts to unsigned because a signed char would make those bytes negative and escape them.
void Quoted(std::string& out, const std::string& s) {
    out += '"';
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            static const char* const kHex = "0123456789abcdef";
            out += "\\u00";
            out += kHex[(c >> 4) & 0xf];
            out += kHex[c & 0xf];
        } else {
            out += c;
        }
    }
    out += '"';
}

// Starts at index `from`, which lets the caller leave out the unused entry 0 of estados: {0, 2, 1}
// from 1 gives [2,1].
void Numbers(std::string& out, const std::vector<int>& v, std::size_t from) {
    out += '[';
    for (std::size_t i = from; i < v.size(); ++i) {
        if (i > from) out += ',';
        out += std::to_string(v[i]);
    }
    out += ']';
}

// Adding 0.5 before the cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128. Nothing is clamped,
// so the channel is expected within 0 to 1.
std::string Channel(float c) {
    return std::to_string(static_cast<int>(c * 255.0f + 0.5f));
}

}  // namespace

BoardModel BoardOf(const juego::Partida& p, const eng::Store& s, const std::vector<std::string>* leyendas) {
    BoardModel m;
    m.tipo = static_cast<int>(p.tipo());
    // These two types force the custom texture, whatever texture the game itself holds.
    const bool propio = p.tipo() == keys::Tipo::NumerosPropio || p.tipo() == keys::Tipo::LetrasPropio;
    m.textura = static_cast<int>(propio ? keys::Textura::Propio : p.textura());
    m.oro = keys::GetInt(s, keys::SaveCambiCartas) == 1;
    m.propio = {keys::GetFloat(s, keys::Rojo), keys::GetFloat(s, keys::Verde), keys::GetFloat(s, keys::Azul),
                1};
    const int slots = BoardSlots(m.tipo);
    // One entry more than there are balls, so that ball n sits at index n; slots() takes the extra
    // one off again.
    m.estados.assign(static_cast<std::size_t>(slots) + 1, 0);
    for (int n = 1; n <= slots; ++n) m.estados[static_cast<std::size_t>(n)] = static_cast<int>(p.estado(n));
    // Only a ball drawn in this game, and still on the board, is the last.
    const juego::Bola& ultima = p.ultima();
    // The range is tested before the state is asked for. When a test fails, ultima stays 0 and its
    // texts stay empty.
    if (ultima.numero >= 1 && ultima.numero <= slots && p.estado(ultima.numero) == keys::Estado::Sacada) {
        m.ultima = ultima.numero;
        m.etiqueta = BoardLabel(m.tipo, ultima.numero);
        m.letra = ultima.letra;
        if (ultima.carta && leyendas && ultima.numero < static_cast<int>(leyendas->size()))
            m.leyenda = (*leyendas)[static_cast<std::size_t>(ultima.numero)];
    }
    // The commitment from the first ball, the seed once the game is over.
    m.sello = p.sello();
    if (p.abierta()) m.semilla = juego::Hex(p.semillaJuego());
    m.sacadas = p.sacadas();
    m.quedan = p.quedan();
    const std::vector<int>& orden = p.orden();
    // With 13 balls drawn the first 3 are skipped; with ten or fewer the whole order is taken, as
    // end() - 10 would fall before the start.
    m.diez.assign(orden.size() > 10 ? orden.end() - 10 : orden.begin(), orden.end());
    return m;
}

bool Inspeccion(const BoardModel& m) {
    return m.sacadas == 0 && std::find(m.estados.begin(), m.estados.end(),
                                       static_cast<int>(keys::Estado::Sacada)) == m.estados.end();
}

bool Lit(const BoardModel& m, int n) {
    // Guards the index below. A model with no states has slots() of -1, so no ball of it is lit.
    if (n < 1 || n > m.slots()) return false;
    const auto estado = static_cast<keys::Estado>(m.estados[static_cast<std::size_t>(n)]);
    const bool bombo = Inspeccion(m) || m.bombo;
    return estado == (bombo ? keys::Estado::EnBombo : keys::Estado::Sacada);
}

std::string BoardCount(const BoardModel& m) {
    // Drawn plus left is the size of the set: 12 and 63 make 75, read as "63 / 75" in the drum's
    // view.
    const int enJuego = m.sacadas + m.quedan;
    // With no totals yet, the states are counted directly. Entry 0 is stepped over, except in an
    // empty vector, where that step would pass the end.
    if (enJuego <= 0) {
        // Still pouring: the balls fallen into the drum so far.
        const auto dentro = std::count(m.estados.begin() + (m.estados.empty() ? 0 : 1), m.estados.end(),
                                       static_cast<int>(keys::Estado::EnBombo));
        return dentro > 0 ? "0 / " + std::to_string(dentro) : "";
    }
    if (Inspeccion(m)) return "0 / " + std::to_string(enJuego);
    if (m.bombo) return std::to_string(m.quedan) + " / " + std::to_string(enJuego);
    return "Nº " + std::to_string(m.sacadas);
}

std::string BoardModelText(const BoardModel& m) {
    std::string out;
    auto line = [&](const char* key) {
        out += key;
        out += ": ";
    };
    line("tipo"), out += std::to_string(m.tipo) + "\n";
    line("textura"), out += std::to_string(m.textura) + "\n";
    line("oro"), out += m.oro ? "true\n" : "false\n";
    line("propio"),
        out += "[" + Channel(m.propio.r) + "," + Channel(m.propio.g) + "," + Channel(m.propio.b) + "]\n";
    line("estados"), Numbers(out, m.estados, 1), out += "\n";
    line("ultima"), out += std::to_string(m.ultima) + "\n";
    line("etiqueta"), Quoted(out, m.etiqueta), out += "\n";
    line("letra"), Quoted(out, m.letra), out += "\n";
    line("leyenda"), Quoted(out, m.leyenda), out += "\n";
    line("sacadas"), out += std::to_string(m.sacadas) + "\n";
    line("quedan"), out += std::to_string(m.quedan) + "\n";
    line("diez"), Numbers(out, m.diez, 0), out += "\n";
    // The commas keep key, value and line end in one statement, so the condition covers the whole
    // line. bombo, likewise, is written only when true.
    if (!m.sello.empty()) line("sello"), Quoted(out, m.sello), out += "\n";
    if (!m.semilla.empty()) line("semilla"), Quoted(out, m.semilla), out += "\n";
    if (m.bombo) line("bombo"), out += "true\n";
    return out;
}
