/*
 * Drives a panel that holds one bingo card against the balls drawn so far, and that also prints
 * cards and judges players' claims. Typed digits gather in `entrada`, and Intro sends them to the
 * handler for `modo`; once they resolve to a card, Comprobar compares it with orden_, paints the
 * grid and writes the outcome. orden_ is loaded from the store in Start and from then on follows
 * the game's journal. The set in play, its seed and ball count, lives in the store and is read
 * afresh at each use, so code that changes it must then call Olvidar and MostrarSet. Juzgar enters
 * from the game's side and ends in the same Comprobar.
 */
#include "cards/CompruebaCarton.h"

#include <algorithm>
#include <cassert>
#include <sstream>

#include "cards/CardPdf.h"
#include "cards/Patterns.h"
#include "game/Partida.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Weak.h"
#include "platform/system/DeviceLanguage.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Graphic.h"
#include "state/Keys.h"
#include "state/Registry.h"
#include "state/Textos.h"

using textos::Clave;

namespace {

// The first four colour the cells in Pintar; kAviso and kBingo colour the message line.
constexpr eng::Color kSinMarcar{0.16f, 0.2f, 0.36f, 1};
constexpr eng::Color kMarcada{0.1f, 0.62f, 0.22f, 1};
constexpr eng::Color kLibre{0.55f, 0.45f, 0.1f, 1};
constexpr eng::Color kVacia{0.05f, 0.06f, 0.11f, 1};
constexpr eng::Color kAviso{1, 0.35f, 0.3f, 1};
constexpr eng::Color kBingo{1, 0.85f, 0.2f, 1};

// How many digits each mode takes: a serial of up to four digits and its check digit, a ball, a seed.
constexpr std::size_t kDigitos[] = {5, 2, 20};
// Indexed by `modo`, as kDigitos is, so both arrays must keep the order of the Modo enum, and
// BtnModo's modulus must match their length.
constexpr textos::Clave kModos[] = {textos::Clave::ModoSerie, textos::Clave::ModoNumeros,
                                    textos::Clave::ModoSemilla};

std::string N(int n) {
    return std::to_string(n);
}

}  // namespace

// The journal's callback holds `this`, so the subscription is dropped along with the panel.
// `partida` is still null on a panel that was never wired to a game.
CompruebaCarton::~CompruebaCarton() {
    if (partida) partida->Baja(diario_);
}

void CompruebaCarton::Start() {
    // A card is checked against the draw as the journal tells it, a recovered game's too; until a
    // game is told, the stored one.
    orden_ = keys::DrawOrder(store());
    diario_ = partida->Suscribir(
        [this](const juego::Evento& e) {
            // Vertida empties the order, the one loaded from the store included, so the balls told
            // after it count from the first again.
            if (e.que == juego::Suceso::Vertida) orden_.clear();
            // Order matters here: a ball's place in this list is the draw number that wins and
            // claims are measured by.
            if (e.que == juego::Suceso::Sacada) orden_.push_back(e.bola.numero);
        },
        eng::LifeOf(*this));
    // First run: a set of its own, so the print button and the serials work from the start.
    if (keys::GetText(store(), keys::CartonesSemilla).empty())
        keys::SetText(store(), keys::CartonesSemilla, std::to_string(engine().random().Range(1, 1000000)));
    // Zero stands for a ball count not yet stored. The defaults must be written before Olvidar and
    // MostrarSet, which read them back.
    if (keys::GetInt(store(), keys::CartonesBolas) == 0) keys::SetInt(store(), keys::CartonesBolas, 75);
    modo = kSerie;
    Olvidar();
    MostrarSet();
    Empezar();
}

int CompruebaCarton::Idioma() const {
    return textos::FilaElegida(store(), eng::DeviceLanguage::Of(engine()));
}

std::string CompruebaCarton::Texto(Clave clave, std::initializer_list<std::string_view> valores) const {
    return textos::Con(clave, Idioma(), valores);
}

std::optional<std::uint64_t> CompruebaCarton::Semilla() const {
    return cards::ParseSeed(keys::GetText(store(), keys::CartonesSemilla));
}

// A stored count with no layout falls back to 75 balls, which relies on LayoutFor(75) having a
// value.
cards::Layout CompruebaCarton::Disposicion() const {
    return cards::LayoutFor(keys::GetInt(store(), keys::CartonesBolas)).value_or(*cards::LayoutFor(75));
}

