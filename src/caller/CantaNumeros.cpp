#include "caller/CantaNumeros.h"

#include "looks/TextoCartas.h"
#include "state/Registry.h"

void CantaNumeros::RemapRefs(const eng::RefMap& m) {
    m(scrTextoCartas);
}

void CantaNumeros::RecuperaTexto() {}
void CantaNumeros::RecuperraPartida(int) {}

void CantaNumeros::Register(reg::Registry& r) {
    r.Class<CantaNumeros>("CantaNumeros")
        .Op("RecuperaTexto", &CantaNumeros::RecuperaTexto)
        .Op("RecuperraPartida", &CantaNumeros::RecuperraPartida)
        .Field("texUltimaCarta", &CantaNumeros::texUltimaCarta);
}
