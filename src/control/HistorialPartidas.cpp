/*
 * Reads the stored games into partidas and draws either the list or the replay of one from four
 * values: pagina, elegida, paso and autoOn. The buttons check and change those values, then call
 * MostrarLista or MostrarPaso, which rebuild their view from them. Opening the panel loads the
 * games, and a game that ends while the list shows loads them again. Elegida must give a game
 * before a replay step or an export can use it. Moving by hand, going back or closing the panel
 * first stops the automatic replay through Auto.
 */
#include "control/HistorialPartidas.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>

#include "control/Tablero.h"
#include "game/Partida.h"
#include "game/Sello.h"
#include "platform/scene/Object.h"
#include "platform/scene/Weak.h"
#include "platform/store/Store.h"
#include "platform/system/OutputFile.h"
#include "platform/system/Page.h"
#include "platform/system/Paths.h"
#include "platform/ui/Graphic.h"
#include "state/Keys.h"
#include "state/Registry.h"
#include "state/Textos.h"

namespace {

// In the game's set but with no picture to show at this step.
constexpr eng::Color kCasillaVacia{0.22f, 0.27f, 0.42f, 1};
constexpr eng::Color kCasillaFuera{0.11f, 0.13f, 0.24f, 1};  // a ball that was not in the game
// The automatic replay button while it runs; kBlanco is its colour at rest.
constexpr eng::Color kVerde{0, 1, 0, 1};
constexpr eng::Color kBlanco{1, 1, 1, 1};

// A record keeps its kind as a plain int, so it is cast to the key's type before asking.
bool Letras(int tipo) {
    return keys::EsLetras(static_cast<keys::Tipo>(tipo));
}

// The stored UTC date in the player's local time, day first.
std::string FechaLocal(const std::string& utc) {
    // Seconds are not read and stay 0. Text without all five numbers comes back unchanged, so a
    // damaged date is still shown.
    std::tm t{};
    if (std::sscanf(utc.c_str(), "%d-%d-%dT%d:%d", &t.tm_year, &t.tm_mon, &t.tm_mday, &t.tm_hour,
                    &t.tm_min) != 5)
        return utc;
    // tm counts years from 1900 and months from 0: 2026-12 becomes 126 and 11.
    t.tm_year -= 1900;
    t.tm_mon -= 1;
    // timegm takes the fields as UTC; mktime would take them as local time and the zone shift
    // would be lost.
    const std::time_t when = timegm(&t);
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%d/%m/%Y %H:%M", &local);
    return text;
}

using textos::Clave;

// An ending that matches none of the three gives "?", so the row is still drawn.
const char* FinDicho(const std::string& fin, int idioma) {
    if (fin == historia::kTerminada) return textos::Texto(Clave::Terminada, idioma);
    if (fin == historia::kReiniciada) return textos::Texto(Clave::Reiniciada, idioma);
    if (fin == historia::kCerrada) return textos::Texto(Clave::CerradaPartida, idioma);
    return "?";
}

// A keyboard game shows its range, such as "1-75". Any other unknown choice gives an empty string,
// which Fila takes as a sign to leave out the brackets.
std::string Eleccion(const historia::Partida& p, int idioma) {
    if (p.eleccion == historia::kTeclado) return std::to_string(p.desde) + "-" + std::to_string(p.hasta);
    if (p.eleccion == historia::kLetras) return textos::Texto(Clave::EleccionLetras, idioma);
    if (p.eleccion == historia::kTubos) return textos::Texto(Clave::EleccionTubos, idioma);
    return "";
}

// Two lines for one button: the date and ending above, then the balls in the game, the choice if
// there is one, and the balls drawn.
std::string Fila(const historia::Partida& p, int idioma) {
    const std::string eleccion = Eleccion(p, idioma);
    return FechaLocal(p.fecha) + "  ·  " + FinDicho(p.fin, idioma) + "\n" +
           textos::Con(Clave::BolasPartida, idioma, {std::to_string(p.bolas)}) +
           (eleccion.empty() ? "" : " (" + eleccion + ")") + "  ·  " +
           textos::Con(Clave::SacadasPartida, idioma, {std::to_string(p.sacadas)});
}

// Whether ball n was in the game's set.
bool EnJuego(const historia::Partida& p, int n) {
    // A keyboard range includes both ends and decides alone; the tubes and the balls left out are
    // not looked at.
    if (p.eleccion == historia::kTeclado) return n >= p.desde && n <= p.hasta;
    if (Letras(p.tipo) && n > 27) return false;
    // Tubes hold ten balls and count from 0: balls 1 to 10 give 0, ball 11 gives 1 and ball 100
    // gives 9. A ball needs its tube in the game and must not be listed in fuera.
    if (std::find(p.tubos.begin(), p.tubos.end(), (n - 1) / 10) == p.tubos.end()) return false;
    return std::find(p.fuera.begin(), p.fuera.end(), n) == p.fuera.end();
}

// The restarts and recoveries as the player reads them, one a line: "reiniciada · 3 · 24/12/2026 17:20".
std::string Recuerdos(const std::string& vueltas, int idioma) {
    // Entries are split at ", " and each is a word, a middle part and a UTC date, parted by
    // spaces. In "x 3 2026-12-24T17:20Z" the first space is at 1 and the last at 3, so the middle
    // part is "3".
    std::string out;
    std::size_t at = 0;
    while (at < vueltas.size()) {
        // With no further separator, find gives npos, the largest value, and min turns it into the
        // end of the text. The step of 2 below then passes the end and stops the loop.
        const std::size_t fin = std::min(vueltas.find(", ", at), vueltas.size());
        const std::string e = vueltas.substr(at, fin - at);
        at = fin + 2;
        const std::size_t a = e.find(' '), b = e.rfind(' ');
        // With fewer than two spaces there is no middle part to cut out, so the entry is skipped.
        if (a == std::string::npos || b == a) continue;
        // Any word other than the one for a restart is shown as a recovery.
        const std::string que = e.substr(0, a);
        const char* dicho = que == historia::kReiniciada ? textos::Texto(Clave::Reiniciada, idioma)
                                                         : textos::Texto(Clave::Recuperada, idioma);
        out += "\n" + std::string(dicho) + "  ·  " + e.substr(a + 1, b - a - 1) + "  ·  " +
               FechaLocal(e.substr(b + 1));
    }
    return out;
}

// A record's file name, from its date: "bombo-game-20261224T171619Z.json".
std::string NombreRegistro(const historia::Partida& p) {
    std::string fecha;
    // The dashes and colons of the date are dropped; a colon is not allowed in file names on some
    // systems.
    for (char c : p.fecha)
        if ((c >= '0' && c <= '9') || c == 'T' || c == 'Z') fecha += c;
    return "bombo-game-" + fecha + ".json";
}

}  // namespace

