#include "game/Partida.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "platform/store/Store.h"
#include "state/Historial.h"
#include "state/Keys.h"

namespace juego {

namespace {
constexpr int kEnBombo = static_cast<int>(keys::Estado::EnBombo);
constexpr int kSacada = static_cast<int>(keys::Estado::Sacada);
}  // namespace

Partida::Partida(eng::Store& store)
    : store_(&store), estados_(static_cast<std::size_t>(keys::NumerosBombo.last) + 1, keys::Estado::Fuera) {}

keys::Estado Partida::estado(int n) const {
    return n >= 0 && n < static_cast<int>(estados_.size()) ? estados_[static_cast<std::size_t>(n)]
                                                           : keys::Estado::Fuera;
}

void Partida::EnBombo(int n) {
    keys::SetInt(*store_, keys::NumerosBombo, n, kEnBombo);
    if (n >= 0 && n < static_cast<int>(estados_.size()))
        estados_[static_cast<std::size_t>(n)] = keys::Estado::EnBombo;
}

void Partida::LeerTipo() {
    tipo_ = static_cast<TipoBolas>(keys::GetInt(*store_, keys::TipoBolas));
    textura_ = static_cast<Textura>(keys::GetInt(*store_, keys::TexturaBolas));
}

void Partida::GuardarTipo() {
    keys::SetInt(*store_, keys::TipoBolas, static_cast<int>(tipo_));
    keys::SetInt(*store_, keys::TexturaBolas, static_cast<int>(textura_));
}

void Partida::Nueva(int ranuras) {
    eng::Store& s = *store_;
    // The last game, left before its end and never recovered, is written with its seed open.
    const std::string sellada = historia::Anotado(s, "seed");
    std::string error;
    if (!sellada.empty() && !LeerSemilla(sellada))
        if (const std::optional<Semilla> semilla = Abrir(s.path(), sellada, &error))
            historia::Anotar(s, "seed", Hex(*semilla));
    historia::Cierra(s);
    semillaJuego_ = semillas::Tomar();
    conocida_ = true;
    sello_.clear();
    abierta_ = false;
    keys::SetInt(s, keys::GuardarPartida, 0);
    for (int i = 0; i <= ranuras; ++i) keys::SetInt(s, keys::NumerosBombo, i, 0);
    std::fill(estados_.begin(), estados_.end(), keys::Estado::Fuera);
    sacadas_ = 0;
    quedan_ = 1;
    orden_.clear();
    ultima_ = {};
    fin_ = Fin::Ninguno;
    keys::SetInt(s, keys::BolasAnSalido, sacadas_);
    keys::SetInt(s, keys::BolasParaterminar, quedan_);
    GuardarTipo();
}

void Partida::Jugar() {
    keys::SetInt(*store_, keys::GuaradarNumBolas, bolas_);
}

bool Partida::Vertida() {
    if (++vertidas_ != bolas_) return false;
    keys::SetInt(*store_, keys::GuaradarNumBolas, vertidas_);
    return true;
}

void Partida::NuevaRonda() {
    bolas_ = 0;
    vertidas_ = 0;
}

void Partida::Llena(int bolas, std::uint64_t motor) {
    semilla_ = motor;
    quedan_ = bolas;
    keys::SetInt(*store_, keys::BolasParaterminar, quedan_);
    // Kept sealed while the game goes on: a recovery opens it, a look at the store does not. Left
    // out when it cannot be sealed, so the game plays on and only its replay is lost.
    std::string error;
    const std::optional<std::string> sellada = Cerrar(store_->path(), semillaJuego_, &error);
    if (!sellada) std::cerr << "bombo: " << error << "\n";
    historia::Comienza(*store_, bolas, sellada.value_or(""));
    // The drum closes on its set: the commitment is shown from now, before anyone starts a draw.
    Sellar();
    // The poured set and its game are folded into the file: a log lost later loses no game.
    store_->Fold();
    Contar({.que = Suceso::Vertida, .bolas = bolas});
    mezclando_ = true;
    Contar({.que = Suceso::MezclaEmpieza});
}

void Partida::MezclaTermina() {
    if (!mezclando_) return;
    mezclando_ = false;
    Contar({.que = Suceso::MezclaTermina});
}

void Partida::Empezada() {
    if (keys::GetInt(*store_, keys::GuardarPartida) == 0) keys::SetInt(*store_, keys::GuardarPartida, 1);
    // A game poured by an older build is sealed as its first ball leaves the drum.
    if (sello_.empty() && fin_ == Fin::Ninguno) Sellar();
}

void Partida::Sellar() {
    // Sealed as the pour ends: every ball poured is marked in the drum by then, so the set
    // committed to is the set the record will read.
    historia::Partida p = historia::EnJuego(*store_);
    if (p.fecha.empty()) return;
    p.semilla = Hex(semillaJuego_);
    p.build = Build();
    sello_ = Compromiso(p);
    historia::Anotar(*store_, "build", p.build);
    historia::Anotar(*store_, "sealed", sello_);
}

void Partida::Revelar() {
    if (!conocida_) return;
    abierta_ = true;
    historia::Anotar(*store_, "seed", Hex(semillaJuego_));
}

Bola Partida::BolaDe(int numero) const {
    Bola b;
    b.numero = numero;
    if (tipo_ == TipoBolas::Numeros && keys::GetInt(*store_, keys::IdiomaLetras) == 1)
        b.letra = LetraDeColumna(numero);
    b.carta = tipo_ == TipoBolas::Cartas;
    if (b.carta && leyenda_) b.leyenda = leyenda_(numero);
    return b;
}

bool Partida::Sacar(int numero) {
    eng::Store& s = *store_;
    // Named and placed in the order before it is stored as drawn: a close in between leaves it
    // undrawn, never drawn unnamed or out of the order. The counters follow.
    keys::SetText(s, keys::UltimaPosi, std::to_string(numero));
    if (numero > 0) keys::SetInt(s, keys::OrdenBolas, sacadas_ + 1, numero);
    keys::SetInt(s, keys::NumerosBombo, numero, kSacada);
    // Counted only once stored: a write that failed stops the game before the players hear of a
    // ball a recovery would not bring back.
    if (s.failed()) return false;
    ++sacadas_;
    --quedan_;
    orden_.push_back(numero);
    if (numero >= 0 && numero < static_cast<int>(estados_.size()))
        estados_[static_cast<std::size_t>(numero)] = keys::Estado::Sacada;
    ultima_ = BolaDe(numero);
    if (limiteActivo_) --restantes_;
    keys::SetInt(s, keys::BolasAnSalido, sacadas_);
    keys::SetInt(s, keys::BolasParaterminar, quedan_);
    if (quedan_ == 0) {
        fin_ = Fin::Terminada;
        Revelar();
        historia::Termina(s);
        s.Fold();
    }
    Contar({.que = Suceso::Sacada, .k = sacadas_, .bola = ultima_});
    if (terminada())
        Contar({.que = Suceso::Terminada});
    else if (EnLimite())
        Contar({.que = Suceso::Limite});
    return true;
}

void Partida::Reiniciar() {
    // A restarted game is open to a check as well: its seed is shown now.
    if (fin_ == Fin::Ninguno && !sello_.empty()) Revelar();
    historia::Recuerda(*store_, "restarted", sacadas_);
    historia::Reinicia(*store_);
    sacadas_ = 0;
    quedan_ = 1;
    orden_.clear();
    ultima_ = {};
    fin_ = Fin::Reiniciada;
    mezclando_ = false;
    std::fill(estados_.begin(), estados_.end(), keys::Estado::Fuera);
    if (limiteActivo_) restantes_ = limite_;
    Contar({.que = Suceso::Reiniciada});
}

void Partida::Recuperar() {
    eng::Store& s = *store_;
    // Each draw stores the ball's state before the counters: a game closed in between has one
    // ball more drawn than counted. The states are what the recovery rebuilds, so the counters
    // follow them.
    int sacadas = 0, enBombo = 0;
    for (int n = 0; n <= keys::NumerosBombo.last; ++n) {
        const keys::Estado estado = keys::GetEstado(s, n);
        estados_[static_cast<std::size_t>(n)] = estado;
        sacadas += estado == keys::Estado::Sacada;
        enBombo += estado == keys::Estado::EnBombo;
    }
    if (keys::GetInt(s, keys::BolasAnSalido) != sacadas) keys::SetInt(s, keys::BolasAnSalido, sacadas);
    if (keys::GetInt(s, keys::BolasParaterminar) != enBombo)
        keys::SetInt(s, keys::BolasParaterminar, enBombo);
    historia::Recupera(s);
    historia::Recuerda(s, "recovered", sacadas);
    const std::string sellada = historia::Anotado(s, "seed");
    std::string error;
    if (const std::optional<Semilla> semilla = Abrir(s.path(), sellada, &error)) {
        semillaJuego_ = *semilla;
        conocida_ = true;
        abierta_ = LeerSemilla(sellada).has_value();
    } else {
        // The game goes on, but without its seed it cannot be checked.
        conocida_ = false;
        if (!sellada.empty()) std::cerr << "bombo: " << error << "\n";
    }
    sello_ = historia::Anotado(s, "sealed");
    sacadas_ = sacadas;
    quedan_ = enBombo;
    orden_ = keys::DrawOrder(s);
    ultima_ = BolaDe(UltimaGuardada());
    fin_ = quedan_ == 0 ? Fin::Terminada : Fin::Ninguno;
    mezclando_ = false;
    // The journal of the stored game, told again for whoever follows it.
    Contar({.que = Suceso::Vertida, .bolas = sacadas_ + quedan_, .repetido = true});
    for (std::size_t i = 0; i < orden_.size(); ++i)
        Contar({.que = Suceso::Sacada,
                .k = static_cast<int>(i) + 1,
                .bola = i + 1 == orden_.size() ? ultima_ : BolaDe(orden_[i]),
                .repetido = true});
    if (terminada()) Contar({.que = Suceso::Terminada, .repetido = true});
    Contar({.que = Suceso::Recuperada});
}

void Partida::Cantar(Canto c) {
    if (store_)
        historia::Canta(*store_, {.veredicto = !c.valido   ? "refused"
                                               : c.aTiempo ? "confirmed"
                                                           : "late",
                                  .serie = c.serie,
                                  .bola = c.completa,
                                  .nombre = c.nombre});
    Contar({.que = Suceso::Cantado, .canto = std::move(c)});
}

Suscripcion Partida::Suscribir(Oyente oyente, std::shared_ptr<const bool> vivo) {
    std::size_t i = 0;
    while (i < oyentes_.size() && oyentes_[i].usada) ++i;
    if (i == oyentes_.size()) oyentes_.emplace_back();
    Entrada& e = oyentes_[i];
    e.oyente = std::move(oyente);
    e.vigilada = vivo != nullptr;
    e.vivo = std::move(vivo);
    e.usada = true;
    // Never 0, so a default subscription is stale.
    if (++e.generacion == 0) e.generacion = 1;
    return {static_cast<std::uint32_t>(i), e.generacion};
}

bool Partida::Suscrita(Suscripcion s) const {
    if (s.ranura >= oyentes_.size()) return false;
    const Entrada& e = oyentes_[s.ranura];
    return e.usada && e.generacion == s.generacion && (!e.vigilada || (e.vivo && *e.vivo));
}

void Partida::Baja(Suscripcion s) {
    if (s.ranura >= oyentes_.size()) return;
    Entrada& e = oyentes_[s.ranura];
    if (!e.usada || e.generacion != s.generacion) return;
    e.usada = false;
    e.oyente = nullptr;
    e.vivo = nullptr;
}

void Partida::Contar(Evento e) {
    e.indice = static_cast<int>(diario_.size());
    diario_.push_back(e);
    pendientes_.push_back(std::move(e));
    if (contando_) return;
    contando_ = true;
    while (!pendientes_.empty()) {
        const Evento siguiente = std::move(pendientes_.front());
        pendientes_.pop_front();
        Despachar(siguiente);
    }
    contando_ = false;
}

void Partida::Despachar(const Evento& e) {
    // Those who subscribe while it is told hear from the next event on.
    const std::size_t n = oyentes_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entrada& entrada = oyentes_[i];
        if (!entrada.usada) continue;
        if (entrada.vigilada && !(entrada.vivo && *entrada.vivo)) {
            Baja({static_cast<std::uint32_t>(i), entrada.generacion});
            continue;
        }
        // A copy: the subscriber may end its own subscription while it hears.
        const Oyente oyente = entrada.oyente;
        oyente(e);
    }
}

