#include "scenes/Drum.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "scenes/DrumLayout.h"

namespace scenes {

namespace {

using eng::Quat;
using eng::Vec3;
using namespace drum;

// Paddles keep this far from the wall: too little for a ball to wedge in.
constexpr float kGap = 0.03f;
constexpr float kBladeThickness = 0.08f;
// Outer blades follow the wall from low on the side to just above the equator; the inner ones
// sweep the floor. Between the two ranges lies more than a ball's width, so no ball is ever
// pinched between the two sets turning against each other.
constexpr float kOuterFrom = 46, kOuterTo = 104, kOuterWidth = 0.3f;
constexpr int kOuterSegments = 7;
constexpr float kInnerFrom = 0, kInnerTo = 30, kInnerWidth = 0.22f;
constexpr int kInnerSegments = 4;
constexpr float kHubRadius = 0.3f;
constexpr float kArmReach = 1.25f;

// The wall is tiled in bands of latitude; tiles overlap their neighbours through the whole
// thickness so no seam is left for a ball. The floor is tiled finer, so it stays round and a lone
// ball rolls in to the paddles' hub and round the ring of the pull-out. Above the floor's bands
// the tiles are 18 degrees tall and about 0.45 wide: the fewer tiles, the cheaper each step. The
// seams between their flat faces lie within 1.519 of the centre, so a ball pressed into one stands
// at most 7 mm past the glass (1.51), too little to see; wider tiles would show.
constexpr float kBandEdges[] = {0, 4, 8, 12, 24, 36, 54, 72, 90, 108, 126, 144, 162, 180};
constexpr int kBands = sizeof(kBandEdges) / sizeof(kBandEdges[0]) - 1;
constexpr float kFloorTo = 36;  // the floor's bands end here
constexpr float kFloorTileWidth = 0.3f;
constexpr float kTileWidth = 0.45f;
constexpr float kTileMargin = 0.04f;
constexpr float kLidFromPolar = 144;  // the top walls above this make the lid
constexpr float kLidHinge = 1.1f;     // the lid's hinge, this far behind the axis

// The nozzle runs straight down under the pull-out point.
constexpr float kNozzleTop = -2.2f, kNozzleBottom = -2.86f, kNozzleInner = 0.25f;
constexpr float kBowlY = -3.1f, kBowlRim = 0.5f, kBowlDepth = 0.18f;

// Tangent along the meridian (growing polar angle) at a direction.
Vec3 Meridian(float polarDeg, float azimuthDeg) {
    float p = polarDeg * eng::kDeg2Rad, a = azimuthDeg * eng::kDeg2Rad;
    return {std::cos(p) * std::cos(a), std::sin(p), std::cos(p) * std::sin(a)};
}

float AngleDeg(Vec3 a, Vec3 b) {
    return std::acos(std::clamp(eng::Dot(a, b), -1.0f, 1.0f)) * eng::kRad2Deg;
}

std::shared_ptr<eng::Material> Look(const char* name, eng::Color c, float gloss, bool transparent = false) {
    auto m = std::make_shared<eng::Material>();
    m->name = name;
    m->color = c;
    m->glossiness = gloss;
    m->transparent = transparent;
    m->doubleSided = transparent;
    return m;
}

std::shared_ptr<eng::PhysicMaterial> Surface(float friction, float bounce) {
    auto m = std::make_shared<eng::PhysicMaterial>();
    m->friction = friction;
    m->bounciness = bounce;
    return m;
}

eng::Object& Piece(eng::Scene& s, const std::string& name, eng::Object* parent, Vec3 pos, Quat rot = {}) {
    eng::Object& o = s.Create(name, parent);
    o.transform().SetLocalPosition(pos);
    o.transform().SetLocalRotation(rot);
    return o;
}

eng::MeshRenderer& Show(eng::Object& o, std::shared_ptr<eng::Mesh> mesh, std::shared_ptr<eng::Material> mat) {
    auto& r = o.Add<eng::MeshRenderer>();
    r.mesh = std::move(mesh);
    r.material = std::move(mat);
    return r;
}

eng::BoxCollider& Solid(eng::Object& o, Vec3 size, std::shared_ptr<eng::PhysicMaterial> m) {
    auto& b = o.Add<eng::BoxCollider>();
    b.SetSize(size);
    b.SetMaterial(std::move(m));
    return b;
}

eng::BoxCollider& Trigger(eng::Object& o, Vec3 size, Vec3 centre = {}) {
    auto& b = o.Add<eng::BoxCollider>();
    b.SetSize(size);
    b.SetCenter(centre);
    b.SetTrigger(true);
    return b;
}

struct Looks {
    std::shared_ptr<eng::Material> glass = Look("cristal", {0.75f, 0.88f, 1.0f, 0.22f}, 0.9f, true);
    std::shared_ptr<eng::Material> glassBack = Look("cristalTras", {0.55f, 0.7f, 0.85f, 0.3f}, 0.9f, true);
    std::shared_ptr<eng::Material> wood = Look("madera", {0.55f, 0.34f, 0.17f, 1}, 0.25f);
    std::shared_ptr<eng::Material> metal = Look("palas", {0.78f, 0.79f, 0.83f, 1}, 0.7f);
    std::shared_ptr<eng::Material> grille = Look("reja", {0.25f, 0.25f, 0.28f, 1}, 0.6f);
    std::shared_ptr<eng::Material> green = Look("brasil", {0.1f, 0.62f, 0.25f, 0.35f}, 0.8f, true);
    std::shared_ptr<eng::Material> yellow = Look("brasilAro", {0.98f, 0.85f, 0.1f, 1}, 0.5f);
    std::shared_ptr<eng::Material> porcelain = Look("cuenco", {0.93f, 0.92f, 0.88f, 1}, 0.6f);
};

// Static thick walls around the inside of the sphere: the walls that close the outlet and the
// top are grouped as the outlet's and the drum's lids.
void BuildCage(eng::Scene& s, DrumParts& d, eng::Object& root, const Looks& looks) {
    auto wall = Surface(0.2f, 0.3f);
    eng::Object& jaula = Piece(s, "jaula", &root, {});
    // The lid swings about an upright hinge at the back of the opening: turned half round it hangs
    // behind the drum and the top is open.
    const Vec3 hinge = kCentre + Vec3{0, 0, kLidHinge};
    d.tapaBombo = &Piece(s, "tapaBombo", &jaula, hinge);
    eng::Object& tapaTobera = Piece(s, "tapaTobera", &jaula, {});
    const float outer = kRadius + kWall;
    int count = 0;
    auto tile = [&](eng::Object* parent, Vec3 n, Vec3 along, Vec3 size) {
        const Vec3 origin = parent == d.tapaBombo ? hinge : Vec3{};
        eng::Object& o = Piece(s, "pared" + std::to_string(count++), parent,
                               kCentre + n * (kRadius + kWall * 0.5f) - origin, Quat::LookRotation(along, n));
        o.SetTag("bombo");
        Solid(o, size, wall);
    };
    for (int i = 0; i < kBands; ++i) {
        const float p0 = kBandEdges[i], p1 = kBandEdges[i + 1], pm = (p0 + p1) * 0.5f, band = p1 - p0;
        eng::Object* parent = pm > kLidFromPolar ? d.tapaBombo : &jaula;
        if (i == 0 || i == kBands - 1) {
            const float half = outer * std::tan(band * eng::kDeg2Rad) + kTileMargin;
            tile(parent, {0, i == 0 ? -1.0f : 1.0f, 0}, {0, 0, 1}, {2 * half, kWall, 2 * half});
            continue;
        }
        const int around =
            std::max(8, static_cast<int>(std::ceil(2 * eng::kPi * kRadius * std::sin(pm * eng::kDeg2Rad) /
                                                   (p1 <= kFloorTo ? kFloorTileWidth : kTileWidth))));
        const float step = 360.0f / around;
        const float widest = (p0 < 90 && p1 > 90)
                                 ? 1.0f
                                 : std::max(std::sin(p0 * eng::kDeg2Rad), std::sin(p1 * eng::kDeg2Rad));
        const Vec3 size{2 * (outer * widest * std::tan(step * 0.5f * eng::kDeg2Rad) + kTileMargin), kWall,
                        2 * (outer * std::tan(band * 0.5f * eng::kDeg2Rad) + kTileMargin)};
        for (int j = 0; j < around; ++j) {
            // Every band has a tile centred on the outlet's meridian.
            const float a = -90 + j * step;
            const Vec3 n = Direction(pm, a);
            eng::Object* where = AngleDeg(n, OutletDirection()) < kOutletOpeningDeg ? &tapaTobera : parent;
            tile(where, n, Meridian(pm, a), size);
        }
    }
    // What shows of the lid: a wooden rim round its edge.
    const float rimPolar = kLidFromPolar * eng::kDeg2Rad;
    const float glass = kRadius + 0.02f;
    eng::Object& aro =
        Piece(s, "tapaBomboAro", d.tapaBombo, kCentre + Vec3{0, -glass * std::cos(rimPolar), 0} - hinge);
    Show(aro, eng::meshes::Torus(glass * std::sin(rimPolar), 0.04f, 48), looks.wood);
    d.tapaBombo->transform().SetLocalRotation(Quat::Euler(0, 180, 0));
}

// The inside face of the wall where the outlet's direction meets it: a point of the tile of its
// band on the outlet's meridian, with that tile's normal.
void OutletSpot(Vec3* point, Vec3* normal) {
    const float polar = kOutletPolarDeg;
    int band = 0;
    while (band + 1 < kBands && kBandEdges[band + 1] <= polar) ++band;
    const Vec3 n =
        band == 0 ? Vec3{0, -1, 0} : Direction((kBandEdges[band] + kBandEdges[band + 1]) * 0.5f, -90);
    const Vec3 out = OutletDirection();
    *point = kCentre + out * (kRadius / eng::Dot(out, n));
    *normal = n;
}

// One blade: boxes along the wall in the vertical plane at `azimuth`, `width` deep. With
// `oneHull` the blade collides as the single convex hull of its boxes instead of box by box: it has
// no faces inside it then, so a ball that the blade lands on when the paddles snap back to rest is
// pushed aside, never along the blade into the wall.
void Blade(eng::Scene& s, eng::Object& set, const std::string& name, float azimuth, float from, float to,
           int segments, float width, float thickness, const std::shared_ptr<eng::PhysicMaterial>& surface,
           const std::shared_ptr<eng::Material>& look, bool oneHull = false) {
    const float step = (to - from) / segments;
    const float rout = kRadius - kGap, rin = rout - width;
    const Vec3 size{thickness, width, 2 * rout * std::tan(step * 0.5f * eng::kDeg2Rad) + 0.02f};
    auto mesh = eng::meshes::Box(size);
    auto hull = std::make_shared<eng::TriangleMesh>();
    for (int i = 0; i < segments; ++i) {
        const float pm = from + (i + 0.5f) * step;
        const Vec3 n = Direction(pm, azimuth);
        const Vec3 at = n * ((rin + rout) * 0.5f);
        const Quat rot = Quat::LookRotation(Meridian(pm, azimuth), n);
        eng::Object& o = Piece(s, name + "_" + std::to_string(i), &set, at, rot);
        o.SetTag("palas");
        Show(o, mesh, look);
        if (!oneHull) {
            Solid(o, size, surface);
            continue;
        }
        const auto box = mesh->ToTriangleMesh();
        const unsigned base = static_cast<unsigned>(hull->vertices.size());
        for (Vec3 v : box->vertices) hull->vertices.push_back(at + rot * v);
        for (unsigned k : box->indices) hull->indices.push_back(base + k);
    }
    if (!oneHull) return;
    eng::Object& o = Piece(s, name, &set, {});
    o.SetTag("palas");
    auto& c = o.Add<eng::MeshCollider>();
    c.SetMesh(hull);
    c.SetConvex(true);
    c.SetMaterial(surface);
}

eng::Object& PaddleSet(eng::Scene& s, eng::Object& root, const char* name) {
    eng::Object& set = Piece(s, name, &root, kCentre);
    auto& body = set.Add<eng::Rigidbody>();
    body.SetKinematic(true);
    body.SetMass(5);
    return set;
}

void BuildPaddles(eng::Scene& s, DrumParts& d, eng::Object& root, const Looks& looks) {
    auto surface = Surface(0.3f, 0.2f);
    eng::Object& palas = PaddleSet(s, root, "palas");
    eng::Object& inte = PaddleSet(s, root, "palasInte");
    d.palas = &palas;
    d.palasInte = &inte;

    const Vec3 armSize{kBladeThickness, 0.1f, kArmReach - 0.05f};
    auto armMesh = eng::meshes::Box(armSize);
    for (int k = 0; k < 3; ++k) {
        const float a = kOuterAzimuth[k];
        Blade(s, palas, "pala" + std::to_string(k), a, kOuterFrom, kOuterTo, kOuterSegments, kOuterWidth,
              kBladeThickness, surface, looks.metal);
        const Vec3 out{std::cos(a * eng::kDeg2Rad), 0, std::sin(a * eng::kDeg2Rad)};
        eng::Object& arm = Piece(s, "brazo" + std::to_string(k), &palas,
                                 out * ((kArmReach + 0.05f) * 0.5f) + Vec3{0, kArmHeight, 0},
                                 Quat::LookRotation(out, Vec3::Up()));
        arm.SetTag("palas");
        Solid(arm, armSize, surface);
        Show(arm, armMesh, looks.metal);
    }
    const Vec3 shaft{0.1f, kArmHeight + 0.05f + 1.15f, 0.1f};
    eng::Object& eje = Piece(s, "eje", &palas, {0, (kArmHeight + 0.05f - 1.15f) * 0.5f, 0});
    eje.SetTag("palas");
    Solid(eje, shaft, surface);
    Show(eje, eng::meshes::Box(shaft), looks.metal);

    for (int k = 0; k < 3; ++k)
        Blade(s, inte, "palaInte" + std::to_string(k), kInnerAzimuth[k], kInnerFrom, kInnerTo, kInnerSegments,
              kInnerWidth, kInnerBladeThickness, surface, looks.wood, true);
    // A hub keeps balls off the axis: a ball the blades push slides in along a blade to the hub
    // and rides round on the ring the pull-out trigger lies on.
    const float floorAtHub = -std::sqrt(kRadius * kRadius - kHubRadius * kHubRadius) + kGap;
    const float hubTop = -(kRadius - kGap - kInnerWidth);
    auto hub = eng::meshes::Cylinder(kHubRadius, hubTop - floorAtHub, 24);
    eng::Object& cubo = Piece(s, "cubo", &inte, {0, (hubTop + floorAtHub) * 0.5f, 0});
    cubo.SetTag("palas");
    auto& hull = cubo.Add<eng::MeshCollider>();
    hull.SetMesh(hub->ToTriangleMesh());
    hull.SetConvex(true);
    hull.SetMaterial(surface);
    Show(cubo, hub, looks.wood);
}

// Lap trigger on the path of the outer arms (out of reach of the inner set), centred on arm 0 at
// rest, so the third pass of a turn comes just before the set is back at rest.
void BuildLapTrigger(eng::Scene& s, DrumParts& d, eng::Object& root) {
    d.cuentaVueltas = &Piece(s, "cuentaVueltas", &root, kCentre + Vec3{0.7f, kArmHeight, 0});
    Trigger(*d.cuentaVueltas, {0.25f, 0.3f, 0.12f});
}

// The pull-out point outside the outlet. Its trigger is a thin patch on the inside of the wall,
// too small for two balls to touch at once: the ball caught is the one the paddles brought there,
// whatever its number (of several balls reported in one step, the engine tells the lowest
// numbered first).
void BuildPullOut(eng::Scene& s, DrumParts& d, eng::Object& root) {
    const Vec3 p = PullOutPoint();
    Vec3 spot, normal;
    OutletSpot(&spot, &normal);
    // Local z runs along the meridian, y out through the wall.
    const Quat q = Quat::LookRotation(eng::Cross({1, 0, 0}, normal), normal);
    d.sacaBola = &Piece(s, "sacaBola", &root, p, q);
    constexpr float kThin = 0.02f;
    const Vec3 centre = q.Inverse() * (spot - normal * (kThin * 0.5f) - p);
    eng::BoxCollider& t = Trigger(*d.sacaBola, {kPatchWidth, kThin, kPatchLength}, centre);
    t.SetEnabled(false);  // the drum opens it when it stops
}

void BuildNozzleAndBowl(eng::Scene& s, DrumParts& d, eng::Object& root, const Looks& looks) {
    const Vec3 p = PullOutPoint();
    eng::Object& tobera = Piece(s, "tobera", &root, {p.x, (kNozzleTop + kNozzleBottom) * 0.5f, p.z});
    const int staves = 8;
    const float height = kNozzleTop - kNozzleBottom, thick = 0.1f;
    const float r = kNozzleInner + thick * 0.5f;
    const Vec3 size{2 * (kNozzleInner + thick) * std::tan(eng::kPi / staves) + 0.02f, height, thick};
    auto surface = Surface(0.2f, 0.2f);
    for (int i = 0; i < staves; ++i) {
        const float a = 360.0f * i / staves;
        const Vec3 out{std::cos(a * eng::kDeg2Rad), 0, std::sin(a * eng::kDeg2Rad)};
        eng::Object& o =
            Piece(s, "duela" + std::to_string(i), &tobera, out * r, Quat::LookRotation(out, Vec3::Up()));
        Solid(o, size, surface);
    }
    d.toberaBola = &Piece(s, "toberaBola", &root, {p.x, -2.5f, p.z});
    Trigger(*d.toberaBola, {0.44f, 0.12f, 0.44f}).SetEnabled(false);

    auto bowl = eng::meshes::Bowl(kBowlRim, kBowlDepth, 32);
    d.cuenco = &Piece(s, "cuenco", &root, {p.x, kBowlY, p.z});
    Show(*d.cuenco, bowl, looks.porcelain);
    auto& mc = d.cuenco->Add<eng::MeshCollider>();
    mc.SetMesh(bowl->ToTriangleMesh());
    mc.SetMaterial(Surface(0.5f, 0.2f));
}

// What the player sees of the three models; none of it collides.
void BuildLooks(eng::Scene& s, DrumParts& d, eng::Object& root, const Looks& looks) {
    const Vec3 n = OutletDirection();
    const Vec3 p = PullOutPoint();
    // The glass's opening (around its -y) faces the outlet.
    d.looks.cristal = &Piece(s, "cristal", &root, kCentre, Quat::LookRotation({1, 0, 0}, -n));
    Show(*d.looks.cristal, eng::meshes::Shell(kRadius + 0.01f, 2 * kOutletOpeningDeg, 48), looks.glass);
    // The back half, a shade darker, so the drum reads as round.
    eng::Object& tras = Piece(s, "cristalTras", &root, kCentre, Quat::LookRotation({1, 0, 0}, {0, 0, 1}));
    d.looks.cristalTras = &Show(tras, eng::meshes::Shell(kRadius + 0.04f, 180, 48), looks.glassBack);
    const float lidY = -kRadius * std::cos(kLidFromPolar * eng::kDeg2Rad);
    eng::Object& tapaTras = Piece(s, "cristalTapaTras", &root, kCentre + Vec3{0, lidY, 0});
    d.looks.cristalTapaTras = &Show(
        tapaTras, eng::meshes::Disc(kRadius * std::sin(kLidFromPolar * eng::kDeg2Rad), 48), looks.glassBack);
    eng::Object& tapa =
        Piece(s, "toberaTapa", &root, kCentre + n * (kRadius + 0.02f), Quat::LookRotation({1, 0, 0}, n));
    d.looks.toberaTapa =
        &Show(tapa, eng::meshes::Disc(kRadius * std::tan(kOutletOpeningDeg * eng::kDeg2Rad)), looks.wood);

    d.looks.bordeMadera = &Piece(s, "bordeMadera", &root, kCentre);
    Show(*d.looks.bordeMadera, eng::meshes::Torus(kRadius + kWall * 0.5f, 0.06f, 64), looks.wood);
    const float backZ = 1.2f;
    d.looks.adornoMaderaTras =
        &Piece(s, "adornoMaderaTras", &root, kCentre + Vec3{0, 0, backZ + 0.05f}, Quat::Euler(90, 0, 0));
    Show(*d.looks.adornoMaderaTras,
         eng::meshes::Torus(std::sqrt(kRadius * kRadius - backZ * backZ) + 0.06f, 0.045f, 48), looks.wood);
    d.looks.toberaMadera = &Piece(s, "toberaMadera", &root, {p.x, (kNozzleTop + kNozzleBottom) * 0.5f, p.z});
    Show(*d.looks.toberaMadera,
         eng::meshes::Tube(kNozzleInner + 0.06f, kNozzleInner, kNozzleTop - kNozzleBottom), looks.wood);
    // The neck from the outlet to the top of the nozzle.
    const Vec3 from = kCentre + n * (kRadius + kWall - 0.05f);
    const Vec3 to{p.x, kNozzleTop, p.z};
    eng::Object& cuello = Piece(s, "cuello", d.looks.toberaMadera, {}, {});
    cuello.transform().SetPosition((from + to) * 0.5f);
    cuello.transform().SetRotation(Quat::LookRotation({1, 0, 0}, (to - from).Normalized()));
    Show(cuello, eng::meshes::Tube(kNozzleInner + 0.06f, kNozzleInner, eng::Distance(from, to)), looks.wood);
    d.looks.adorMadeCuenUp = &Piece(s, "adorMadeCuenUp", &root, {p.x, kNozzleBottom, p.z});
    Show(*d.looks.adorMadeCuenUp, eng::meshes::Torus(kNozzleInner + 0.07f, 0.035f), looks.wood);
    d.looks.adorMadeCuen = &Piece(s, "adorMadeCuen", &root, {p.x, kBowlY + kBowlDepth * 0.5f, p.z});
    Show(*d.looks.adorMadeCuen, eng::meshes::Torus(kBowlRim + 0.02f, 0.035f), looks.wood);

    // The grille model: rings of latitude and meridians.
    d.looks.reja = &Piece(s, "reja", &root, kCentre);
    for (int i = 1; i < 6; ++i) {
        const float polar = 30.0f * i;
        eng::Object& ring = Piece(s, "aro" + std::to_string(i), d.looks.reja,
                                  {0, -(kRadius + 0.02f) * std::cos(polar * eng::kDeg2Rad), 0});
        Show(ring, eng::meshes::Torus((kRadius + 0.02f) * std::sin(polar * eng::kDeg2Rad), 0.02f, 48),
             looks.grille);
    }
    for (int i = 0; i < 6; ++i) {
        eng::Object& m =
            Piece(s, "meridiano" + std::to_string(i), d.looks.reja, {}, Quat::Euler(90, 30.0f * i, 0));
        Show(m, eng::meshes::Torus(kRadius + 0.02f, 0.02f, 48), looks.grille);
    }
    d.looks.reja->SetActive(false);

    d.looks.brasil = &Piece(s, "brasil", &root, kCentre, Quat::LookRotation({1, 0, 0}, -n));
    Show(*d.looks.brasil, eng::meshes::Shell(kRadius + 0.01f, 2 * kOutletOpeningDeg, 48), looks.green);
    eng::Object& aro = Piece(s, "aroBrasil", d.looks.brasil, {});
    aro.transform().SetRotation(Quat::Identity());
    Show(aro, eng::meshes::Torus(kRadius + kWall * 0.5f, 0.07f, 64), looks.yellow);
    d.looks.brasil->SetActive(false);

    // The stand the drum sits on, behind the nozzle.
    eng::Object& pie = Piece(s, "pie", &root, kCentre + Vec3{0, -2.6f, 0.6f});
    Show(pie, eng::meshes::Cylinder(0.22f, 1.8f), looks.wood);
}

}  // namespace

DrumParts BuildDrum(eng::Scene& scene) {
    eng::PhysicsWorld& physics = scene.System<eng::PhysicsWorld>();
    physics.SetBounds(kWorldMin, kWorldMax);
    physics.SetSleepThresholds(kSleepLinear, kSleepAngular);
    physics.SetSolverIterations(kSolverIterations);
    DrumParts d;
    Looks looks;
    // The root stays at the origin, so the pieces' local places are world places.
    d.bombo = &scene.Create("bombo");
    BuildCage(scene, d, *d.bombo, looks);
    BuildPaddles(scene, d, *d.bombo, looks);
    BuildLapTrigger(scene, d, *d.bombo);
    BuildPullOut(scene, d, *d.bombo);
    BuildNozzleAndBowl(scene, d, *d.bombo, looks);
    BuildLooks(scene, d, *d.bombo, looks);
    return d;
}

}  // namespace scenes
