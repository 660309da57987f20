#include "control/RotulosTablero.h"

#include "art/BallArt.h"
#include "art/LookColours.h"
#include "control/BoardModel.h"
#include "game/Partida.h"
#include "platform/scene/Object.h"
#include "platform/ui/Graphic.h"
#include "state/Registry.h"

keys::Estado RotulosTablero::Estado(const Rotulo& r) {
    if (r.foto && r.foto->enabled()) return keys::Estado::Sacada;
    return r.luces && r.luces->activeSelf() ? keys::Estado::Fuera : keys::Estado::EnBombo;
}

void RotulosTablero::Rotular(int tipoBola) {
    tipo = tipoBola;
    for (std::size_t n = 1; n < rotulos.size(); ++n) {
        if (!rotulos[n].texto) continue;
        rotulos[n].texto->text = BoardLabel(tipo, static_cast<int>(n));
        rotulos[n].estado = -1;
    }
}

void RotulosTablero::Update() {
    const int tipoBola = static_cast<int>(partida->tipo());
    if (tipoBola != tipo) Rotular(tipoBola);
    // A drawn picture card carries its own number, large.
    const bool cartas = partida->tipo() == keys::Tipo::Cartas;
    // The board's own operations light, darken and fill the slots; the labels follow them.
    for (Rotulo& r : rotulos) {
        if (!r.texto) continue;
        const keys::Estado estado = Estado(r);
        r.texto->SetEnabled(!(cartas && estado == keys::Estado::Sacada));
        // The picture's tint follows the custom colour as it is mixed: so do the band and its ink.
        if (estado == keys::Estado::Sacada && r.banda && r.foto) {
            r.banda->color = r.foto->color;
            r.texto->color = r.foto->color == eng::Color::White() ? pictures::BallArt::kInk
                                                                  : pictures::InkOn(r.foto->color);
        }
        if (static_cast<int>(estado) == r.estado) continue;
        r.estado = static_cast<int>(estado);
        if (r.banda) r.banda->SetEnabled(estado == keys::Estado::Sacada && !cartas);
        if (estado != keys::Estado::Sacada)
            r.texto->color = estado == keys::Estado::EnBombo ? kEspera : kFuera;
    }
}

void RotulosTablero::Register(reg::Registry& r) {
    r.Class<RotulosTablero>("RotulosTablero").Modelo("partida", &RotulosTablero::partida);
}
