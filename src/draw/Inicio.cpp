/*
 * Runs two timed sequences. Start reveals the objects in bolas one at a time and then enables the
 * canvas; BtnInicio hides those in tapas one at a time and then sets the camera's animator flag.
 * The stored btnExit value links one run to the next: it is written after the last ball and read
 * by the next Start.
 */
#include "draw/Inicio.h"

#include <cstddef>

#include "platform/scene/Object.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "state/Keys.h"
#include "state/Registry.h"

void Inicio::Start() {
    // The skip button only shows once the ball show has been seen to its end.
    if (keys::GetInt(store(), keys::btnExit) == 1) btnExit->SetActive(true);
    StartRoutine(ActivarBolas());
}

eng::Routine Inicio::ActivarBolas() {
    // The wait comes before each ball, so eleven balls take about 2.2 seconds. A shorter vector
    // ends the loop sooner.
    for (std::size_t i = 0; i < kBolas && i < bolas.size(); ++i) {
        co_await eng::Wait(kPaso);
        bolas[i]->SetActive(true);
    }
    canva->SetEnabled(true);
    // Only 0 is replaced, so another stored value is kept.
    if (keys::GetInt(store(), keys::btnExit) == 0) keys::SetInt(store(), keys::btnExit, 1);
}

void Inicio::BtnInicio() {
    StartRoutine(ActivarTapas());
}

eng::Routine Inicio::ActivarTapas() {
    for (std::size_t i = 0; i < kTapas && i < tapas.size(); ++i) {
        co_await eng::Wait(kPaso);
        tapas[i]->SetActive(false);
    }
    camara->SetBool("camaraInicio", true);
}

void Inicio::Register(reg::Registry& r) {
    r.Class<Inicio>("Inicio")
        .Ref("bolas", &Inicio::bolas)
        .Ref("tapas", &Inicio::tapas)
        .Ref("camara", &Inicio::camara)
        .Ref("canva", &Inicio::canva)
        .Ref("btnExit", &Inicio::btnExit)
        .Op("ActivarBolas", &Inicio::ActivarBolas)
        .Op("BtnInicio", &Inicio::BtnInicio)
        .Op("ActivarTapas", &Inicio::ActivarTapas)
        .Field("bolas", &Inicio::bolas)
        .Field("tapas", &Inicio::tapas)
        .Field("camara", &Inicio::camara)
        .Field("canva", &Inicio::canva)
        .Field("btnExit", &Inicio::btnExit);
}