// Closing only flips the animator's parameter. Opening brings the panel up to date: a different
// game starts it afresh, the same game checks the shown card again.
void CompruebaCarton::BtnComprobar() {
    const bool abrir = !panelCarton->GetBool("comprobar");
    panelCarton->SetBool("comprobar", abrir);
    if (!abrir) return;
    // The language may have changed since the panel was last open.
    texModo->text = textos::Texto(kModos[modo], Idioma());
    // partida_ holds nothing until a game is noted, and nothing differs even from an empty note,
    // so the first opening takes this branch. The local `partida` hides the member of the same
    // name.
    if (const std::string partida = keys::GetText(store(), keys::JuegoPartida); partida != partida_) {
        NuevaPartida(partida);
        return;
    }
    // The draw may have gone on since the card was last shown.
    if (carton_) Comprobar(*carton_);
}

void CompruebaCarton::NuevaPartida(const std::string& partida) {
    partida_ = partida;
    // The layout of the set in play: cards of 90 once a ball past 75 is in the game.
    int mayor = 0;
    // Runs to the end without stopping, so `mayor` is the highest ball in the game. At 90 the
    // cards become 90-ball ones, at 75 or less 75-ball ones, and with no ball stored the chosen
    // count is left alone.
    for (int n = 1; n <= keys::NumerosBombo.last; ++n)
        if (keys::GetInt(store(), keys::NumerosBombo, n) != 0) mayor = n;
    const int bolas = mayor > 75 ? 90 : 75;
    if (mayor > 0 && keys::GetInt(store(), keys::CartonesBolas) != bolas)
        keys::SetInt(store(), keys::CartonesBolas, bolas);
    modo = kSerie;
    numeros.clear();
    rutaPdf.clear();
    // Needs the ball count stored above, because it paints the empty grid of the current layout.
    Olvidar();
    MostrarSet();
    Empezar();
}

void CompruebaCarton::Teclado(std::string digito) {
    // A script may hand in anything: only one digit is a key.
    const bool digit = digito.size() == 1 && digito[0] >= '0' && digito[0] <= '9';
    // Digits past the mode's limit are dropped without a message. The limit of two for a ball also
    // keeps std::stoi in EntrarNumero well within range.
    if (digit && entrada.size() < kDigitos[modo]) entrada += digito;
    MostrarEntrada();
}

// Takes back the last digit typed or, with none left in number mode, the last number entered, so
// even the final number of a complete card can be changed.
void CompruebaCarton::Atras() {
    if (!entrada.empty()) {
        entrada.pop_back();
    } else if (modo == kNumeros && !numeros.empty()) {
        numeros.pop_back();
        MostrarParcial();
        // The list is already one shorter, so adding 1 names the place just freed: with three
        // numbers entered and one removed, it says 3.
        Decir(Texto(Clave::NumeroQuitado, {N(static_cast<int>(numeros.size()) + 1)}));
    }
    MostrarEntrada();
}

void CompruebaCarton::Intro() {
    switch (modo) {
        case kSerie:
            ComprobarSerie(entrada);
            break;
        case kNumeros:
            EntrarNumero();
            break;
        default:
            EntrarSemilla();
    }
    // Shown again because the handlers treat `entrada` differently: a refused serial or seed stays
    // to be corrected, while a ball's digits are gone whether it was accepted or not.
    MostrarEntrada();
}

void CompruebaCarton::BtnModo() {
    modo = (modo + 1) % 3;
    Empezar();
}

// Only number mode wipes the card shown; changing to serials or seeds leaves it on the grid.
void CompruebaCarton::Empezar() {
    texModo->text = textos::Texto(kModos[modo], Idioma());
    entrada.clear();
    const cards::Layout l = Disposicion();
    if (modo == kSerie) {
        Decir(Texto(Clave::PideSerie));
    } else if (modo == kNumeros) {
        numeros.clear();
        Olvidar();
        Decir(Texto(l.balls == 75 ? Clave::PideNumeros75 : Clave::PideNumeros90, {N(l.numbers)}));
    } else {
        Decir(Texto(Clave::PideSemilla));
    }
    MostrarEntrada();
}

void CompruebaCarton::BtnBolas() {
    // Stored first, since the calls below read the layout back from the store. Numbers typed for
    // the other layout would not fit this one, so they are dropped.
    keys::SetInt(store(), keys::CartonesBolas, Disposicion().balls == 75 ? 90 : 75);
    numeros.clear();
    Olvidar();
    MostrarSet();
    Decir(Texto(Clave::CartonesDe, {N(Disposicion().balls)}));
}

