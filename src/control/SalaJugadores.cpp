#include "control/SalaJugadores.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "caller/NumberWords.h"
#include "cards/CompruebaCarton.h"
#include "control/PantallaTablero.h"
#include "platform/net/RoomClaims.h"
#include "platform/net/RoomHost.h"
#include "platform/net/RoomJson.h"
#include "platform/render/Texture.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Weak.h"
#include "platform/system/DeviceLanguage.h"
#include "platform/system/SecondWindow.h"
#include "platform/ui/Graphic.h"
#include "state/Keys.h"
#include "state/Registry.h"
#include "state/Textos.h"

using eng::RoomJson;
using textos::Clave;

namespace {

constexpr eng::Color kAbierta{0, 0.75f, 0.3f, 1};
constexpr eng::Color kCerrada = eng::Color::Red();
constexpr int kQr = 512;       // the QR code's picture, in pixels
constexpr int kImpresos = 24;  // the cards the check panel prints: serials past them are dealt
const char* const kLenguas[] = {"es", "en", "fr", "pt"};

}  // namespace

SalaJugadores::~SalaJugadores() {
    if (partida) partida->Baja(diario_);
}

void SalaJugadores::Start() {
    const auto* servicio = engine().Service<eng::RoomService>();
    host_ = servicio ? servicio->host : nullptr;
    diario_ = partida->Suscribir([this](const juego::Evento& e) { Oir(e); }, eng::LifeOf(*this));
    if (host_) {
        // A new journal: phones that followed a game before it wait for this one.
        host_->Begin();
        host_->Push(-1, RoomJson::Writer().Add("type", "restart").Text(), true);
        abiertas_ = host_->opened();
        Contar();
    }
    Mostrar();
}

void SalaJugadores::Update() {
    if (!host_) return;
    if (host_->opened() != abiertas_) {
        abiertas_ = host_->opened();
        Contar();
    }
    for (const eng::RoomClaim& c : host_->TakeClaims()) Juzgar(c);
    MostrarEnPantalla();
    const int ahora = host_->open() ? host_->phones() : 0;
    if (ahora != telefonos || abierta != host_->open()) {
        telefonos = ahora;
        Mostrar();
    }
}

void SalaJugadores::Contar() {
    const std::vector<juego::Evento>& diario = partida->diario();
    std::size_t desde = diario.size();
    while (desde > 0 && diario[desde - 1].que != juego::Suceso::Vertida &&
           diario[desde - 1].que != juego::Suceso::Reiniciada)
        --desde;
    if (desde > 0) --desde;
    for (std::size_t i = desde; i < diario.size(); ++i) Oir(diario[i]);
}

void SalaJugadores::Oir(const juego::Evento& e) {
    using juego::Suceso;
    if (e.que == Suceso::Vertida || e.que == Suceso::Reiniciada) bolas_.clear();
    if (e.que == Suceso::Sacada && !bingo.empty()) {
        bingo.clear();
        Mostrar();
    }
    if (!host_) return;
    const bool nueva = e.que == Suceso::Vertida || e.que == Suceso::Reiniciada;
    const std::int64_t id = host_->Push(e.indice, Json(e), nueva);
    if (e.que == Suceso::Sacada) bolas_.push_back(id);
}

void SalaJugadores::Juzgar(const eng::RoomClaim& c) {
    // The balls the phone had seen, and those the room had called, by the ids it was sent.
    const auto hasta = [this](std::int64_t id) {
        return static_cast<int>(std::upper_bound(bolas_.begin(), bolas_.end(), id) - bolas_.begin());
    };
    juego::Canto canto{.id = c.id, .nombre = c.name, .serie = c.serial, .vista = hasta(c.seen)};
    canto = comprobar->Juzgar(std::move(canto), hasta(c.latest));
    ++cantos;
    veredicto = canto.veredicto;
    if (canto.valido && canto.aTiempo) bingo = textos::Con(Clave::BingoDe, Idioma(), {canto.nombre});
    partida->Cantar(std::move(canto));
    Mostrar();
}

void SalaJugadores::BtnSala() {
    if (!host_) {
        error = "the players' room is not in this build";
        return;
    }
    error.clear();
    if (host_->open())
        host_->Close();
    else if (!host_->Open(&error))
        std::fprintf(stderr, "bombo: %s\n", error.c_str());
    Mostrar();
}

void SalaJugadores::BtnJugadores() {
    if (panelSala) panelSala->SetActive(!panelSala->activeSelf() && abierta);
    Mostrar();
}

