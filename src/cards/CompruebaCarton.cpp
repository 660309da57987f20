#include "cards/CompruebaCarton.h"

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
#include "platform/ui/Animator.h"
#include "platform/ui/Graphic.h"
#include "state/Keys.h"
#include "state/Registry.h"

namespace {

constexpr eng::Color kSinMarcar{0.16f, 0.2f, 0.36f, 1};
constexpr eng::Color kMarcada{0.1f, 0.62f, 0.22f, 1};
constexpr eng::Color kLibre{0.55f, 0.45f, 0.1f, 1};
constexpr eng::Color kVacia{0.05f, 0.06f, 0.11f, 1};
constexpr eng::Color kAviso{1, 0.35f, 0.3f, 1};
constexpr eng::Color kBingo{1, 0.85f, 0.2f, 1};

// How many digits each mode takes: a serial of up to four digits and its check digit, a ball, a seed.
constexpr std::size_t kDigitos[] = {5, 2, 20};
const char* const kModos[] = {"Serial", "Numbers", "Set"};

std::string Veces(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

CompruebaCarton::~CompruebaCarton() {
    if (partida) partida->Baja(diario_);
}

void CompruebaCarton::Start() {
    // A card is checked against the draw as the journal tells it, a recovered game's too; until a
    // game is told, the stored one.
    orden_ = keys::DrawOrder(store());
    diario_ = partida->Suscribir(
        [this](const juego::Evento& e) {
            if (e.que == juego::Suceso::Vertida) orden_.clear();
            if (e.que == juego::Suceso::Sacada) orden_.push_back(e.bola.numero);
        },
        eng::LifeOf(*this));
    // First run: a set of its own, so the print button and the serials work from the start.
    if (keys::GetText(store(), keys::CartonesSemilla).empty())
        keys::SetText(store(), keys::CartonesSemilla, std::to_string(engine().random().Range(1, 1000000)));
    if (keys::GetInt(store(), keys::CartonesBolas) == 0) keys::SetInt(store(), keys::CartonesBolas, 75);
    modo = kSerie;
    Olvidar();
    MostrarSet();
    Empezar();
}

std::optional<std::uint64_t> CompruebaCarton::Semilla() const {
    return cards::ParseSeed(keys::GetText(store(), keys::CartonesSemilla));
}

cards::Layout CompruebaCarton::Disposicion() const {
    return cards::LayoutFor(keys::GetInt(store(), keys::CartonesBolas)).value_or(*cards::LayoutFor(75));
}

void CompruebaCarton::BtnComprobar() {
    const bool abrir = !panelCarton->GetBool("comprobar");
    panelCarton->SetBool("comprobar", abrir);
    if (!abrir) return;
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
    for (int n = 1; n <= keys::NumerosBombo.last; ++n)
        if (keys::GetInt(store(), keys::NumerosBombo, n) != 0) mayor = n;
    const int bolas = mayor > 75 ? 90 : 75;
    if (mayor > 0 && keys::GetInt(store(), keys::CartonesBolas) != bolas)
        keys::SetInt(store(), keys::CartonesBolas, bolas);
    modo = kSerie;
    numeros.clear();
    rutaPdf.clear();
    Olvidar();
    MostrarSet();
    Empezar();
}

void CompruebaCarton::Teclado(std::string digito) {
    // A script may hand in anything: only one digit is a key.
    const bool digit = digito.size() == 1 && digito[0] >= '0' && digito[0] <= '9';
    if (digit && entrada.size() < kDigitos[modo]) entrada += digito;
    MostrarEntrada();
}

void CompruebaCarton::Atras() {
    if (!entrada.empty()) {
        entrada.pop_back();
    } else if (modo == kNumeros && !numeros.empty()) {
        numeros.pop_back();
        MostrarParcial();
        Decir("Number " + std::to_string(numeros.size() + 1) + " taken back");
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
    MostrarEntrada();
}

void CompruebaCarton::BtnModo() {
    modo = (modo + 1) % 3;
    Empezar();
}

void CompruebaCarton::Empezar() {
    texModo->text = kModos[modo];
    entrada.clear();
    const cards::Layout l = Disposicion();
    if (modo == kSerie) {
        Decir("Type a card's serial, then OK");
    } else if (modo == kNumeros) {
        numeros.clear();
        Olvidar();
        Decir("Type the card's " + std::to_string(l.numbers) + " numbers row by row" +
              (l.balls == 75 ? ", past the free centre" : "") + ", OK after each");
    } else {
        Decir("Type the seed printed on the cards, then OK");
    }
    MostrarEntrada();
}

void CompruebaCarton::BtnBolas() {
    keys::SetInt(store(), keys::CartonesBolas, Disposicion().balls == 75 ? 90 : 75);
    numeros.clear();
    Olvidar();
    MostrarSet();
    Decir("Cards of " + std::to_string(Disposicion().balls) + " balls");
}

void CompruebaCarton::BtnImprimir() {
    const std::optional<std::uint64_t> semilla = Semilla();
    if (!semilla) {
        Rechazar("no set in play to print: type a seed in Set");
        return;
    }
    const cards::PrintDef d{.seed = *semilla, .layout = Disposicion(), .count = kCartonesPdf};
    std::string error, where;
    const std::string pdf = cards::SetPdf(d, &error);
    const std::string name =
        "bingo-cards-" + std::to_string(d.seed) + "-" + std::to_string(d.layout.balls) + ".pdf";
    if (pdf.empty() || !cards::HandOver(name, pdf, &where, &error)) {
        Rechazar(error);
        return;
    }
    rutaPdf = where;
    MostrarSet("PDF of " + std::to_string(kCartonesPdf) + " cards: " + where);
    Decir("The set's cards are printed to " + where);
}

void CompruebaCarton::ComprobarSerie(std::string texto) {
    const std::optional<std::uint64_t> semilla = Semilla();
    if (!semilla) {
        Rechazar("no set in play: type the seed printed on the cards in Set");
        return;
    }
    std::string why;
    const std::optional<cards::Card> c = cards::CardOfSerial(*semilla, Disposicion(), texto, &why);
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
        if (!n || *n > 100) {
            Rechazar("not a ball's number: \"" + word.substr(0, 20) + "\"");
            return;
        }
        typed.push_back(static_cast<int>(*n));
    }
    std::string why;
    const std::optional<cards::Card> c = cards::CardOfNumbers(Disposicion(), typed, &why);
    if (!c) {
        Rechazar(why);
        return;
    }
    numeros = typed;
    Comprobar(*c);
}

void CompruebaCarton::EntrarNumero() {
    if (entrada.empty()) {
        Rechazar("type a number, then OK");
        return;
    }
    const cards::Layout l = Disposicion();
    std::vector<int> mas = numeros;
    mas.push_back(std::stoi(entrada));
    entrada.clear();
    if (const std::string f = cards::PartFault(l, mas); !f.empty()) {
        Rechazar(f);
        return;
    }
    if (mas.size() < static_cast<std::size_t>(l.numbers)) {
        numeros = mas;
        MostrarParcial();
        Decir(std::to_string(mas.back()) + " is number " + std::to_string(mas.size()) + " of " +
              std::to_string(l.numbers));
        return;
    }
    std::string why;
    const std::optional<cards::Card> c = cards::CardOfNumbers(l, mas, &why);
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
        Rechazar("a set's seed is a whole number, as printed on its cards");
        return;
    }
    keys::SetText(store(), keys::CartonesSemilla, std::to_string(*semilla));
    entrada.clear();
    Olvidar();
    MostrarSet();
    modo = kSerie;  // on to the serials
    Empezar();
    Decir("Set " + std::to_string(*semilla) + " in play: type a card's serial, then OK");
}

void CompruebaCarton::Comprobar(const cards::Card& c) {
    const std::vector<int>& orden = orden_;
    const std::vector<cards::Win> wins = cards::Wins(c, orden);
    carton_ = c;
    serie = c.serial;
    bingo = !wins.empty();
    ganaEn = bingo ? wins[0].draw : 0;
    marcadas = 0;
    for (int n : c.cells) marcadas += n > 0 && cards::DrawOf(orden, n) > 0;
    Pintar(c, orden);

    jugadas.clear();
    std::string lista;
    for (const cards::Win& w : wins) {
        jugadas += (jugadas.empty() ? "" : ", ") + w.pattern;
        lista += (lista.empty() ? "" : "; ") + w.pattern + " at ball " + std::to_string(w.draw) + " (the " +
                 std::to_string(w.ball) + ")";
    }
    texJugadas->text = lista;
    const std::string nombre = serie.empty() ? "The card typed" : "Card " + serie;
    const int salidas = static_cast<int>(orden.size());
    if (!bingo) {
        Decir(nombre + ": no pattern complete; " + std::to_string(marcadas) + " of " +
              std::to_string(c.layout.numbers) + " numbers in " + Veces(salidas, "ball", "balls") + " drawn");
        return;
    }
    std::string dicho = "Bingo! " + nombre + ": " + wins[0].pattern + " at ball " + std::to_string(ganaEn) +
                        " (the " + std::to_string(wins[0].ball) + ")";
    if (ganaEn < salidas)
        dicho += ", not called then: " + Veces(salidas - ganaEn, "ball", "balls") + " drawn since";
    Decir(dicho);
    texMensaje->color = kBingo;
}

void CompruebaCarton::MostrarParcial() {
    carton_.reset();
    serie.clear();
    Pintar(cards::CardSoFar(Disposicion(), numeros), {});
}

void CompruebaCarton::Pintar(const cards::Card& c, const std::vector<int>& orden) {
    const bool de75 = c.layout.balls == 75;
    rejilla75->SetActive(de75);
    rejilla90->SetActive(!de75);
    const std::vector<eng::Object*>& celdas = de75 ? celdas75 : celdas90;
    assert(celdas.size() == c.cells.size());
    for (std::size_t i = 0; i < celdas.size(); ++i) {
        const int n = c.cells[i];
        const bool centro = de75 && i == 12;
        eng::Text* t = celdas[i]->Child("texto")->Get<eng::Text>();
        t->text = n > 0 ? std::to_string(n) : centro ? "FREE" : "";
        t->fontSize = centro ? 30 : 56;
        celdas[i]->Get<eng::Image>()->color = centro                        ? kLibre
                                              : n == 0                      ? kVacia
                                              : cards::DrawOf(orden, n) > 0 ? kMarcada
                                                                            : kSinMarcar;
    }
}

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
    if (modo == kSerie && shown.size() >= 2) shown.insert(shown.size() - 1, "-");
    texEntrada->text = shown;
}