// The index is checked against the list on each call because closing the panel empties partidas
// but leaves elegida as it was. The pointer goes into partidas, so it must not be kept across a
// reload.
const historia::Partida* HistorialPartidas::Elegida() const {
    return elegida >= 0 && elegida < static_cast<int>(partidas.size())
               ? &partidas[static_cast<size_t>(elegida)]
               : nullptr;
}

HistorialPartidas::~HistorialPartidas() {
    // The handler given in Start captures this, so the subscription is ended here.
    if (partida) partida->Baja(diario_);
}

void HistorialPartidas::Start() {
    // A game that ends or is left while the list is open joins it at once.
    diario_ = partida->Suscribir(
        [this](const juego::Evento& e) {
            // Of the game's events only these two matter here, and one marked as repeated is
            // ignored. During a replay the list is not reloaded: elegida is an index into a list
            // with the newest first, and a new game at the front would make it point to another
            // one.
            const bool escrita = e.que == juego::Suceso::Terminada || e.que == juego::Suceso::Vertida;
            if (!escrita || e.repetido || !panelHistorial->activeSelf() || elegida >= 0) return;
            partidas = historia::Lista(store());
            MostrarLista();
        },
        eng::LifeOf(*this));
}

int HistorialPartidas::Idioma() const {
    return keys::GetInt(store(), keys::IdiomaSelec);
}

int HistorialPartidas::Paginas() const {
    // Division rounded up: 6 games give 11 / 6 = 1 page and 7 give 12 / 6 = 2. An empty list still
    // counts as one page.
    return std::max(1, (static_cast<int>(partidas.size()) + kFilas - 1) / kFilas);
}