int Partida::UltimaGuardada() const {
    const eng::Store& s = *store_;
    // "UltimaPosi" can name a ball that is not drawn (the last game's before the first draw, or a
    // ball the game was closed on before it was stored as drawn); then the newest of the last ten,
    // made whole before a recovery, is the last one drawn.
    const int ultima = static_cast<int>(std::strtol(keys::GetText(s, keys::UltimaPosi).c_str(), nullptr, 10));
    if (ultima > 0 && keys::GetEstado(s, ultima) == keys::Estado::Sacada) return ultima;
    const int diez = std::min(keys::GetInt(s, keys::diezCount), 10);
    return diez > 0 ? keys::GetInt(s, keys::GuardaNumeDiez, diez - 1) : 0;
}

void Partida::QuitarLimite() {
    limiteActivo_ = false;
    limite_ = kSinLimite;
    restantes_ = 0;
    keys::SetInt(*store_, keys::BtnLimite, 0);
    keys::SetInt(*store_, keys::SaveLimiteBolas, limite_);
}

void Partida::ActivarLimite() {
    limiteActivo_ = true;
    limite_ = kSinLimite;
    restantes_ = kSinLimite;
    keys::SetInt(*store_, keys::BtnLimite, 1);
    keys::SetInt(*store_, keys::SaveLimiteBolas, limite_);
}

void Partida::DesactivarLimite() {
    limiteActivo_ = false;
    limite_ = kSinLimite;
    keys::SetInt(*store_, keys::BtnLimite, 0);
    keys::SetInt(*store_, keys::SaveLimiteBolas, limite_);
}

void Partida::PonerLimite(int valor) {
    limite_ = valor;
    restantes_ = valor;
    keys::SetInt(*store_, keys::SaveLimiteBolas, valor);
}

bool Partida::NuevoTramo() {
    if (!limiteActivo_ || limite_ == kSinLimite || quedan_ == 0) return false;
    restantes_ = limite_;
    return true;
}

}  // namespace juego
