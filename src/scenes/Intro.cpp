#include "scenes/Intro.h"

#include <memory>
#include <string>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "scenes/DrumLayout.h"

namespace scenes {

void BuildIntro(eng::Scene& scene) {
    eng::Object& cam = scene.Create("camara");
    cam.transform().SetLocalPosition({0, 0.6f, -3.5f});
    cam.transform().LookAt({0, 0, 0});
    auto& camera = cam.Add<eng::Camera>();

    auto bowlMesh = eng::meshes::Bowl(0.8f, 0.3f, 32);
    auto bowlLook = std::make_shared<eng::Material>();
    bowlLook->color = {0.93f, 0.92f, 0.88f, 1};
    eng::Object& bowl = scene.Create("cuencoIni");
    bowl.transform().SetLocalPosition({0, -0.6f, 0});
    auto& r = bowl.Add<eng::MeshRenderer>();
    r.mesh = bowlMesh;
    r.material = bowlLook;
    bowl.Add<eng::MeshCollider>().SetMesh(bowlMesh->ToTriangleMesh());

    auto ballMesh = eng::meshes::Sphere(drum::kBallRadius, 24);
    auto bounce = std::make_shared<eng::PhysicMaterial>();
    bounce->friction = 0.3f;
    bounce->bounciness = 0.5f;
    for (int i = 0; i < 5; ++i) {
        eng::Object& ball = scene.Create("bolaIni" + std::to_string(i + 1));
        ball.SetTag("audBolaIni");
        ball.transform().SetLocalPosition({-0.4f + 0.2f * i, 0.8f + 0.35f * i, 0.05f * (i % 2)});
        ball.Add<eng::Rigidbody>().SetMass(2);
        auto& sphere = ball.Add<eng::SphereCollider>();
        sphere.SetRadius(drum::kBallRadius);
        sphere.SetMaterial(bounce);
        auto look = std::make_shared<eng::Material>();
        look->color = {0.2f + 0.15f * i, 0.3f, 0.9f - 0.15f * i, 1};
        look->glossiness = 0.85f;
        auto& br = ball.Add<eng::MeshRenderer>();
        br.mesh = ballMesh;
        br.material = look;
    }

    eng::Engine& engine = scene.engine();
    camera.Invoke([&engine] { engine.LoadScene("juego"); }, kIntroSeconds);
}

}  // namespace scenes