// Opens or closes the panel. The automatic replay stops first in both cases, so it does not go on
// behind a closed panel. Each opening reads the store again and starts at the first page of the
// list.
void HistorialPartidas::BtnHistorial() {
    Auto(false);
    if (panelHistorial->activeSelf()) {
        panelHistorial->SetActive(false);
        partidas.clear();
        return;
    }
    partidas = historia::Lista(store());
    pagina = 0;
    elegida = -1;
    panelHistorial->SetActive(true);
    MostrarLista();
}

void HistorialPartidas::MostrarLista() {
    vistaLista->SetActive(true);
    vistaRepeticion->SetActive(false);
    for (int i = 0; i < kFilas; ++i) {
        // Row 2 of page 1 is game 1 * 6 + 2 = 8, both counted from 0. Rows past the last game are
        // hidden, and their old text is left in them.
        const size_t n = static_cast<size_t>(pagina * kFilas + i);
        filas[i]->SetActive(n < partidas.size());
        if (n < partidas.size()) texFilas[i]->text = Fila(partidas[n], Idioma());
    }
    texPagina->text = partidas.empty() ? textos::Texto(Clave::NingunaPartida, Idioma())
                                       : std::to_string(pagina + 1) + " / " + std::to_string(Paginas());
}

void HistorialPartidas::BtnPaginaAnterior() {
    if (pagina == 0) return;
    --pagina;
    MostrarLista();
}

void HistorialPartidas::BtnPaginaSiguiente() {
    // pagina counts from 0, so with two pages the last is 1, and 1 + 1 >= 2 stops here.
    if (pagina + 1 >= Paginas()) return;
    ++pagina;
    MostrarLista();
}

// Takes the row on the page, not the game's index. A row outside the page or without a game is
// ignored. The replay starts at step 0, before the first ball, and elegida must be set before
// MostrarPaso reads it.
void HistorialPartidas::BtnElegir(int fila) {
    const int n = pagina * kFilas + fila;
    if (fila < 0 || fila >= kFilas || n >= static_cast<int>(partidas.size())) return;
    elegida = n;
    paso = 0;
    // Cleared before MostrarSello, which writes it out, so one game's export is not shown under
    // another.
    exportado.clear();
    vistaLista->SetActive(false);
    vistaRepeticion->SetActive(true);
    MostrarPaso();
    MostrarSello(partidas[static_cast<std::size_t>(n)]);
}

// Builds the text from the parts the record has, and a record without a seal simply lacks that
// line. The seed is cut at 16 only after LeerSemilla accepts it, since substr throws when the
// start lies past the end.
void HistorialPartidas::MostrarSello(const historia::Partida& p) {
    std::string texto;
    if (!p.sello.empty()) texto = "SHA-256  " + juego::Huella(p.sello);
    // The seed once the game opened it: a game left before its end keeps it sealed.
    if (juego::LeerSemilla(p.semilla))
        texto += (texto.empty() ? "" : "\n") + juego::Huella(p.semilla) + "  " +
                 juego::Huella(p.semilla.substr(16));
    // Each entry begins with its own line break, so the list joins on directly.
    texto += Recuerdos(p.vueltas, Idioma());
    texSello->text = texto;
    if (texExportado) texExportado->text = exportado;
}

// In a browser the record is handed over as a download and exportado gets a sentence about it;
// elsewhere it is written to a file and exportado gets the path. The panel shows that or the
// error.
void HistorialPartidas::BtnExportar() {
    const historia::Partida* p = Elegida();
    if (!p) return;
    const std::string nombre = NombreRegistro(*p), json = historia::Json(*p);
    std::string error;
    if (eng::page::InBrowser()) {
        if (eng::page::Download(nombre, "application/json", json))
            exportado = textos::Con(Clave::TusDescargas, Idioma(), {nombre});
        else
            error = textos::Con(Clave::DescargaRechazada, Idioma(), {nombre});
    } else {
        // Beside the store, where whoever keeps the store looks; a store in memory has no folder.
        const std::string& almacen = store().path();
        // "/data/bombo.db" gives the folder "/data", and a bare "bombo.db" gives ".".
        const std::size_t barra = almacen.rfind('/');
        const std::string carpeta = almacen.empty() || almacen == ":memory:" ? eng::Paths::DocumentsDir()
                                    : barra == std::string::npos             ? "."
                                                                             : almacen.substr(0, barra);
        const std::string ruta = carpeta + "/" + nombre;
        if (eng::WriteOutputFile(ruta, json, &error)) exportado = ruta;
    }
    if (!error.empty()) {
        std::fprintf(stderr, "bombo: %s\n", error.c_str());
        // After a failure no earlier export stays named; the error goes only to the panel and to
        // stderr.
        exportado.clear();
    }
    if (texExportado) texExportado->text = error.empty() ? exportado : error;
}

