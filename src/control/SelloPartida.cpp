#include "control/SelloPartida.h"

#include <string>

#include "game/Partida.h"
#include "platform/scene/Object.h"
#include "platform/ui/Graphic.h"
#include "state/Registry.h"

namespace {

void Poner(eng::Text& t, const std::string& texto) {
    if (t.text != texto) t.text = texto;
}

// Hexadecimal in groups of four, four groups a line.
std::string EnGrupos(std::string_view hex) {
    std::string out;
    for (std::size_t at = 0; at < hex.size(); at += 16)
        out += (at ? "\n" : "") + juego::Huella(hex.substr(at, 16));
    return out;
}

void Mostrar(eng::Object& o, bool on) {
    if (o.activeSelf() != on) o.SetActive(on);
}

}  // namespace

void SelloPartida::Update() {
    const std::string& sello = partida->sello();
    Mostrar(*panelSello, !sello.empty());
    Mostrar(*panelEntero, !sello.empty() && entero);
    if (sello.empty()) return;
    // The seed under the fingerprint, once it may be told.
    const std::string semilla =
        partida->abierta() ? "\n" + EnGrupos(juego::Hex(partida->semillaJuego())) : "";
    Poner(*texSello, juego::Huella(sello) + semilla);
    if (entero) Poner(*texEntero, EnGrupos(sello));
}

void SelloPartida::BtnSello() {
    entero = !entero;
}

void SelloPartida::Register(reg::Registry& r) {
    r.Class<SelloPartida>("SelloPartida")
        .Modelo("partida", &SelloPartida::partida)
        .Ref("panelSello", &SelloPartida::panelSello)
        .Ref("texSello", &SelloPartida::texSello)
        .Ref("panelEntero", &SelloPartida::panelEntero)
        .Ref("texEntero", &SelloPartida::texEntero)
        .Op("BtnSello", &SelloPartida::BtnSello)
        .Field("entero", &SelloPartida::entero);
}
