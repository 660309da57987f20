#include "ballset/DestruirBolas.h"

#include "ballset/PanelBolas.h"
#include "platform/ui/Animator.h"
#include "state/Registry.h"

DestruirBolas::~DestruirBolas() {
    if (instancia == this) instancia = nullptr;
}

void DestruirBolas::Start() {
    instancia = this;
}

void DestruirBolas::RemapRefs(const eng::RefMap& m) {
    m(scrPanelBolas);
    m(aniTeclado);
}

void DestruirBolas::BtnSelecBolas(int) {}
void DestruirBolas::DestruirBolasNoSelec() {}
void DestruirBolas::OcultarTecladoNoIntro() {}
void DestruirBolas::SacarTeclado() {}

void DestruirBolas::Register(reg::Registry& r) {
    r.Class<DestruirBolas>("DestruirBolas")
        .Op("BtnSelecBolas", &DestruirBolas::BtnSelecBolas)
        .Op("DestruirBolasNoSelec", &DestruirBolas::DestruirBolasNoSelec)
        .Op("OcultarTecladoNoIntro", &DestruirBolas::OcultarTecladoNoIntro)
        .Op("SacarTeclado", &DestruirBolas::SacarTeclado)
        .Field("btnIntroOk", &DestruirBolas::btnIntroOk);
}
