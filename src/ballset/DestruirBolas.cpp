#include "ballset/DestruirBolas.h"

#include <string>
#include <vector>

#include "ballset/PanelBolas.h"
#include "control/Tablero.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Graphic.h"
#include "state/Registry.h"

DestruirBolas::~DestruirBolas() {
    if (instancia == this) instancia = nullptr;
}

void DestruirBolas::Start() {
    instancia = this;
}

void DestruirBolas::BtnSelecBolas(int numero) {
    if (Tablero::instancia && Tablero::instancia->tipoBola == 1) return;
    bolas = numero;
    scrPanelBolas->texTotalBolas->text = std::to_string(numero);
    MostrarCorte();
}

void DestruirBolas::MostrarCorte() {
    eng::Object* set = scene().FindWithTag("bolaPadre");
    if (!set) return;
    const std::vector<eng::Object*> hijos = set->children();
    for (std::size_t i = 0; i < hijos.size(); ++i)
        hijos[i]->SetActive(bolas == 0 || i < static_cast<std::size_t>(bolas));
}

void DestruirBolas::DestruirBolasNoSelec() {
    const bool corta = bolas != 0 && !btnIntroOk;
    if (corta)
        if (eng::Object* set = scene().FindWithTag("bolaPadre")) {
            // Destruction is marked now and done at the end of the frame, so positions hold.
            const std::vector<eng::Object*> hijos = set->children();
            for (std::size_t i = static_cast<std::size_t>(bolas); i < hijos.size(); ++i)
                scene().Destroy(*hijos[i]);
        }
    bolas = 0;
    // A set the keypad chose keeps every ball the cut had put out of view.
    if (!corta) MostrarCorte();
}

void DestruirBolas::OcultarTecladoNoIntro() {
    if (!aniTeclado->GetBool("teclado")) return;
    btnIntroOk = false;
    aniTeclado->SetBool("teclado", false);
}
void DestruirBolas::SacarTeclado() {}

void DestruirBolas::Register(reg::Registry& r) {
    r.Class<DestruirBolas>("DestruirBolas")
        .Ref("scrPanelBolas", &DestruirBolas::scrPanelBolas)
        .Ref("aniTeclado", &DestruirBolas::aniTeclado)
        .Op("BtnSelecBolas", &DestruirBolas::BtnSelecBolas)
        .Op("DestruirBolasNoSelec", &DestruirBolas::DestruirBolasNoSelec)
        .Op("OcultarTecladoNoIntro", &DestruirBolas::OcultarTecladoNoIntro)
        .Op("SacarTeclado", &DestruirBolas::SacarTeclado)
        .Field("btnIntroOk", &DestruirBolas::btnIntroOk)
        .Field("bolas", &DestruirBolas::bolas);
}