void CompruebaCarton::MostrarSet(const std::string& extra) {
    const std::optional<std::uint64_t> semilla = Semilla();
    std::string set =
        semilla ? "Set " + std::to_string(*semilla) + ", " + std::to_string(Disposicion().balls) + " balls"
                : "The stored CartonesSemilla is not a seed: \"" +
                      keys::GetText(store(), keys::CartonesSemilla).substr(0, 24) + "\"";
    texSet->text = extra.empty() ? set : set + "\n" + extra;
}

void CompruebaCarton::Register(reg::Registry& r) {
    r.Class<CompruebaCarton>("CompruebaCarton")
        .Modelo("partida", &CompruebaCarton::partida)
        .Ref("panelCarton", &CompruebaCarton::panelCarton)
        .Ref("texEntrada", &CompruebaCarton::texEntrada)
        .Ref("texModo", &CompruebaCarton::texModo)
        .Ref("texMensaje", &CompruebaCarton::texMensaje)
        .Ref("texJugadas", &CompruebaCarton::texJugadas)
        .Ref("texSet", &CompruebaCarton::texSet)
        .OptionalRef("audError", &CompruebaCarton::audError)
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
        .Field("numeros",
               [](const CompruebaCarton& c) -> reg::Value { return static_cast<int>(c.numeros.size()); })
        .Field("comprobar",
               [](const CompruebaCarton& c) -> reg::Value { return c.panelCarton->GetBool("comprobar"); })
        .Field("texEntrada", [](const CompruebaCarton& c) -> reg::Value { return c.texEntrada->text; })
        .Field("texMensaje", [](const CompruebaCarton& c) -> reg::Value { return c.texMensaje->text; })
        .Field("texJugadas", [](const CompruebaCarton& c) -> reg::Value { return c.texJugadas->text; })
        .Field("texSet", [](const CompruebaCarton& c) -> reg::Value { return c.texSet->text; });
}