// Prints from the same stored seed and layout that ComprobarSerie looks serials up in, so the
// printed cards can be checked here. The 24 cards fill four pages with 75 balls and five with 90.
// No commitment is set, so the pages carry no seal line.
void CompruebaCarton::BtnImprimir() {
    const std::optional<std::uint64_t> semilla = Semilla();
    if (!semilla) {
        Rechazar(Texto(Clave::SinSerieQueImprimir));
        return;
    }
    const cards::PrintDef d{.seed = *semilla, .layout = Disposicion(), .count = kCartonesPdf};
    std::string error, where;
    const std::string pdf = cards::SetPdf(d, &error);
    // The seed and ball count in the name keep different sets apart: seed 4821 with 75 balls gives
    // bingo-cards-4821-75.pdf.
    const std::string name =
        "bingo-cards-" + std::to_string(d.seed) + "-" + std::to_string(d.layout.balls) + ".pdf";
    if (pdf.empty() || !cards::HandOver(name, pdf, &where, &error, Idioma())) {
        Rechazar(error);
        return;
    }
    rutaPdf = where;
    MostrarSet(Texto(Clave::PdfDe, {N(kCartonesPdf), where}));
    Decir(Texto(Clave::Impresos, {where}));
}

// On refusal nothing changes but the message. On success the hand-typed numbers are dropped as
// well, so that Atras does not go on editing a card no longer shown.
void CompruebaCarton::ComprobarSerie(std::string texto) {
    const std::optional<std::uint64_t> semilla = Semilla();
    if (!semilla) {
        Rechazar(Texto(Clave::SinSerie));
        return;
    }
    std::string why;
    const std::optional<cards::Card> c = cards::CardOfSerial(*semilla, Disposicion(), texto, &why, Idioma());
    if (!c) {
        Rechazar(why);
        return;
    }
    entrada.clear();
    numeros.clear();
    Comprobar(*c);
}

void CompruebaCarton::ComprobarNumeros(std::string texto) {
    std::istringstream in(texto);
    std::vector<int> typed;
    for (std::string word; in >> word;) {
        const std::optional<std::uint64_t> n = cards::ParseSeed(word);
        // The bound comes before the cast to int, so a huge value is refused and not narrowed. It
        // is only a coarse limit; CardOfNumbers judges the numbers against the layout.
        if (!n || *n > 100) {
            Rechazar(Texto(Clave::NoEsNumeroDeBola, {word.substr(0, 20)}));
            return;
        }
        typed.push_back(static_cast<int>(*n));
    }
    std::string why;
    const std::optional<cards::Card> c = cards::CardOfNumbers(Disposicion(), typed, &why, Idioma());
    if (!c) {
        Rechazar(why);
        return;
    }
    // Stored only once the whole card is accepted, so a refused list leaves the numbers entered
    // earlier in place.
    numeros = typed;
    Comprobar(*c);
}

