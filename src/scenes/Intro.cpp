#include "scenes/Intro.h"

#include <memory>
#include <string>
#include <vector>

#include "art/BallArt.h"
#include "art/WoodGrain.h"
#include "draw/AudBolasInicio.h"
#include "draw/AudGolpeBolas.h"
#include "draw/CuencoIni.h"
#include "draw/Inicio.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Building.h"
#include "scenes/DrumLayout.h"
#include "scenes/Scenes.h"
#include "state/Registry.h"

namespace scenes {

namespace {

using namespace building;

using eng::Color;
using eng::Quat;
using eng::Vec2;
using eng::Vec3;

constexpr float kBallRadius = drum::kBallRadius;

// Six short tubes in a row above a wide bowl; each tube's lid holds up to two balls.
constexpr int kTubes = Inicio::kTapas;
constexpr int kBalls = Inicio::kBolas;
constexpr float kPitch = 0.42f;
constexpr float kTubeInner = kBallRadius + 0.025f;
constexpr float kTubeOuter = kTubeInner + 0.02f;
constexpr float kTubeHeight = 0.72f;
constexpr float kLidTop = 0.95f;
constexpr float kLidThickness = 0.04f;
constexpr float kDrop = 0.06f;  // a ball appears this far above where it comes to rest

constexpr float kBowlRim = 1.35f;
constexpr float kBowlDepth = 0.62f;
constexpr float kBowlY = 0;  // the bowl's centre: bottom at -depth/2, rim at +depth/2
constexpr float kTableY = kBowlY - kBowlDepth * 0.5f - 0.18f;

// The numbers printed on the intro balls, one from every band and in mixed order.
constexpr int kNumbers[kBalls] = {7, 23, 41, 58, 66, 89, 12, 35, 52, 74, 90};

// The camera: the tubes at first, then down after the falling balls into the bowl.
constexpr Vec3 kCamStart{0, 1.05f, 4.0f};
constexpr Vec3 kCamStartLook{0, 0.62f, 0};
constexpr Vec3 kCamMid{0, 1.35f, 3.1f};
constexpr Vec3 kCamMidLook{0, 0.25f, 0};
constexpr Vec3 kCamBowl{0, 2.25f, 1.75f};
constexpr Vec3 kCamBowlLook{0, -0.12f, 0};

Quat Looking(Vec3 from, Vec3 to) {
    return Quat::LookRotation(to - from);
}

std::shared_ptr<eng::Material> Look(const char* name, Color c, float gloss) {
    auto m = std::make_shared<eng::Material>();
    m->name = name;
    m->color = c;
    m->glossiness = gloss;
    return m;
}

// A turned-wood picture, for the bowl and the table.
std::shared_ptr<eng::Texture> Wood(const char* name, int seed, float stretch) {
    constexpr int kSize = 256;
    auto t = std::make_shared<eng::Texture>(kSize, kSize, name);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            t->SetPixel(x, y, pictures::WoodGrain::At(x / float(kSize), stretch * y / float(kSize), seed));
    t->Touch();
    return t;
}

eng::Object& Solid(eng::Scene& s, const std::string& name, eng::Object* parent, Vec3 pos,
                   const std::shared_ptr<eng::Mesh>& mesh, const std::shared_ptr<eng::Material>& look) {
    eng::Object& o = s.Create(name, parent);
    o.transform().SetLocalPosition(pos);
    auto& r = o.Add<eng::MeshRenderer>();
    r.mesh = mesh;
    r.material = look;
    return o;
}

// The narrowest screen that sees the intro whole; narrower ones keep its width.
constexpr float kFitAspect = 1.25f;

// Tube 0 stands on the camera's left, so the balls come in and fall from left to right.
float TubeX(int tube) {
    return ((kTubes - 1) * 0.5f - tube) * kPitch;
}

// Ball i rests in tube i % 6, the first six on the lids, the rest on top of them.
Vec3 RestOf(int ball) {
    const int slot = ball / kTubes;
    return {TubeX(ball % kTubes), kLidTop + kBallRadius + 0.002f + slot * 2 * kBallRadius, 0};
}

// The camera and the flight that follows the balls down to the bowl.
eng::Animator& BuildIntroCamera(eng::Scene& scene) {
    eng::Object& cam = scene.Create("camara");
    cam.transform().SetLocalPosition(kCamStart);
    cam.transform().SetLocalRotation(Looking(kCamStart, kCamStartLook));
    auto& camera = cam.Add<eng::Camera>();
    camera.fieldOfView = 45;
    // Held upright, the tubes and the bowl stay in sight from side to side.
    camera.fitAspect = kFitAspect;
    camera.background = {0.10f, 0.13f, 0.24f, 1};
    auto& camAnim = cam.Add<eng::Animator>();
    eng::Pose start;
    start.localPosition = kCamStart;
    start.localRotation = Looking(kCamStart, kCamStartLook);
    camAnim.SetPose("camaraInicio", false, start);
    eng::Pose mid;
    mid.localPosition = kCamMid;
    mid.localRotation = Looking(kCamMid, kCamMidLook);
    mid.duration = 0.7f;
    eng::Pose bowl;
    bowl.localPosition = kCamBowl;
    bowl.localRotation = Looking(kCamBowl, kCamBowlLook);
    bowl.duration = 1.1f;
    camAnim.SetPoses("camaraInicio", true, {mid, bowl});
    return camAnim;
}

// The table and the wooden bowl the balls land in, with the component that counts them.
CuencoIni& BuildIntroBowl(eng::Scene& scene, const std::shared_ptr<eng::PhysicMaterial>& felt) {
    auto woodBowl = Look("cuencoIni", Color::White(), 0.45f);
    woodBowl->mainTexture = Wood("maderaCuenco", 3, 4);
    woodBowl->doubleSided = true;
    auto cloth = Look("mesa", {0.11f, 0.36f, 0.24f, 1}, 0.1f);

    eng::Object& mesa =
        Solid(scene, "mesa", nullptr, {0, kTableY - 0.1f, 0}, eng::meshes::Box({9, 0.2f, 5}), cloth);
    auto& tableTop = mesa.Add<eng::BoxCollider>();
    tableTop.SetSize({9, 0.2f, 5});
    tableTop.SetMaterial(felt);

    Solid(scene, "pie", nullptr, {0, (kTableY + kBowlY - kBowlDepth * 0.5f) * 0.5f, 0},
          eng::meshes::Cylinder(0.42f, kBowlY - kBowlDepth * 0.5f - kTableY + 0.02f, 40), woodBowl);

    auto bowlMesh = eng::meshes::Bowl(kBowlRim, kBowlDepth, 48);
    eng::Object& bowl = Solid(scene, "cuencoIni", nullptr, {0, kBowlY, 0}, bowlMesh, woodBowl);
    bowl.SetTag("audBolaIni");
    auto& bowlCollider = bowl.Add<eng::MeshCollider>();
    bowlCollider.SetMesh(bowlMesh->ToTriangleMesh());
    bowlCollider.SetMaterial(felt);
    auto& cuencoIni = bowl.Add<CuencoIni>();
    Solid(scene, "borde", &bowl, {0, kBowlDepth * 0.5f, 0}, eng::meshes::Torus(kBowlRim, 0.035f, 64, 12),
          Look("bordeCuenco", {0.45f, 0.26f, 0.12f, 1}, 0.5f));
    return cuencoIni;
}

// The rack: six glass tubes on a wooden beam, a lid under each; returns the lids.
std::vector<eng::Object*> BuildIntroRack(eng::Scene& scene) {
    auto glass = Look("tubosIni", {0.82f, 0.92f, 1.0f, 0.22f}, 0.9f);
    glass->transparent = true;
    auto lidLook = Look("tapaIni", {0.80f, 0.16f, 0.14f, 1}, 0.4f);
    auto beamLook = Look("vigaIni", {0.55f, 0.34f, 0.17f, 1}, 0.3f);
    beamLook->mainTexture = Wood("maderaViga", 5, 6);
    auto slick = std::make_shared<eng::PhysicMaterial>();
    slick->friction = 0.1f;
    slick->bounciness = 0.1f;

    eng::Object& rack = scene.Create("tubosIni");
    const float rackWidth = 2 * (kBowlRim + 0.22f) + 0.16f;
    const float beamY = kLidTop + kTubeHeight + 0.05f;
    Solid(scene, "viga", &rack, {0, beamY, -0.02f}, eng::meshes::Box({rackWidth, 0.1f, 0.5f}), beamLook);
    // Two posts carry the beam, clear of the bowl's rim.
    for (float side : {-1.0f, 1.0f}) {
        const float postHeight = beamY - kTableY;
        Solid(scene, side < 0 ? "posteIzq" : "posteDer", &rack,
              {side * (kBowlRim + 0.22f), kTableY + postHeight * 0.5f, -0.02f},
              eng::meshes::Cylinder(0.05f, postHeight, 20), beamLook);
    }
    auto tubeMesh = eng::meshes::Tube(kTubeOuter, kTubeInner, kTubeHeight, 32);
    auto tubeWalls = tubeMesh->ToTriangleMesh();
    auto lidMesh = eng::meshes::Cylinder(kTubeOuter + 0.025f, kLidThickness, 32);
    std::vector<eng::Object*> tapas;
    for (int i = 0; i < kTubes; ++i) {
        const float x = TubeX(i);
        eng::Object& tube = Solid(scene, "tubo" + std::to_string(i), &rack,
                                  {x, kLidTop + kTubeHeight * 0.5f, 0}, tubeMesh, glass);
        auto& walls = tube.Add<eng::MeshCollider>();
        walls.SetMesh(tubeWalls);
        walls.SetMaterial(slick);
        eng::Object& lid = Solid(scene, "tapa" + std::to_string(i), &rack,
                                 {x, kLidTop - kLidThickness * 0.5f, 0}, lidMesh, lidLook);
        auto& plate = lid.Add<eng::BoxCollider>();
        plate.SetSize({2 * kTubeOuter, kLidThickness, 2 * kTubeOuter});
        plate.SetMaterial(slick);
        tapas.push_back(&lid);
    }
    return tapas;
}

// The balls, printed as the game's coloured balls and hidden until the show brings them in.
std::vector<eng::Object*> BuildIntroBalls(eng::Scene& scene) {
    const pictures::BallArt& art = pictures::BallArt::Get(pictures::BallSet::Numbers);
    auto ballLook = Look("bolasIni", Color::White(), 0.85f);
    ballLook->mainTexture = art.Atlas(pictures::Look::Color);
    auto bounce = std::make_shared<eng::PhysicMaterial>();
    bounce->friction = 0.3f;
    bounce->bounciness = 0.3f;
    auto click = Clip(scene, "fx/golpe");
    auto thud = Clip(scene, "fx/cuenco");
    eng::Object& bolasIni = scene.Create("bolasIni");
    std::vector<eng::Object*> bolas;
    for (int i = 0; i < kBalls; ++i) {
        const int n = kNumbers[i];
        eng::Object& ball = scene.Create(std::to_string(n), &bolasIni);
        ball.SetTag("audBola");
        ball.transform().SetLocalPosition(RestOf(i) + Vec3{0, kDrop, 0});
        // The print faces +z; turn it a little so the row does not look stamped.
        ball.transform().SetLocalRotation(Quat::Euler(0, -12.0f + 5.0f * (i % 6), 8.0f * ((i % 3) - 1)));
        auto& body = ball.Add<eng::Rigidbody>();
        body.SetMass(2);
        body.SetAngularDrag(0.3f);
        auto& sphere = ball.Add<eng::SphereCollider>();
        sphere.SetRadius(kBallRadius);
        sphere.SetMaterial(bounce);
        ball.Add<eng::AudioSource>(click);
        ball.Add<AudGolpeBolas>();
        auto& r = ball.Add<eng::MeshRenderer>();
        r.mesh = art.Mesh(n, kBallRadius);
        r.material = ballLook;
        // A second shape in the same body, with its own source: the thud of landing in the bowl.
        eng::Object& eco = scene.Create("eco", &ball);
        auto& ecoSphere = eco.Add<eng::SphereCollider>();
        ecoSphere.SetRadius(kBallRadius);
        ecoSphere.SetMaterial(bounce);
        eco.Add<eng::AudioSource>(thud);
        eco.Add<AudBolasInicio>();
        ball.SetActive(false);
        bolas.push_back(&ball);
    }
    return bolas;
}

struct IntroButtons {
    eng::Canvas* canva = nullptr;  // the start canvas
    eng::Object* btnPlay = nullptr;
    eng::Object* btnExit = nullptr;
};

// The play button on the start canvas, shown once every ball is in, and the skip button, on a
// canvas of its own so it can show before the start canvas does.
IntroButtons BuildIntroButtons(eng::Scene& scene) {
    IntroButtons b;
    eng::Object& canvasInicio = ScreenCanvas(scene, "canvasInicio", 0);
    b.canva = canvasInicio.Get<eng::Canvas>();
    b.canva->SetEnabled(false);
    b.btnPlay = &scene.Create("btnPlay", &canvasInicio);
    Rect(*b.btnPlay, {0.5f, 0}, {0, 150}, {220, 220});
    Picture(*b.btnPlay, Color::White(), "buttonRound");
    Picture(Fill(scene, "icono", *b.btnPlay, 62), {0.22f, 0.78f, 0.32f, 1}, "play").raycastTarget = false;

    eng::Object& canvasExit = ScreenCanvas(scene, "canvasExit", 1);
    b.btnExit = &scene.Create("btnExit", &canvasExit);
    Rect(*b.btnExit, {1, 1}, {-130, -110}, {190, 120});
    Picture(*b.btnExit, {0.16f, 0.2f, 0.34f, 0.9f}, "button", false);
    Picture(Fill(scene, "icono", *b.btnExit, 40), Color::White(), "arrowRight").raycastTarget = false;
    b.btnExit->SetActive(false);
    return b;
}

}  // namespace

void BuildIntro(eng::Scene& scene) {
    RegisterComponents();
    const reg::Registry& registry = reg::Registry::Instance();
    scene.System<eng::PhysicsWorld>().SetSubsteps(drum::kSubsteps);

    eng::Animator& camara = BuildIntroCamera(scene);
    auto felt = std::make_shared<eng::PhysicMaterial>();
    felt->friction = 0.6f;
    felt->bounciness = 0.05f;
    CuencoIni& cuencoIni = BuildIntroBowl(scene, felt);
    std::vector<eng::Object*> tapas = BuildIntroRack(scene);
    std::vector<eng::Object*> bolas = BuildIntroBalls(scene);
    IntroButtons botones = BuildIntroButtons(scene);

    // The show.
    auto& inicio = scene.Create("inicio").Add<Inicio>();
    inicio.bolas = bolas;
    inicio.tapas = tapas;
    inicio.camara = &camara;
    inicio.canva = botones.canva;
    inicio.btnExit = botones.btnExit;

    auto iniciar = registry.Bind(inicio, "BtnInicio");
    auto retardo = registry.Bind(cuencoIni, "BtnRetardoPlay");
    Press(*botones.btnPlay, [iniciar, retardo] {
        iniciar();
        retardo();
    });
    Press(*botones.btnExit, registry.Bind(cuencoIni, "BtnExitDemo"));
}

}  // namespace scenes
