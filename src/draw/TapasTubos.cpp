/*
 * Hands the number of each ball that enters the lid trigger to the panel, unless the keypad is
 * placing balls, in which case the ball is left untouched, parent included.
 */
#include "draw/TapasTubos.h"

#include "draw/NumeroBola.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Object.h"
#include "state/Registry.h"

void TapasTubos::OnTriggerEnter(eng::Collider& other) {
    eng::Object& bola = other.object();
    if (bola.tag() != "bola") return;
    if (scrPanelBolas->TecladoColoca()) return;
    if (bola.parent()) bola.Detach();
    scrPanelBolas->EnBombo(NumeroBola::De(bola));
}

void TapasTubos::Register(reg::Registry& r) {
    r.Class<TapasTubos>("TapasTubos").Unica("scrPanelBolas", &TapasTubos::scrPanelBolas);
}
