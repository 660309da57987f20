/*
 * Turns the drum's two paddle sets once per physics step, according to bomboOn, bomboInfinito, the
 * mezcla countdown and aReposo. The public methods mostly change those flags, the sound and the
 * button colour; FixedUpdate reads the flags and does the turning. A draw calls BomboActivo, then
 * BomboDesActivo, which sends the paddles to rest and leaves a routine waiting for that before the
 * pull-out opens and espera goes from 0 to 1. CierraToberaTapa then sets espera to 2, which ends
 * the nozzle wait.
 */
#include "draw/Bombo.h"

#include <cmath>

#include "draw/EffectSound.h"
#include "game/Partida.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Object.h"
#include "platform/scene/Random.h"
#include "platform/scene/Time.h"
#include "platform/ui/Graphic.h"
#include "state/Registry.h"

namespace {
constexpr eng::Color kBtnOff{1, 0, 0, 1};
constexpr eng::Color kBtnOn{0, 1, 0, 1};

// Turns the set one step towards its nearest rest angle; true once it stands there.
bool StepToRest(eng::Transform& set, eng::Rigidbody* body, float maxDeg) {
    // The yaw is read from where the set's local forward points, within -180 to 180. At yaw 100,
    // 100 / 120 rounds to 1, so rest is 120; with maxDeg 2.5 the set goes to 102.5 and returns
    // false. From 117.5 on it lands exactly on 120.
    const eng::Vec3 f = set.localRotation() * eng::Vec3::Forward();
    const float yaw = std::atan2(f.x, f.z) * eng::kRad2Deg;
    const float rest = Bombo::kReposoCada * std::round(yaw / Bombo::kReposoCada);
    const bool there = std::fabs(rest - yaw) <= maxDeg;
    const eng::Quat local = eng::Quat::Euler(0, there ? rest : yaw + std::copysign(maxDeg, rest - yaw), 0);
    // A body is moved in world space, so the parent's rotation is put back in front of the local
    // one; a set without a body has its transform turned directly.
    const eng::Quat parent = set.parent() ? set.parent()->rotation() : eng::Quat::Identity();
    if (body)
        body->MoveRotation(parent * local);
    else
        set.SetLocalRotation(local);
    return there;
}
}  // namespace

void Bombo::Start() {
    rPalas = palas->object().Get<eng::Rigidbody>();
    rPalasInte = palasInte->object().Get<eng::Rigidbody>();
    NuevasVueltas();
}

void Bombo::FixedUpdate() {
    const float dt = time().deltaTime;
    // An open settings panel freezes the countdown as well as the mixing turn.
    bool mezclando = Mezclando() && !mezclaEnPausa;
    if (mezclando) {
        mezcla -= dt;
        // Told once, on the step that takes mezcla to zero or below: from the next step on
        // Mezclando() is false and this block is skipped.
        if (!Mezclando()) partida->MezclaTermina();
        if (!Mezclando() && !bomboOn && !bomboInfinito) {
            PalasEnReposo();
            mezclando = false;
        }
    }
    // The countdown above goes on during this turn, but the spin below is skipped, even if bomboOn
    // is set meanwhile.
    if (aReposo) {
        aReposo = !GiraAReposo();
        return;
    }
    const bool girando = bomboOn || bomboInfinito || mezclando;
    if (girando && rPalas) rPalas->MoveRotation(rPalas->rotation() * eng::Quat::Euler(rRotacion * dt));
    if (rPalasInte && (girando || espera == 1)) {
        // The nozzle wait turns the inner set once more on top of its own spin.
        eng::Quat q = rPalasInte->rotation();
        // With both conditions true the inner set takes this step twice: -110 degrees per second
        // becomes -220.
        const eng::Quat paso = eng::Quat::Euler(rRotacion1 * dt);
        if (girando) q = q * paso;
        if (espera == 1) q = q * paso;
        rPalasInte->MoveRotation(q);
    }
}

// The signs differ, so the two sets turn against each other. kGiroReposo matches the top of this
// range; raising one calls for a look at the other.
void Bombo::NuevasVueltas() {
    rRotacion = {0, static_cast<float>(random().Range(100, 125)), 0};
    rRotacion1 = {0, static_cast<float>(random().Range(-125, -100)), 0};
}

// The sets turn back over a few steps rather than jump: a blade that jumped could land on a ball
// and push it through the wall.
void Bombo::PalasEnReposo() {
    aReposo = true;
}

// Both sets are stepped before the results are combined; calling them inside the && would hold the
// inner set still until the outer one had arrived.
bool Bombo::GiraAReposo() {
    const float paso = kGiroReposo * time().deltaTime;
    const bool fuera = StepToRest(*palas, rPalas, paso);
    const bool dentro = StepToRest(*palasInte, rPalasInte, paso);
    return fuera && dentro;
}

