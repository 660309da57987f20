/*
 * Runs one draw from the button press to the stopped drum. The press starts the drum with the
 * nozzle and bowl colliders off, and a routine later enables the object's own box trigger. Paddle
 * passes through that trigger count nVueltas down; the last one enables the nozzle, turns the
 * trigger off and stops the drum a moment later. The stored setting decides how many passes that
 * takes.
 */
#include "draw/CuentaVueltas.h"

#include <string>

#include "draw/Bombo.h"
#include "draw/CamaraMove.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Object.h"
#include "platform/ui/Graphic.h"
#include "state/Keys.h"
#include "state/Registry.h"

void CuentaVueltas::Start() {
    tobera->SetEnabled(false);
    if (auto* t = Trigger()) t->SetEnabled(false);
    cuenco->SetEnabled(false);
    // A stored 0 would start the countdown at 0, which never meets the test for 1 in
    // OnTriggerEnter, so it becomes one turn.
    if (keys::GetInt(store(), keys::numeroVueltas) == 0) keys::SetInt(store(), keys::numeroVueltas, 1);
    nVueltasPor = keys::GetInt(store(), keys::numeroVueltas);
    nVueltas = kPasesPorVuelta * nVueltasPor;
    MostrarVueltas();
}

void CuentaVueltas::OnTriggerEnter(eng::Collider& other) {
    // Passes reported in the step the trigger went off are not counted.
    auto* t = Trigger();
    if (!t || !t->enabled() || other.object().tag() != "palas") return;
    // Gets through on the pass that finds 1 left: a setting of 2 starts the count at 6, so the
    // sixth pass ends the draw. The count is refilled here because BtnIniciaBombo does not set it.
    if (nVueltas-- != 1) return;
    nVueltas = kPasesPorVuelta * nVueltasPor;
    tobera->SetEnabled(true);
    StartRoutine(RetardoParar());
    t->SetEnabled(false);
}

eng::BoxCollider* CuentaVueltas::Trigger() const {
    return object().Get<eng::BoxCollider>();
}

// A setting outside 1 to 5 still shows its number but leaves the image's colour as it was.
void CuentaVueltas::MostrarVueltas() {
    texNvueltas->text = std::to_string(nVueltasPor);
    if (nVueltasPor == 1)
        imgNvueltas->color = {1, 0, 1, 0.9f};
    else if (nVueltasPor >= 2 && nVueltasPor <= 5)
        imgNvueltas->color = {0, 0.55f, 1, 0.9f};
}

void CuentaVueltas::BtnIniciaBombo() {
    ++tiradas;
    tobera->SetEnabled(false);
    cuenco->SetEnabled(false);
    scrBombo->BomboActivo();
    StartRoutine(RetardoTrigger());
}

// Steps 1 to 5, then back to 1. Refilling nVueltas makes a change during a draw start its count
// afresh.
void CuentaVueltas::BtnNumeroVueltas() {
    nVueltasPor = nVueltasPor >= 5 ? 1 : nVueltasPor + 1;
    keys::SetInt(store(), keys::numeroVueltas, nVueltasPor);
    nVueltas = kPasesPorVuelta * nVueltasPor;
    MostrarVueltas();
}

eng::Routine CuentaVueltas::RetardoTrigger() {
    co_await eng::Wait(0.3);
    // A set just poured in is mixed first; the draw's own turn counts from then on.
    while (scrBombo && scrBombo->Mezclando()) co_await eng::Wait(scrBombo->mezcla);
    if (auto* t = Trigger()) t->SetEnabled(true);
}

eng::Routine CuentaVueltas::RetardoParar() {
    co_await eng::Wait(0.05);
    scrBombo->BomboDesActivo();
}

void CuentaVueltas::Register(reg::Registry& r) {
    r.Class<CuentaVueltas>("CuentaVueltas")
        .Unica("scrBombo", &CuentaVueltas::scrBombo)
        .Ref("tobera", &CuentaVueltas::tobera)
        .Ref("cuenco", &CuentaVueltas::cuenco)
        .Ref("texNvueltas", &CuentaVueltas::texNvueltas)
        .Ref("imgNvueltas", &CuentaVueltas::imgNvueltas)
        .Unica("scrCamaraMove", &CuentaVueltas::scrCamaraMove, "a draw scene may run without the camera")
        .Op("BtnIniciaBombo", &CuentaVueltas::BtnIniciaBombo)
        .Op("BtnNumeroVueltas", &CuentaVueltas::BtnNumeroVueltas)
        .Op("RetardoTrigger", &CuentaVueltas::RetardoTrigger)
        .Op("RetardoParar", &CuentaVueltas::RetardoParar)
        .Field("nVueltas", &CuentaVueltas::nVueltas)
        .Field("nVueltasPor", &CuentaVueltas::nVueltasPor)
        .Field("tiradas", &CuentaVueltas::tiradas)
        .Field("texNvueltas", [](const CuentaVueltas& c) -> reg::Value {
            return c.texNvueltas ? c.texNvueltas->text : std::string();
        });
}
