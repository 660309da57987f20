#include "state/Historial.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/store/Store.h"
#include "state/Keys.h"

namespace historia {

namespace {

// "HistoriaPartida": the game in the keys is not written yet, is written, or was left by a restart.
constexpr int kSinEscribir = 0;
constexpr int kEscrita = 1;
constexpr int kDejadaPorReinicio = 2;

constexpr int kNumTubos = 10;
constexpr int kLetrasEnTubos = 27;

// The record's fields, in the order the CSV prints them.
constexpr const char* kCampos[] = {"date",  "balls", "choice", "tubes",   "out",   "from",
                                   "to",    "type",  "look",   "seed",    "end",   "drawn",
                                   "order", "build", "sealed", "recalls", "claims"};

std::string Espacios(const std::vector<int>& v) {
    std::string out;
    for (int n : v) out += (out.empty() ? "" : " ") + std::to_string(n);
    return out;
}

std::vector<int> Numeros(const std::string& text) {
    std::vector<int> out;
    const char* p = text.c_str();
    char* end = nullptr;
    for (long n = std::strtol(p, &end, 10); end != p; n = std::strtol(p, &end, 10)) {
        out.push_back(static_cast<int>(n));
        p = end;
    }
    return out;
}

int Entero(const std::string& text) {
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

std::string Ahora() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

bool EsLetras(int tipo) {
    return keys::EsLetras(static_cast<keys::Tipo>(tipo));
}

// What the stored keys say of the set as the drum is filled; what was left out is read when the
// game is written (see Fuera).
std::vector<eng::Field> Juego(const eng::Store& s, int bolas, std::string_view semilla) {
    std::vector<int> tubos;
    int desde = 0, hasta = 0;
    const bool teclado = keys::GetInt(s, keys::TecladoActivo) == 1;
    if (teclado) {
        desde = keys::GetInt(s, keys::DesdeMin);
        hasta = keys::GetInt(s, keys::HastaMax);
    } else {
        for (int t = 0; t < kNumTubos; ++t)
            if (keys::GetInt(s, keys::GuardarTapas, t) == 1) tubos.push_back(t);
    }
    // The place the game will take in the log: games are written one at a time, in order, so it
    // tells this game's record from an earlier one even within the same second of the same run.
    const std::vector<eng::Record> ultima = s.Records(kLog, 1);
    const int64_t id = (ultima.empty() ? 0 : ultima[0].seq) + 1;
    return {{"id", std::to_string(id)},
            {"date", Ahora()},
            {"balls", std::to_string(bolas)},
            {"choice", teclado ? std::string(kTeclado) : ""},
            {"tubes", Espacios(tubos)},
            {"from", std::to_string(desde)},
            {"to", std::to_string(hasta)},
            {"type", std::to_string(keys::GetInt(s, keys::TipoBolas))},
            {"look", std::to_string(keys::GetInt(s, keys::TexturaBolas))},
            {"seed", std::string(semilla)}};
}

std::string* Campo(std::vector<eng::Field>& campos, std::string_view nombre) {
    for (eng::Field& f : campos)
        if (f.name == nombre) return &f.value;
    campos.push_back({std::string(nombre), ""});
    return &campos.back().value;
}

// The balls of the game's tubes that never reached the drum, and so how the set was chosen. Read
// as the game is written: a ball is marked in the drum a moment after the filling counts it.
void Fuera(const eng::Store& s, std::vector<eng::Field>& campos) {
    std::string& eleccion = *Campo(campos, "choice");
    if (eleccion == kTeclado) return;
    const int bolas = Entero(*Campo(campos, "balls"));
    const bool letras = EsLetras(Entero(*Campo(campos, "type")));
    const std::vector<int> tubos = Numeros(*Campo(campos, "tubes"));
    std::vector<int> fuera;
    for (int t : tubos)
        for (int n = 10 * t + 1; n <= 10 * t + 10; ++n)
            if ((!letras || n <= kLetrasEnTubos) && keys::GetEstado(s, n) == keys::Estado::Fuera)
                fuera.push_back(n);
    *Campo(campos, "out") = Espacios(fuera);
    // A preset is its tubes with nothing else taken out (the 75 leaves the top of the eighth tube).
    std::vector<int> presetTubos, presetFuera;
    for (int t = 0; t < (bolas == 75 ? 8 : bolas / 10); ++t) presetTubos.push_back(t);
    if (bolas == 75)
        for (int n = 76; n <= 80; ++n) presetFuera.push_back(n);
    const bool preset =
        (bolas == 75 || bolas == 90 || bolas == 100) && tubos == presetTubos && fuera == presetFuera;
    eleccion = letras ? kLetras : preset ? kPreset : kTubos;
}

// The noted set, kept across a close as "name=value" pairs split by ';' (values hold neither).
std::string Nota(const std::vector<eng::Field>& campos) {
    std::string out;
    for (const eng::Field& f : campos) out += (out.empty() ? "" : ";") + f.name + "=" + f.value;
    return out;
}

std::vector<eng::Field> Leer(const std::string& nota) {
    std::vector<eng::Field> out;
    size_t at = 0;
    while (at < nota.size()) {
        size_t end = nota.find(';', at);
        if (end == std::string::npos) end = nota.size();
        const std::string pair = nota.substr(at, end - at);
        // A field named twice (a note changed behind the game's back) keeps its first value: a
        // record holds each field once.
        if (const size_t eq = pair.find('='); eq != std::string::npos) {
            const std::string nombre = pair.substr(0, eq);
            bool visto = false;
            for (const eng::Field& f : out) visto = visto || f.name == nombre;
            if (!visto) out.push_back({nombre, pair.substr(eq + 1)});
        }
        at = end + 1;
    }
    return out;
}

// Writes the game in the keys with its end, once: its record may be there already, written just
// before a close could mark it so.
void Escribir(eng::Store& s, std::string_view fin) {
    std::vector<eng::Field> campos = Leer(keys::GetText(s, keys::JuegoPartida));
    // A game noted before the history was kept: nothing is known of its set.
    if (campos.empty()) return;
    const std::vector<eng::Record> ultima = s.Records(kLog, 1);
    if (ultima.empty() || std::to_string(ultima[0].seq) != *Campo(campos, "id")) {
        Fuera(s, campos);
        *Campo(campos, "end") = fin;
        *Campo(campos, "drawn") = std::to_string(keys::GetInt(s, keys::BolasAnSalido));
        *Campo(campos, "order") = Espacios(keys::DrawOrder(s));
        s.Append(kLog, campos, kKeep);
    }
    keys::SetInt(s, keys::HistoriaPartida, kEscrita);
}

bool Empezada(const eng::Store& s) {
    return keys::GetInt(s, keys::GuardarPartida) == 1;
}

// Quoted when it holds what would split or end a field, quotes doubled. A cell a spreadsheet would
// run as a formula (it begins with = + - @, a tab or a return) is quoted with an apostrophe before
// it, and a NUL, which ends a line for many readers, is written as U+FFFD.
std::string Celda(const std::string& v, bool siempre = false) {
    const bool formula = !v.empty() && std::string_view("=+-@\t\r").find(v[0]) != std::string_view::npos;
    const bool nul = v.find('\0') != std::string::npos;
    if (!siempre && !formula && !nul && v.find_first_of(",\"\n\r ") == std::string::npos) return v;
    std::string out = formula ? "\"'" : "\"";
    for (char c : v) {
        if (c == '"')
            out += "\"\"";
        else if (c == '\0')
            out += "\xEF\xBF\xBD";
        else
            out += c;
    }
    return out + "\"";
}

}  // namespace

void Comienza(eng::Store& s, int bolas, std::string_view semilla) {
    // Marked unwritten first: a close between the two writes leaves the last game's note, whose
    // record is already there and is not written twice.
    keys::SetInt(s, keys::HistoriaPartida, kSinEscribir);
    keys::SetText(s, keys::JuegoPartida, Nota(Juego(s, bolas, semilla)));
}

void Comienza(eng::Store& s, int bolas, std::uint64_t semilla) {
    Comienza(s, bolas, std::to_string(semilla));
}

void Termina(eng::Store& s) {
    if (Empezada(s) && keys::GetInt(s, keys::HistoriaPartida) != kEscrita) Escribir(s, kTerminada);
}

void Reinicia(eng::Store& s) {
    if (Empezada(s) && keys::GetInt(s, keys::HistoriaPartida) == kSinEscribir)
        keys::SetInt(s, keys::HistoriaPartida, kDejadaPorReinicio);
}

void Recupera(eng::Store& s) {
    if (keys::GetInt(s, keys::HistoriaPartida) == kDejadaPorReinicio)
        keys::SetInt(s, keys::HistoriaPartida, kSinEscribir);
}

void Cierra(eng::Store& s) {
    if (!Empezada(s)) return;
    const int estado = keys::GetInt(s, keys::HistoriaPartida);
    if (estado == kEscrita) return;
    // Every ball drawn is a finished game, however it was left.
    if (keys::GetInt(s, keys::BolasParaterminar) == 0)
        Escribir(s, kTerminada);
    else
        Escribir(s, estado == kDejadaPorReinicio ? kReiniciada : kCerrada);
}

namespace {

template <class Get>
Partida Leida(const Get& get) {
    Partida p;
    p.fecha = get("date");
    p.bolas = Entero(get("balls"));
    p.eleccion = get("choice");
    p.tubos = Numeros(get("tubes"));
    p.fuera = Numeros(get("out"));
    p.desde = Entero(get("from"));
    p.hasta = Entero(get("to"));
    p.tipo = Entero(get("type"));
    p.textura = Entero(get("look"));
    p.semilla = get("seed");
    p.fin = get("end");
    p.sacadas = Entero(get("drawn"));
    p.orden = Numeros(get("order"));
    p.build = get("build");
    p.sello = get("sealed");
    p.vueltas = get("recalls");
    p.cantos = get("claims");
    return p;
}

}  // namespace

void Anotar(eng::Store& s, std::string_view nombre, std::string_view valor) {
    std::vector<eng::Field> campos = Leer(keys::GetText(s, keys::JuegoPartida));
    if (campos.empty()) return;
    *Campo(campos, nombre) = valor;
    keys::SetText(s, keys::JuegoPartida, Nota(campos));
}

std::string Anotado(const eng::Store& s, std::string_view nombre) {
    std::vector<eng::Field> campos = Leer(keys::GetText(s, keys::JuegoPartida));
    for (const eng::Field& f : campos)
        if (f.name == nombre) return f.value;
    return "";
}

void Recuerda(eng::Store& s, std::string_view que, int bola) {
    const std::string antes = Anotado(s, "recalls");
    Anotar(
        s, "recalls",
        antes + (antes.empty() ? "" : ", ") + std::string(que) + " " + std::to_string(bola) + " " + Ahora());
}

namespace {

// One line of text with none of the separators the record's lists use; cut at a whole character.
std::string Linea(std::string_view v, std::size_t maximo, char en) {
    std::string out;
    for (unsigned char c : v)
        out += c < 0x20 || c == 0x7f || c == ';' || c == ',' ? en : static_cast<char>(c);
    if (out.size() > maximo) {
        std::size_t corte = maximo;
        while (corte > 0 && (static_cast<unsigned char>(out[corte]) & 0xc0) == 0x80) --corte;
        out.resize(corte);
    }
    return out;
}

}  // namespace

void Canta(eng::Store& s, const Reclamo& r) {
    std::string serie = Linea(r.serie, 40, '_');
    for (char& c : serie)
        if (c == ' ') c = '_';
    const std::string antes = Anotado(s, "claims");
    Anotar(s, "claims",
           antes + (antes.empty() ? "" : ", ") + std::string(r.veredicto) + " " +
               (serie.empty() ? "-" : serie) + " " + std::to_string(r.bola) + " " + Ahora() + " " +
               Linea(r.nombre, 40, ' '));
}

Partida EnJuego(const eng::Store& s) {
    std::vector<eng::Field> campos = Leer(keys::GetText(s, keys::JuegoPartida));
    if (!campos.empty()) Fuera(s, campos);
    return Leida([&](std::string_view n) { return *Campo(campos, n); });
}

std::vector<Partida> Lista(const eng::Store& s, std::string* error) {
    std::vector<Partida> out;
    for (const eng::Record& r : s.Records(kLog, kKeep, error))
        out.push_back(Leida([&](std::string_view n) { return r.Get(n); }));
    return out;
}

namespace {

std::string Text(const std::string& v) {
    std::string out = "\"";
    for (unsigned char c : v) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", c);
            out += esc;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string List(const std::vector<int>& v) {
    std::string out = "[";
    for (std::size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + std::to_string(v[i]);
    return out + "]";
}

}  // namespace

std::string Json(const Partida& p) {
    const std::pair<const char*, std::string> fields[] = {{"date", Text(p.fecha)},
                                                          {"balls", std::to_string(p.bolas)},
                                                          {"choice", Text(p.eleccion)},
                                                          {"tubes", List(p.tubos)},
                                                          {"out", List(p.fuera)},
                                                          {"from", std::to_string(p.desde)},
                                                          {"to", std::to_string(p.hasta)},
                                                          {"type", std::to_string(p.tipo)},
                                                          {"look", std::to_string(p.textura)},
                                                          {"seed", Text(p.semilla)},
                                                          {"end", Text(p.fin)},
                                                          {"drawn", std::to_string(p.sacadas)},
                                                          {"order", List(p.orden)},
                                                          {"build", Text(p.build)},
                                                          {"sealed", Text(p.sello)},
                                                          {"recalls", Text(p.vueltas)},
                                                          {"claims", Text(p.cantos)}};
    std::string out = "{";
    for (const auto& [name, value] : fields)
        out += std::string(out.size() > 1 ? ",\n " : "") + Text(name) + ": " + value;
    return out + "}\n";
}

std::string Csv(const std::vector<Partida>& partidas) {
    std::string out;
    for (const char* campo : kCampos) out += (out.empty() ? "" : ",") + std::string(campo);
    out += "\n";
    for (const Partida& p : partidas) {
        const std::string celdas[] = {Celda(p.fecha),
                                      std::to_string(p.bolas),
                                      Celda(p.eleccion),
                                      Celda(Espacios(p.tubos), true),
                                      Celda(Espacios(p.fuera), true),
                                      std::to_string(p.desde),
                                      std::to_string(p.hasta),
                                      std::to_string(p.tipo),
                                      std::to_string(p.textura),
                                      Celda(p.semilla),
                                      Celda(p.fin),
                                      std::to_string(p.sacadas),
                                      Celda(Espacios(p.orden), true),
                                      Celda(p.build),
                                      Celda(p.sello),
                                      Celda(p.vueltas),
                                      Celda(p.cantos)};
        std::string linea;
        for (const std::string& c : celdas) linea += (linea.empty() ? "" : ",") + c;
        out += linea + "\n";
    }
    return out;
}

}  // namespace historia