void SalaJugadores::Mostrar() {
    abierta = host_ && host_->open();
    linea = abierta ? host_->Line() : "";
    direccion = abierta ? host_->Url() : "";
    if (!abierta) telefonos = 0;
    if (imgBtnSala) imgBtnSala->color = abierta ? kAbierta : kCerrada;
    if (btnJugadores) btnJugadores->SetActive(abierta);
    if (panelSala && !abierta) panelSala->SetActive(false);
    if (texBingo) {
        texBingo->text = bingo;
        texBingo->object().parent()->SetActive(!bingo.empty());
    }
    const int idioma = Idioma();
    // The line without its "room: ", which the panel's title says.
    const std::size_t dicho = linea.find(": ");
    if (texDireccion)
        texDireccion->text = !abierta                     ? textos::Texto(Clave::SalaCerrada, idioma)
                             : dicho == std::string::npos ? linea
                                                          : linea.substr(dicho + 2);
    if (texTelefonos)
        texTelefonos->text =
            telefonos >= 0 ? textos::Con(Clave::SalaTelefonos, idioma, {std::to_string(telefonos)}) : "";
    if (imgQr && direccion != qr_) {
        qr_ = direccion;
        std::string why;
        std::shared_ptr<eng::Texture> t = direccion.empty() ? nullptr : host_->Qr(kQr, &why);
        dibujoQr_ = t ? std::make_shared<eng::Sprite>(eng::Sprite{.texture = t, .name = "qrSala"}) : nullptr;
        imgQr->sprite = dibujoQr_;
        imgQr->object().SetActive(t != nullptr);
    }
}

void SalaJugadores::MostrarEnPantalla() {
    BoardView* vista = pantalla ? pantalla->vista() : nullptr;
    const std::shared_ptr<eng::Sprite> qr = abierta ? dibujoQr_ : nullptr;
    if (!vista || (vista == vistaDada_ && qr == qrDado_ && bingo == bingoDado_)) {
        if (!vista) vistaDada_ = nullptr;
        return;
    }
    vistaDada_ = vista;
    qrDado_ = qr;
    bingoDado_ = bingo;
    if (eng::Object* o = vista->scene().Find("canvasPantalla/salaQr")) {
        o->Get<eng::Image>()->sprite = qr;
        o->SetActive(qr != nullptr);
    }
    if (eng::Object* o = vista->scene().Find("canvasPantalla/salaBingo")) {
        o->Child("texto")->Get<eng::Text>()->text = bingo;
        o->SetActive(!bingo.empty());
    }
    // A window keeps its picture until what it shows changes: drawn again now.
    eng::Screens* screens = engine().Service<eng::Screens>();
    if (screens && pantalla->ventana() && !pantalla->ventana()->headless())
        screens->Draw(*pantalla->ventana(), vista->scene());
}

int SalaJugadores::Idioma() const {
    return textos::FilaElegida(store(), eng::DeviceLanguage::Of(engine()));
}

// The game's commitment once the drum has closed on its set, and its seed once it may be told.
void SalaJugadores::Sellada(RoomJson::Writer& w) const {
    if (partida->sello().empty()) return;
    w.Add("fingerprint", juego::Huella(partida->sello())).Add("sealed", partida->sello());
    if (partida->abierta()) w.Add("seed", juego::Hex(partida->semillaJuego()));
}

std::string SalaJugadores::Json(const juego::Evento& e) const {
    using juego::Suceso;
    RoomJson::Writer w;
    switch (e.que) {
        case Suceso::Vertida:
            return JsonPartida();
        case Suceso::Sacada:
            return JsonBola(e);
        case Suceso::MezclaEmpieza:
        case Suceso::MezclaTermina:
            w.Add("type", "mixing").Add("on", e.que == Suceso::MezclaEmpieza);
            Sellada(w);
            return w.Text();
        case Suceso::Limite:
            return w.Add("type", "limit").Add("draw", partida->sacadas()).Text();
        case Suceso::Terminada:
            w.Add("type", "end").Add("draws", partida->sacadas());
            Sellada(w);
            return w.Text();
        case Suceso::Reiniciada:
            return w.Add("type", "restart").Text();
        case Suceso::Recuperada:
            return w.Add("type", "recovered").Text();
        case Suceso::Cantado: {
            const juego::Canto& c = e.canto;
            return w.Add("type", "claim")
                .Add("claim", c.id)
                .Add("name", c.nombre)
                .Add("serial", c.serie)
                .Add("valid", c.valido)
                .Add("inTime", c.aTiempo)
                .Add("confirmed", c.valido && c.aTiempo)
                .Add("pattern", c.patron)
                .Add("draw", c.completa)
                .Add("verdict", c.veredicto)
                .Text();
        }
    }
    return w.Text();
}