void HistorialPartidas::MostrarPaso() {
    const historia::Partida* p = Elegida();
    if (!p) return;
    // Without the board there are no pictures, and the squares show only their plain colours.
    const Tablero::Fotos* fotos = nullptr;
    if (scrTablero) {
        const bool madera = static_cast<keys::Textura>(p->textura) == keys::Textura::Madera;
        // Cards are asked for first, as they have one set of pictures whatever the texture;
        // letters and numbers each have one in wood and one in colour.
        if (static_cast<keys::Tipo>(p->tipo) == keys::Tipo::Cartas)
            fotos = &scrTablero->imgCartas;
        else if (Letras(p->tipo))
            fotos = madera ? &scrTablero->imgBolasMaderaABC : &scrTablero->imgBolasColorABC;
        else
            fotos = madera ? &scrTablero->imgBolasMadera : &scrTablero->imgBolasColor;
    }
    // One place more than the slots, so a ball's number is its index. It is rebuilt from the first
    // paso balls each time, so stepping back needs no undoing: with the order 7, 42 and paso 1,
    // only 7 is marked.
    std::array<bool, kCasillas + 1> sacada{};
    for (int i = 0; i < paso; ++i)
        if (const int b = p->orden[static_cast<size_t>(i)]; b >= 1 && b <= kCasillas) sacada[b] = true;
    for (int n = 1; n <= kCasillas; ++n) {
        eng::Image* c = casillas[n - 1];
        // A drawn ball whose number has no picture in the set falls back to the plain colour.
        const bool foto = sacada[n] && fotos && n < static_cast<int>(fotos->size());
        c->sprite = foto ? (*fotos)[static_cast<size_t>(n)] : nullptr;
        c->color = foto ? kBlanco : EnJuego(*p, n) ? kCasillaVacia : kCasillaFuera;
    }
    const int total = static_cast<int>(p->orden.size());
    std::string texto = FechaLocal(p->fecha) + "\n" +
                        textos::Con(Clave::BolaDe, Idioma(), {std::to_string(paso), std::to_string(total)});
    // Letters show no number, and at step 0 there is no last ball to name.
    if (paso > 0 && !Letras(p->tipo))
        texto += ":  " + std::to_string(p->orden[static_cast<size_t>(paso - 1)]);
    texRepeticion->text = texto;
}

void HistorialPartidas::BtnPasoAnterior() {
    Auto(false);
    if (paso == 0) return;
    --paso;
    MostrarPaso();
}

void HistorialPartidas::BtnPasoSiguiente() {
    Auto(false);
    const historia::Partida* p = Elegida();
    // paso may equal the size of the draw, which means that all its balls are on show.
    if (!p || paso >= static_cast<int>(p->orden.size())) return;
    ++paso;
    MostrarPaso();
}

void HistorialPartidas::BtnAutoRepeticion() {
    const historia::Partida* p = Elegida();
    if (!p) return;
    if (autoOn) {
        Auto(false);
        return;
    }
    // From the start again once the whole draw has been shown.
    if (paso >= static_cast<int>(p->orden.size())) {
        paso = 0;
        MostrarPaso();
    }
    Auto(true);
    // Started after Auto(true), because the loop runs only while autoOn is set.
    StartRoutine(RetardoRepeticion());
}

// Waits before each ball, so the step on show when it starts also gets its full time.
eng::Routine HistorialPartidas::RetardoRepeticion() {
    while (autoOn) {
        co_await eng::Wait(kPasoAuto);
        const historia::Partida* p = Elegida();
        // The mode or the chosen game may have gone during the wait, so both are looked at again.
        if (!autoOn || !p) co_return;
        ++paso;
        MostrarPaso();
        if (paso >= static_cast<int>(p->orden.size())) Auto(false);
    }
}

