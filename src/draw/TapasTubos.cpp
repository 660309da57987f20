#include "draw/TapasTubos.h"

#include "ballset/DestruirBolas.h"
#include "ballset/PanelBolas.h"
#include "control/Tablero.h"
#include "draw/NumeroBola.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Object.h"
#include "state/Keys.h"
#include "state/Registry.h"

void TapasTubos::OnTriggerEnter(eng::Collider& other) {
    eng::Object& bola = other.object();
    if (bola.tag() != "bola") return;
    // The keypad lays its range out itself.
    if (DestruirBolas::instancia && DestruirBolas::instancia->btnIntroOk) return;
    if (bola.parent()) bola.Detach();
    const int n = NumeroBola::De(bola);
    if (Tablero::instancia)
        Tablero::instancia->EnBombo(n);
    else
        keys::SetInt(store(), keys::NumerosBombo, n, static_cast<int>(keys::Estado::EnBombo));
}

void TapasTubos::Register(reg::Registry& r) {
    r.Class<TapasTubos>("TapasTubos").Ref("scrPanelBolas", &TapasTubos::scrPanelBolas);
}
