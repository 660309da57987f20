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

constexpr eng::Color kCerrada{0, 0, 0, 0.6f};
constexpr eng::Color kAbierta{0.05f, 0.35f, 0.12f, 0.85f};

void Mostrar(eng::Object& o, bool on) {
    if (o.activeSelf() != on) o.SetActive(on);
}

}  // namespace

void SelloPartida::Update() {
    const std::string& sello = partida->sello();
    // Once the seed may be told the badge turns green, and a tap shows it under the commitment.
    const bool abierta = !sello.empty() && partida->abierta();
    if (fondoSello) fondoSello->color = abierta ? kAbierta : kCerrada;
    Mostrar(*panelSello, !sello.empty());
    Mostrar(*panelEntero, !sello.empty() && entero);
    if (sello.empty()) return;
    // The fingerprint in two lines of two groups, narrow enough for the HUD's column.
    std::string huella = juego::Huella(sello);
    if (huella.size() > 9) huella[9] = '\n';
    Poner(*texSello, huella);
    if (entero)
        Poner(*texEntero,
              EnGrupos(sello) + (abierta ? "\n\n" + EnGrupos(juego::Hex(partida->semillaJuego())) : ""));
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
        .OptionalRef("fondoSello", &SelloPartida::fondoSello, "a badge that does not change its colour")
        .Op("BtnSello", &SelloPartida::BtnSello)
        .Field("entero", &SelloPartida::entero);
}