// Fills in the verdict and hands the claim back. A claim is valid when its card has a complete
// pattern among the first `llamadas` balls; being late changes the wording and `aTiempo`, not
// `valido`. `completa`, `patron` and `aTiempo` are written only for a valid claim.
juego::Canto CompruebaCarton::Juzgar(juego::Canto c, int llamadas) {
    // A count below zero or beyond the balls known here is brought into range, so the copy below
    // stays inside orden_.
    const std::size_t hasta =
        static_cast<std::size_t>(std::clamp(llamadas, 0, static_cast<int>(orden_.size())));
    const std::vector<int> orden(orden_.begin(), orden_.begin() + static_cast<std::ptrdiff_t>(hasta));
    const std::optional<std::uint64_t> semilla = Semilla();
    std::string why;
    const std::optional<cards::Card> carton =
        semilla ? cards::CardOfSerial(*semilla, Disposicion(), c.serie, &why, Idioma()) : std::nullopt;
    const std::vector<cards::Win> wins = carton ? cards::Wins(*carton, orden) : std::vector<cards::Win>{};
    // Held to the same balls as the judging, which the index into `orden` further down depends on.
    c.vista = std::clamp(c.vista, 0, static_cast<int>(orden.size()));
    c.valido = !wins.empty();
    if (!carton) {
        c.veredicto = Texto(Clave::CantoSinCarton, {c.serie});
    } else if (!c.valido) {
        c.veredicto = Texto(Clave::CantoSinJugada, {c.serie});
    } else {
        // In time while the player had seen no ball after the one that completed the pattern; late,
        // the ball that came next names when the chance went.
        const cards::Win& w = wins[0];
        c.completa = w.draw;
        c.patron = cards::PatternName(w, Idioma());
        // Draws count from 1 but `orden` from 0, so orden[w.draw] is the ball after the winning
        // one. For a pattern completed on draw 12, a player who had seen 12 balls is in time; one
        // who had seen 13 is late, and orden[12], the 13th ball, is named. A late claim has seen
        // more than w.draw balls, so that index exists.
        c.aTiempo = c.vista <= w.draw;
        c.veredicto = Jugada(w) + " · " +
                      (c.aTiempo ? Texto(Clave::CantoATiempo)
                                 : Texto(Clave::CantoTarde, {N(orden[static_cast<std::size_t>(w.draw)])}));
    }
    if (carton) {
        // Shown on the panel as it opens next: the game's own set, not one the panel last opened on.
        if (const std::string partida = keys::GetText(store(), keys::JuegoPartida); partida != partida_)
            NuevaPartida(partida);
        // Comes after NuevaPartida, which would wipe the card off the grid. The panel marks the
        // whole draw, which may have gone past the balls the claim was judged on.
        Comprobar(*carton);
    }
    // The newest two, so a claim is still read after the next one comes.
    const std::string linea = c.nombre + " · " + Texto(Clave::CartonSerie, {c.serie}) + " · " + c.veredicto;
    // Keeps just the first line of the old text: claim C added to B over A leaves C over B. With a
    // single old line no break is found and it is kept whole.
    reclamos = linea + (reclamos.empty() ? "" : "\n" + reclamos.substr(0, reclamos.find('\n')));
    texReclamos->text = reclamos;
    return c;
}

void CompruebaCarton::EntrarNumero() {
    if (entrada.empty()) {
        Rechazar(Texto(Clave::PideNumero));
        return;
    }
    const cards::Layout l = Disposicion();
    // Works on a copy, so a refused number leaves the accepted ones as they were. PartFault checks
    // after each ball, which catches a mistake before the whole card is typed.
    std::vector<int> mas = numeros;
    mas.push_back(std::stoi(entrada));
    entrada.clear();
    if (const std::string f = cards::PartFault(l, mas, Idioma()); !f.empty()) {
        Rechazar(f);
        return;
    }
    if (mas.size() < static_cast<std::size_t>(l.numbers)) {
        numeros = mas;
        MostrarParcial();
        Decir(Texto(Clave::NumeroDe, {N(mas.back()), N(static_cast<int>(mas.size())), N(l.numbers)}));
        return;
    }
    std::string why;
    // Reached with the card's last number. If the whole is refused, `numeros` stays one short, so
    // another last number can be tried.
    const std::optional<cards::Card> c = cards::CardOfNumbers(l, mas, &why, Idioma());
    if (!c) {
        Rechazar(why);
        return;
    }
    numeros = mas;
    Comprobar(*c);
}

void CompruebaCarton::EntrarSemilla() {
    const std::optional<std::uint64_t> semilla = cards::ParseSeed(entrada);
    if (!semilla) {
        Rechazar(Texto(Clave::SemillaEntera));
        return;
    }
    // Written from the parsed number and not from the digits as typed, so the store holds one
    // plain form of each seed.
    keys::SetText(store(), keys::CartonesSemilla, std::to_string(*semilla));
    entrada.clear();
    Olvidar();
    MostrarSet();
    modo = kSerie;  // on to the serials
    Empezar();
    // Must follow Empezar, whose own prompt would otherwise replace this message.
    Decir(Texto(Clave::SerieEnJuego, {std::to_string(*semilla)}));
}