eng::AudioSource* Bombo::Sonido() const {
    return object().Get<eng::AudioSource>();
}

void Bombo::BomboActivo() {
    espera = 0;
    bomboOn = true;
    NuevasVueltas();
    fx::Play(*this, Sonido());
}

// In endless mode the flag and the sound stay on: the paddles still go to rest for the pull-out,
// then FixedUpdate resumes the spin once aReposo clears.
void Bombo::BomboDesActivo() {
    if (!bomboInfinito) {
        bomboOn = false;
        if (auto* s = Sonido()) s->Stop();
    }
    PalasEnReposo();
    StartRoutine(AbreEnReposo());
}

// The pull-out opens, and the nozzle's wait starts, only once the paddles stand at rest: a blade
// still turning back would sweep a ball onto it.
eng::Routine Bombo::AbreEnReposo() {
    while (aReposo) co_await eng::Wait(0);
    AbreToberaTapa();
    StartRoutine(RetardoEsperaBola());
}

void Bombo::AbreToberaTapa() {
    sacaBolas->SetEnabled(true);
}

eng::Routine Bombo::RetardoEsperaBola() {
    co_await eng::Wait(1);
    // CierraToberaTapa may have set 2 during this second; the check keeps the late routine from
    // reopening the wait.
    if (espera == 0) espera = 1;
}

void Bombo::CierraToberaTapa() {
    espera = 2;
}

void Bombo::ActivarPalas() {
    bomboOn = true;
}

void Bombo::DesActivarPalas() {
    // The set has poured in: the paddles turn on to mix it, then stop at their rest angles.
    bomboOn = false;
    mezcla = kMezcla;
    mezclaEnPausa = false;
}

// The first press only arms the mode and turns the button green; the drum starts when
// ActivaBomboDeMenu copies preInfinito. A second press ends the mode and the sound at once.
void Bombo::BomboInfinito() {
    if (preInfinito) {
        bomboInfinito = false;
        preInfinito = false;
        if (auto* s = Sonido()) s->Stop();
        btnInfinito->color = kBtnOff;
    } else {
        preInfinito = true;
        btnInfinito->color = kBtnOn;
    }
}

// preInfinito is left alone, since ActivaBomboDeMenu restores the endless mode from it.
void Bombo::ParaBomboDeMenu() {
    bomboOn = false;
    mezclaEnPausa = true;
    bomboInfinito = false;
    if (auto* s = Sonido()) s->Stop();
}

void Bombo::ActivaBomboDeMenu() {
    mezclaEnPausa = false;
    bomboInfinito = preInfinito;
    if (!bomboInfinito) return;
    bomboOn = true;
    if (auto* s = Sonido(); s && fx::ListenerOn(*this)) {
        s->SetLoop(true);
        fx::Play(*this, s);
    }
}

void Bombo::ParaBomboFin() {
    // Zeroed directly, so a mix cut short here does not reach MezclaTermina.
    mezcla = 0;
    preInfinito = false;
    bomboOn = false;
    bomboInfinito = false;
    btnInfinito->color = kBtnOff;
    if (auto* s = Sonido()) s->Stop();
}

void Bombo::Register(reg::Registry& r) {
    r.Class<Bombo>("Bombo")
        .Modelo("partida", &Bombo::partida)
        .Ref("palas", &Bombo::palas)
        .Ref("palasInte", &Bombo::palasInte)
        .Ref("sacaBolas", &Bombo::sacaBolas)
        .Ref("btnInfinito", &Bombo::btnInfinito)
        .Op("BomboActivo", &Bombo::BomboActivo)
        .Op("BomboDesActivo", &Bombo::BomboDesActivo)
        .Op("AbreToberaTapa", &Bombo::AbreToberaTapa)
        .Op("RetardoEsperaBola", &Bombo::RetardoEsperaBola)
        .Op("CierraToberaTapa", &Bombo::CierraToberaTapa)
        .Op("ActivarPalas", &Bombo::ActivarPalas)
        .Op("DesActivarPalas", &Bombo::DesActivarPalas)
        .Op("BomboInfinito", &Bombo::BomboInfinito)
        .Op("ParaBomboDeMenu", &Bombo::ParaBomboDeMenu)
        .Op("ActivaBomboDeMenu", &Bombo::ActivaBomboDeMenu)
        .Op("ParaBomboFin", &Bombo::ParaBomboFin)
        .Field("bomboOn", &Bombo::bomboOn)
        .Field("bomboInfinito", &Bombo::bomboInfinito)
        .Field("preInfinito", &Bombo::preInfinito)
        .Field("espera", &Bombo::espera)
        .Field("mezcla", &Bombo::mezcla)
        .Field("aReposo", &Bombo::aReposo);
}
