#include "control/RotulosTablero.h"

#include "art/BallArt.h"
#include "art/LookColours.h"
#include "control/BoardModel.h"
#include "game/Partida.h"
#include "platform/scene/Object.h"
#include "platform/ui/Graphic.h"
#include "state/Registry.h"

int RotulosTablero::Estado(const Rotulo& r) {
    if (r.foto && r.foto->enabled()) return 2;
    return r.luces && r.luces->activeSelf() ? 0 : 1;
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
    const bool cartas = tipo == 2;
    // The board's own operations light, darken and fill the slots; the labels follow them.
    for (Rotulo& r : rotulos) {
        if (!r.texto) continue;
        const int estado = Estado(r);
        r.texto->SetEnabled(!(cartas && estado == 2));
        // The picture's tint follows the custom colour as it is mixed: so do the band and its ink.
        if (estado == 2 && r.banda && r.foto) {
            r.banda->color = r.foto->color;
            r.texto->color = r.foto->color == eng::Color::White() ? pictures::BallArt::kInk
                                                                  : pictures::InkOn(r.foto->color);
        }
        if (estado == r.estado) continue;
        r.estado = estado;
        if (r.banda) r.banda->SetEnabled(estado == 2 && !cartas);
        if (estado != 2) r.texto->color = estado == 1 ? kEspera : kFuera;
    }
}

void RotulosTablero::Register(reg::Registry& r) {
    r.Class<RotulosTablero>("RotulosTablero").Modelo("partida", &RotulosTablero::partida);
}