// Every accepted card ends here, and calling it again with the same card simply brings marks and
// texts up to the current draw.
void CompruebaCarton::Comprobar(const cards::Card& c) {
    const std::vector<int>& orden = orden_;
    const std::vector<cards::Win> wins = cards::Wins(c, orden);
    // BtnComprobar passes *carton_ itself, so `c` may be this very object. Resetting carton_
    // earlier in this method would leave `c` referring to a destroyed card.
    carton_ = c;
    serie = c.serial;
    bingo = !wins.empty();
    ganaEn = bingo ? wins[0].draw : 0;
    marcadas = 0;
    // Blanks and the free square are zeros and do not count; DrawOf gives a positive draw number
    // for a ball that is out.
    for (int n : c.cells) marcadas += n > 0 && cards::DrawOf(orden, n) > 0;
    Pintar(c, orden);

    jugadas.clear();
    std::string lista;
    for (const cards::Win& w : wins) {
        // `jugadas` joins the patterns' own names for the registered field, while `lista` words
        // them for the player in the chosen language.
        jugadas += (jugadas.empty() ? "" : ", ") + w.pattern;
        lista += (lista.empty() ? "" : " · ") + Jugada(w);
    }
    texJugadas->text = lista;
    const std::string nombre =
        serie.empty() ? Texto(Clave::CartonTecleado) : Texto(Clave::CartonSerie, {serie});
    const int salidas = static_cast<int>(orden.size());
    if (!bingo) {
        Decir(Texto(Clave::SinJugada, {nombre, N(marcadas), N(c.layout.numbers), N(salidas)}));
        return;
    }
    std::string dicho = Texto(Clave::Bingo, {nombre, Jugada(wins[0])});
    // Tells how many balls came out after the winning one: a pattern completed on draw 40 with 43
    // balls out gives 3.
    if (ganaEn < salidas) dicho += "\n" + Texto(Clave::NoCantada, {N(salidas - ganaEn)});
    Decir(dicho);
    // Set after Decir, which turns the text white.
    texMensaje->color = kBingo;
}

std::string CompruebaCarton::Jugada(const cards::Win& w) const {
    const int idioma = Idioma();
    return textos::Con(Clave::JugadaCon, idioma,
                       {cards::PatternName(w, idioma), N(w.ball), textos::Ordinal(w.draw, idioma)});
}

void CompruebaCarton::MostrarParcial() {
    // With no card kept, reopening the panel does not bring back one checked before these numbers
    // were typed.
    carton_.reset();
    serie.clear();
    Pintar(cards::CardSoFar(Disposicion(), numeros), {});
}

// Shows the grid that fits the card's layout and hides the other. The cell lists must be wired row
// by row with one object for each cell, as they are matched to the card by index alone.
void CompruebaCarton::Pintar(const cards::Card& c, const std::vector<int>& orden) {
    const bool de75 = c.layout.balls == 75;
    rejilla75->SetActive(de75);
    rejilla90->SetActive(!de75);
    const std::vector<eng::Object*>& celdas = de75 ? celdas75 : celdas90;
    assert(celdas.size() == c.cells.size());
    for (std::size_t i = 0; i < celdas.size(); ++i) {
        const int n = c.cells[i];
        // Index 12 is the middle of a five by five grid: row 2, column 2, counting from 0.
        const bool centro = de75 && i == 12;
        eng::Text* t = celdas[i]->Child("texto")->Get<eng::Text>();
        t->text = n > 0 ? std::to_string(n) : centro ? textos::Texto(Clave::Libre, Idioma()) : "";
        t->fontSize = centro ? 30 : 56;
        // The centre is tested first because it also holds 0 and would otherwise be painted as an
        // empty cell.
        celdas[i]->Get<eng::Image>()->color = centro                        ? kLibre
                                              : n == 0                      ? kVacia
                                              : cards::DrawOf(orden, n) > 0 ? kMarcada
                                                                            : kSinMarcar;
    }
}

// Clears what is known of the card shown and paints an empty grid. The digits, typed numbers and
// message stay, so callers that want those gone clear them themselves.
void CompruebaCarton::Olvidar() {
    carton_.reset();
    serie.clear();
    bingo = false;
    ganaEn = 0;
    marcadas = 0;
    jugadas.clear();
    texJugadas->text.clear();
    Pintar(cards::CardSoFar(Disposicion(), {}), {});
}

// Leaves the card and its results in place. The sound needs both the optional source and an audio
// service in the engine; its volume is read at each refusal, so a changed setting applies at once.
void CompruebaCarton::Rechazar(const std::string& why) {
    texMensaje->text = why;
    texMensaje->color = kAviso;
    if (audError && engine().Service<eng::Audio>()) {
        audError->SetVolume(keys::GetFloat(store(), keys::saveAudioFx));
        audError->Play();
    }
}

