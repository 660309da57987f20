/*
 * Frees a ball that enters the trigger from its parent and records it under its name, but does
 * nothing while DestruirBolas has btnIntroOk set.
 */
#include "draw/TapasTubos.h"

#include "ballset/DestruirBolas.h"
#include "ballset/PanelBolas.h"
#include "control/Tablero.h"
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
    // The board does the recording if there is one; otherwise the ball's own entry is set to 1
    // here.
    if (Tablero::instancia)
        Tablero::instancia->DesactivarLuces(bola.name());
    else
        keys::SetInt(store(), keys::NumerosBombo, bola.name(), 1);
}

void TapasTubos::Register(reg::Registry& r) {
    r.Class<TapasTubos>("TapasTubos").Ref("scrPanelBolas", &TapasTubos::scrPanelBolas);
}