// The one place that changes autoOn, so the flag, the routine and the button's colour stay
// together. Stopping when it is already off only sets the colour again.
void HistorialPartidas::Auto(bool on) {
    if (autoOn && !on) StopAllRoutines();
    autoOn = on;
    if (imgAuto) imgAuto->color = on ? kVerde : kBlanco;
}

void HistorialPartidas::BtnVolver() {
    Auto(false);
    // Also lets the handler from Start refresh the list again when a game ends.
    elegida = -1;
    MostrarLista();
}

void HistorialPartidas::Register(reg::Registry& r) {
    // Joins one value of each loaded game with spaces. It is local to Register, so the readers
    // below capture it by copy.
    auto unidos = [](const HistorialPartidas& h, auto campo) {
        std::string out;
        for (const historia::Partida& p : h.partidas) out += (out.empty() ? "" : " ") + campo(p);
        return out;
    };
    r.Class<HistorialPartidas>("HistorialPartidas")
        .Modelo("partida", &HistorialPartidas::partida)
        .Ref("scrTablero", &HistorialPartidas::scrTablero)
        .Ref("panelHistorial", &HistorialPartidas::panelHistorial)
        .Ref("vistaLista", &HistorialPartidas::vistaLista)
        .Ref("vistaRepeticion", &HistorialPartidas::vistaRepeticion)
        .Ref("filas", &HistorialPartidas::filas)
        .Ref("texFilas", &HistorialPartidas::texFilas)
        .Ref("texPagina", &HistorialPartidas::texPagina)
        .Ref("casillas", &HistorialPartidas::casillas)
        .Ref("texRepeticion", &HistorialPartidas::texRepeticion)
        .OptionalRef("imgAuto", &HistorialPartidas::imgAuto, "a history panel without its automatic replay")
        .Op("BtnHistorial", &HistorialPartidas::BtnHistorial)
        .Op("BtnPaginaAnterior", &HistorialPartidas::BtnPaginaAnterior)
        .Op("BtnPaginaSiguiente", &HistorialPartidas::BtnPaginaSiguiente)
        .Op("BtnElegir", &HistorialPartidas::BtnElegir)
        .Op("BtnPasoAnterior", &HistorialPartidas::BtnPasoAnterior)
        .Op("BtnPasoSiguiente", &HistorialPartidas::BtnPasoSiguiente)
        .Op("BtnAutoRepeticion", &HistorialPartidas::BtnAutoRepeticion)
        .Op("BtnVolver", &HistorialPartidas::BtnVolver)
        .Op("BtnExportar", &HistorialPartidas::BtnExportar)
        .Ref("texSello", &HistorialPartidas::texSello)
        .OptionalRef("texExportado", &HistorialPartidas::texExportado,
                     "a history panel that exports no record")
        .Field("exportado", &HistorialPartidas::exportado)
        .Field("sello", [](const HistorialPartidas& h) -> reg::Value { return h.texSello->text; })
        .Field("pagina", &HistorialPartidas::pagina)
        .Field("elegida", &HistorialPartidas::elegida)
        .Field("paso", &HistorialPartidas::paso)
        .Field("autoOn", &HistorialPartidas::autoOn)
        .Field("partidas",
               [](const HistorialPartidas& h) -> reg::Value { return static_cast<int>(h.partidas.size()); })
        .Field("abierto",
               [](const HistorialPartidas& h) -> reg::Value { return h.panelHistorial->activeSelf(); })
        // The loaded games' ends, sets and drawn counts, newest first, split by spaces.
        .Field("fines",
               [unidos](const HistorialPartidas& h) -> reg::Value {
                   return unidos(h, [](const historia::Partida& p) { return p.fin; });
               })
        .Field("bolas",
               [unidos](const HistorialPartidas& h) -> reg::Value {
                   return unidos(h, [](const historia::Partida& p) { return std::to_string(p.bolas); });
               })
        .Field("sacadas",
               [unidos](const HistorialPartidas& h) -> reg::Value {
                   return unidos(h, [](const historia::Partida& p) { return std::to_string(p.sacadas); });
               })
        // The ball the replay shows last, 0 before its first.
        .Field("bolaPaso", [](const HistorialPartidas& h) -> reg::Value {
            const historia::Partida* p = h.Elegida();
            // Step 1 reads orden[0]. With no game chosen the answer is 0 too.
            return p && h.paso > 0 ? p->orden[static_cast<size_t>(h.paso - 1)] : 0;
        });
}