void CompruebaCarton::Decir(const std::string& what) {
    texMensaje->text = what;
    texMensaje->color = eng::Color::White();
}

void CompruebaCarton::MostrarEntrada() {
    std::string shown = entrada;
    // The dash sets off the check digit and is for display only: 12345 reads 1234-5 while
    // `entrada` keeps bare digits. It needs two digits, so a lone one is shown as it is.
    if (modo == kSerie && shown.size() >= 2) shown.insert(shown.size() - 1, "-");
    texEntrada->text = shown;
}

// Rewrites the whole text, so a call without `extra` also removes the note of where the last PDF
// went. An unreadable stored seed is quoted up to 24 characters, to keep the line short.
void CompruebaCarton::MostrarSet(const std::string& extra) {
    const std::optional<std::uint64_t> semilla = Semilla();
    std::string set = semilla ? Texto(Clave::SerieYBolas, {std::to_string(*semilla), N(Disposicion().balls)})
                              : Texto(Clave::SemillaGuardadaMala,
                                      {keys::GetText(store(), keys::CartonesSemilla).substr(0, 24)});
    texSet->text = extra.empty() ? set : set + "\n" + extra;
}

// Scenes and scripts reach the panel by these names, so renaming a string here breaks whatever
// refers to it. The fields given as lambdas are worked out when read; "numeros" yields how many
// numbers are entered, not the numbers.
void CompruebaCarton::Register(reg::Registry& r) {
    r.Class<CompruebaCarton>("CompruebaCarton")
        .Modelo("partida", &CompruebaCarton::partida)
        .Ref("panelCarton", &CompruebaCarton::panelCarton)
        .Ref("texEntrada", &CompruebaCarton::texEntrada)
        .Ref("texModo", &CompruebaCarton::texModo)
        .Ref("texMensaje", &CompruebaCarton::texMensaje)
        .Ref("texJugadas", &CompruebaCarton::texJugadas)
        .Ref("texSet", &CompruebaCarton::texSet)
        .Ref("texReclamos", &CompruebaCarton::texReclamos)
        .OptionalRef("audError", &CompruebaCarton::audError, "a check panel without its refusal sound")
        .Ref("celdas75", &CompruebaCarton::celdas75)
        .Ref("celdas90", &CompruebaCarton::celdas90)
        .Ref("rejilla75", &CompruebaCarton::rejilla75)
        .Ref("rejilla90", &CompruebaCarton::rejilla90)
        .Op("BtnComprobar", &CompruebaCarton::BtnComprobar)
        .Op("Teclado", &CompruebaCarton::Teclado)
        .Op("Atras", &CompruebaCarton::Atras)
        .Op("Intro", &CompruebaCarton::Intro)
        .Op("BtnModo", &CompruebaCarton::BtnModo)
        .Op("BtnBolas", &CompruebaCarton::BtnBolas)
        .Op("BtnImprimir", &CompruebaCarton::BtnImprimir)
        .Op("ComprobarSerie", &CompruebaCarton::ComprobarSerie)
        .Op("ComprobarNumeros", &CompruebaCarton::ComprobarNumeros)
        .Field("modo", &CompruebaCarton::modo)
        .Field("entrada", &CompruebaCarton::entrada)
        .Field("serie", &CompruebaCarton::serie)
        .Field("bingo", &CompruebaCarton::bingo)
        .Field("ganaEn", &CompruebaCarton::ganaEn)
        .Field("marcadas", &CompruebaCarton::marcadas)
        .Field("jugadas", &CompruebaCarton::jugadas)
        .Field("rutaPdf", &CompruebaCarton::rutaPdf)
        .Field("reclamos", &CompruebaCarton::reclamos)
        .Field("numeros",
               [](const CompruebaCarton& c) -> reg::Value { return static_cast<int>(c.numeros.size()); })
        .Field("comprobar",
               [](const CompruebaCarton& c) -> reg::Value { return c.panelCarton->GetBool("comprobar"); })
        .Field("texEntrada", [](const CompruebaCarton& c) -> reg::Value { return c.texEntrada->text; })
        .Field("texMensaje", [](const CompruebaCarton& c) -> reg::Value { return c.texMensaje->text; })
        .Field("texJugadas", [](const CompruebaCarton& c) -> reg::Value { return c.texJugadas->text; })
        .Field("texSet", [](const CompruebaCarton& c) -> reg::Value { return c.texSet->text; });
}
