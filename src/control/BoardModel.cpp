#include "control/BoardModel.h"

#include <algorithm>
#include <cstdlib>

#include "art/BallArt.h"
#include "caller/AudioBolas.h"
#include "game/Sello.h"
#include "state/Historial.h"
#include "state/Keys.h"

namespace {

bool Letras(int tipo) {
    return tipo == 1 || tipo == 4;
}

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

void Numbers(std::string& out, const std::vector<int>& v, std::size_t from) {
    out += '[';
    for (std::size_t i = from; i < v.size(); ++i) {
        if (i > from) out += ',';
        out += std::to_string(v[i]);
    }
    out += ']';
}

std::string Channel(float c) {
    return std::to_string(static_cast<int>(c * 255.0f + 0.5f));
}

}  // namespace

int BoardSlots(int tipo) {
    return Letras(tipo) ? pictures::BallArt::kLetters : pictures::BallArt::kNumbers;
}

std::string BoardLabel(int tipo, int n) {
    if (Letras(tipo)) return n >= 1 && n <= pictures::BallArt::kLetters ? pictures::BallArt::Letter(n) : "";
    return n >= 1 ? std::to_string(n) : "";
}

std::string ColumnLetter(int n) {
    std::string l = n >= 1 ? AudioBolas::SacarLetra(n) : "";
    for (char& c : l) c = static_cast<char>(c - 'a' + 'A');
    return l;
}

BoardModel ReadBoard(const eng::Store& s, const std::vector<std::string>* leyendas) {
    BoardModel m;
    m.tipo = keys::GetInt(s, keys::TipoBolas);
    m.textura = m.tipo == 3 || m.tipo == 4 ? 2 : keys::GetInt(s, keys::TexturaBolas);
    m.oro = keys::GetInt(s, keys::SaveCambiCartas) == 1;
    m.propio = {keys::GetFloat(s, keys::Rojo), keys::GetFloat(s, keys::Verde), keys::GetFloat(s, keys::Azul),
                1};
    const int slots = BoardSlots(m.tipo);
    m.estados.assign(static_cast<std::size_t>(slots) + 1, 0);
    for (int n = 1; n <= slots; ++n)
        m.estados[static_cast<std::size_t>(n)] = keys::GetInt(s, keys::NumerosBombo, n);
    // "UltimaPosi" outlives its game: only a ball drawn in this one is the last.
    const int ultima = static_cast<int>(std::strtol(keys::GetText(s, keys::UltimaPosi).c_str(), nullptr, 10));
    if (ultima >= 1 && ultima <= slots && m.estados[static_cast<std::size_t>(ultima)] == 2) {
        m.ultima = ultima;
        m.etiqueta = BoardLabel(m.tipo, ultima);
        if (m.tipo == 0 && keys::GetInt(s, keys::IdiomaLetras) == 1) m.letra = ColumnLetter(ultima);
        if (m.tipo == 2 && leyendas && ultima < static_cast<int>(leyendas->size()))
            m.leyenda = (*leyendas)[static_cast<std::size_t>(ultima)];
    }
    // The note keeps the last game's seal until the next one is poured: shown from the first ball.
    if (keys::GetInt(s, keys::GuardarPartida) == 1) {
        m.sello = historia::Anotado(s, "sealed");
        const std::string semilla = historia::Anotado(s, "seed");
        if (juego::LeerSemilla(semilla)) m.semilla = semilla;
    }
    m.sacadas = keys::GetInt(s, keys::BolasAnSalido);
    m.quedan = keys::GetInt(s, keys::BolasParaterminar);
    const int k = std::min(10, std::max(0, keys::GetInt(s, keys::diezCount)));
    for (int i = 0; i < k; ++i) {
        const int n = keys::GetInt(s, keys::GuardaNumeDiez, i);
        if (n > 0) m.diez.push_back(n);
    }
    return m;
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
    if (!m.sello.empty()) line("sello"), Quoted(out, m.sello), out += "\n";
    if (!m.semilla.empty()) line("semilla"), Quoted(out, m.semilla), out += "\n";
    return out;
}
