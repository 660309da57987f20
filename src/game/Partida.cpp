#include "game/Partida.h"

#include <iostream>

#include "platform/store/Store.h"
#include "state/Historial.h"
#include "state/Keys.h"

namespace juego {

namespace {
// "NumerosBombo": a ball out of the game, in the drum, drawn.
constexpr int kEnBombo = 1;
constexpr int kSacada = 2;
}  // namespace

Partida::Partida(eng::Store& store) : store_(&store) {}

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
    sacadas_ = 0;
    quedan_ = 1;
    orden_.clear();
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
    // The poured set and its game are folded into the file: a log lost later loses no game.
    store_->Fold();
}

void Partida::Empezada() {
    if (keys::GetInt(*store_, keys::GuardarPartida) == 0) keys::SetInt(*store_, keys::GuardarPartida, 1);
    if (sello_.empty() && fin_ == Fin::Ninguno) Sellar();
}

void Partida::Sellar() {
    // Sealed as the first ball leaves the drum: every ball poured is marked in it by then, so the
    // set committed to is the set the record will read.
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
    if (limiteActivo_) --restantes_;
    keys::SetInt(s, keys::BolasAnSalido, sacadas_);
    keys::SetInt(s, keys::BolasParaterminar, quedan_);
    if (quedan_ == 0) {
        fin_ = Fin::Terminada;
        Revelar();
        historia::Termina(s);
        s.Fold();
    }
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
    fin_ = Fin::Reiniciada;
    if (limiteActivo_) restantes_ = limite_;
}

void Partida::Recuperar() {
    eng::Store& s = *store_;
    // Each draw stores the ball's state before the counters: a game closed in between has one
    // ball more drawn than counted. The states are what the recovery rebuilds, so the counters
    // follow them.
    int sacadas = 0, enBombo = 0;
    for (int n = 0; n <= keys::NumerosBombo.last; ++n) {
        const int estado = keys::GetInt(s, keys::NumerosBombo, n);
        sacadas += estado == kSacada;
        enBombo += estado == kEnBombo;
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
    fin_ = quedan_ == 0 ? Fin::Terminada : Fin::Ninguno;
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