std::string SalaJugadores::JsonPartida() const {
    const int tipo = static_cast<int>(partida->tipo());
    const bool letras = partida->letras();
    std::string set = "[", etiquetas = "[";
    int mayor = 0;
    for (int n = 1; n <= 100; ++n) {
        if (partida->estado(n) == keys::Estado::Fuera) continue;
        const bool primero = set.size() == 1;
        set += (primero ? "" : ",") + std::to_string(n);
        etiquetas += (primero ? "" : ",") + RoomJson::Quote(BoardLabel(tipo, n));
        mayor = n;
    }
    const int bolas = letras ? BoardSlots(tipo) : mayor <= 75 ? 75 : mayor <= 90 ? 90 : 100;
    const std::string cartones = RoomJson::Writer()
                                     .Add("seed", keys::GetText(store(), keys::CartonesSemilla))
                                     .Add("balls", keys::GetInt(store(), keys::CartonesBolas))
                                     .Add("printed", kImpresos)
                                     .Text();
    const std::string nota = keys::GetText(store(), keys::JuegoPartida);
    RoomJson::Writer w;
    w.Add("type", "game")
        .Add("game", "g" + std::to_string(std::hash<std::string>{}(nota) % 1000000007u))
        .Add("balls", bolas)
        .Add("kind", letras                                  ? "letters"
                     : partida->tipo() == keys::Tipo::Cartas ? "cards"
                                                             : "numbers")
        .Add("letters", keys::GetInt(store(), keys::IdiomaLetras) == 1 && !letras)
        .AddRaw("set", set + "]")
        .AddRaw("cards", cartones)
        .Add("lang", kLenguas[std::clamp(Idioma(), 0, textos::kIdiomas - 1)]);
    if (letras) w.AddRaw("labels", etiquetas + "]");
    Sellada(w);
    return w.Text();
}

std::string SalaJugadores::JsonBola(const juego::Evento& e) const {
    const juego::Bola& b = e.bola;
    const std::string etiqueta = BoardLabel(static_cast<int>(partida->tipo()), b.numero);
    std::string canto = (b.letra.empty() ? "" : b.letra + " ") + etiqueta;
    if (b.carta)
        canto = b.leyenda.empty() ? etiqueta : b.leyenda;
    else if (!partida->letras())
        canto += ", " + NumberWords(b.numero, Idioma());
    return RoomJson::Writer()
        .Add("type", "ball")
        .Add("draw", e.k)
        .Add("n", b.numero)
        .Add("label", etiqueta)
        .Add("letter", b.letra)
        .Add("caption", b.leyenda)
        .Add("call", canto)
        .Text();
}

void SalaJugadores::Register(reg::Registry& r) {
    r.Class<SalaJugadores>("SalaJugadores")
        .Modelo("partida", &SalaJugadores::partida)
        .Unica("comprobar", &SalaJugadores::comprobar)
        .OptionalRef("panelSala", &SalaJugadores::panelSala, "a room without its players panel")
        .OptionalRef("imgQr", &SalaJugadores::imgQr, "a players panel without a QR code")
        .OptionalRef("texDireccion", &SalaJugadores::texDireccion, "a players panel without the address")
        .OptionalRef("texTelefonos", &SalaJugadores::texTelefonos, "a players panel without the phones")
        .OptionalRef("imgBtnSala", &SalaJugadores::imgBtnSala, "a room without its settings switch")
        .OptionalRef("btnJugadores", &SalaJugadores::btnJugadores, "a room without its HUD button")
        .OptionalRef("texBingo", &SalaJugadores::texBingo, "a room without its banner")
        .Unica("pantalla", &SalaJugadores::pantalla, "a room in a scene without the board window")
        .Op("BtnSala", &SalaJugadores::BtnSala)
        .Op("BtnJugadores", &SalaJugadores::BtnJugadores)
        .Field("abierta", &SalaJugadores::abierta)
        .Field("linea", &SalaJugadores::linea)
        .Field("direccion", &SalaJugadores::direccion)
        .Field("telefonos", &SalaJugadores::telefonos)
        .Field("cantos", &SalaJugadores::cantos)
        .Field("veredicto", &SalaJugadores::veredicto)
        .Field("bingo", &SalaJugadores::bingo)
        .Field("error", &SalaJugadores::error)
        .Field("panel", [](const SalaJugadores& s) -> reg::Value {
            return s.panelSala != nullptr && s.panelSala->activeSelf();
        });
}
