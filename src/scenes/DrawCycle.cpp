/*
 * Turns the bare pieces that BuildDrum made into a working draw. BuildDrawCycle places the
 * waypoint and the stand, adds the components and their audio sources to the pieces, and only then
 * links them, since the links point at colliders and transforms that must already exist.
 * BuildStandTap comes afterwards, because it needs the Cuenco that the returned DrawCycle carries.
 */
#include "scenes/DrawCycle.h"

#include <memory>

#include "draw/Bombo.h"
#include "draw/Cuenco.h"
#include "draw/CuentaVueltas.h"
#include "draw/SacaBola.h"
#include "draw/ToberaBola.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "scenes/Building.h"
#include "scenes/Drum.h"
#include "scenes/DrumLayout.h"
#include "state/Registry.h"

namespace scenes {

namespace {

using namespace building;
using eng::Vec3;

// The ball on show is a little larger than life: Cuenco gives it a local scale of 802.962 under
// the stand, so the stand's own scale sets its size.
constexpr float kShowDiameter = 0.42f;
// Diameter wanted, divided by the diameter the ball has at Cuenco's local scale. With a radius of
// 0.1, for example, this gives 0.42 / (802.962 * 0.2), about 0.0026.
constexpr float kStandScale = kShowDiameter / (Cuenco::kEscalaBola * 2 * drum::kBallRadius);
constexpr Vec3 kWaypoint{0.3f, -2.6f, -1.15f};
constexpr Vec3 kStand{0.85f, -2.35f, -1.55f};

}  // namespace

DrawCycle BuildDrawCycle(eng::Scene& scene, const DrumParts& d) {
    eng::Object& targetBola1 = Place(scene, "targetBola1", kWaypoint);
    eng::Object& targetBola2 = Place(scene, "targetBola2", kStand);
    targetBola2.transform().SetLocalScale(kStandScale);
    // The support is not a child of the stand, whose tiny scale would shrink it. Its centre lies
    // 0.21 + 0.06 = 0.27 below the ball's; being 0.08 tall, it ends 0.02 short of the ball's
    // underside.
    eng::Object& soporte = Place(scene, "soporte", kStand - Vec3{0, kShowDiameter * 0.5f + 0.06f, 0});
    {
        auto& r = soporte.Add<eng::MeshRenderer>();
        r.mesh = eng::meshes::Cylinder(0.14f, 0.08f);
        r.material = std::make_shared<eng::Material>();
        r.material->name = "soporte";
        r.material->color = {0.55f, 0.34f, 0.17f, 1};
        r.material->glossiness = 0.25f;
    }

    auto& bombo = d.bombo->Add<Bombo>();
    d.bombo->Add<eng::AudioSource>(Clip(scene, "fx/bombo"));
    auto& cuentaVueltas = d.cuentaVueltas->Add<CuentaVueltas>();
    d.sacaBola->Add<SacaBola>();
    auto& tobera = d.toberaBola->Add<ToberaBola>();
    auto& toberaAudio = d.toberaBola->Add<eng::AudioSource>(Clip(scene, "fx/tobera"));
    auto& cuenco = d.cuenco->Add<Cuenco>();
    // Made without a clip, unlike the drum's and the nozzle's sources: Cuenco holds three clips of
    // its own, set below.
    auto& cuencoAudio = d.cuenco->Add<eng::AudioSource>();

    bombo.palas = &d.palas->transform();
    bombo.palasInte = &d.palasInte->transform();
    // BuildPullOut leaves this trigger disabled, and so does BuildNozzleAndBowl with the nozzle's
    // box linked next.
    bombo.sacaBolas = d.sacaBola->Get<eng::BoxCollider>();

    cuentaVueltas.tobera = d.toberaBola->Get<eng::BoxCollider>();
    cuentaVueltas.cuenco = d.cuenco->Get<eng::MeshCollider>();

    tobera.cuenco = d.cuenco->Get<eng::MeshCollider>();
    tobera.audMi = &toberaAudio;

    cuenco.audLanzar = Clip(scene, "fx/lanzar");
    cuenco.audBola = Clip(scene, "fx/cuenco");
    cuenco.audTablero = Clip(scene, "fx/tablero");
    cuenco.audMi = &cuencoAudio;
    // Handed to Cuenco only; the bowl's collider keeps the bouncier surface it got in
    // BuildNozzleAndBowl.
    cuenco.bolaCuenco = std::make_shared<eng::PhysicMaterial>();
    cuenco.bolaCuenco->friction = 0.8f;
    cuenco.bolaCuenco->bounciness = 0.05f;
    cuenco.targetBola1 = &targetBola1.transform();
    cuenco.targetBola2 = &targetBola2.transform();
    return {&bombo, &cuentaVueltas, &tobera, &cuenco};
}

void BuildStandTap(eng::Scene& scene, Cuenco& cuenco) {
    // A tap on the ball on show: the ball itself has no collider then, so the stand takes it.
    eng::Object& toque = Place(scene, "toqueBola", kStand);
    // Radius 0.252 against the ball's 0.21, so a tap just beside the ball counts too.
    toque.Add<eng::SphereCollider>().SetRadius(kShowDiameter * 0.6f);
    // The handler is looked up by its name as text, so renaming it means changing this string as
    // well.
    toque.Add<eng::Tappable>().onTap = reg::Registry::Instance().Bind(cuenco, "btnToqueBola");
}

}  // namespace scenes
