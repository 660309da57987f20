#include "scenes/BallSets.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "art/BallArt.h"
#include "art/BallMesh.h"
#include "art/CardArt.h"
#include "draw/AudGolpeBolas.h"
#include "draw/Cuenco.h"
#include "draw/NumeroBola.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Random.h"
#include "platform/scene/Scene.h"
#include "scenes/Drum.h"
#include "scenes/DrumLayout.h"

namespace scenes {

namespace tubes {

eng::Vec3 Place(int tube, int slot) {
    // The row of tubes is centred on x = 0: with ten tubes, tube 0 would stand 4.5 pitches to the
    // left and tube 9 as far to the right. The lowest ball starts 0.005 above the lid, so it does
    // not begin inside the lid's collider.
    return {(tube - (kTubes - 1) * 0.5f) * kPitch, kLidTop + drum::kBallRadius + 0.005f + slot * kStacking,
            0};
}

}  // namespace tubes

float CardBallScale() {
    // The divisions run left to right: the ratio of the two scales first, then that ratio divided
    // by the gain. BuildSet divides the ball's radius by the result, so the balls of this set are
    // as large in the tubes as the others.
    return Cuenco::kEscalaCartas / Cuenco::kEscalaBola / kCardShowGain;
}

namespace {

using eng::Quat;
using eng::Vec3;

// The stand holds a ball at a local rotation of (-90, 0, 0). The balls' meshes are turned the
// other way and the balls stand in their tubes held so, so both on the stand and in the tubes a
// ball shows its print to the front, upright.
const Quat kHeld = Quat::Euler(-90, 0, 0);

using pictures::BallArt;
using pictures::BallMesh;
using pictures::BallSet;
using pictures::CardArt;
using pictures::Look;

std::shared_ptr<eng::Material> BallMaterial(const std::string& name, std::shared_ptr<eng::Texture> texture) {
    auto m = std::make_shared<eng::Material>();
    m->name = name;
    m->mainTexture = std::move(texture);
    m->glossiness = 0.85f;
    return m;
}

// What every ball has whatever its set: its place in its tube, its body, its click and its mark.
struct BallKit {
    std::shared_ptr<eng::PhysicMaterial> surface;
    // Null when the engine has no audio service; the balls are then built with a source that has
    // no clip.
    std::shared_ptr<eng::AudioClip> click;
};

using Dress = std::function<void(int, eng::MeshRenderer&, float radius)>;

// Ball n in tube (n-1)/10, the first of a tube lowest.
Vec3 InTubes(int n) {
    // Ball 1 is tube 0 slot 0, ball 10 is tube 0 slot 9, ball 11 starts tube 1, and ball 75 is
    // tube 7 slot 4.
    return tubes::Place((n - 1) / tubes::kPerTube, (n - 1) % tubes::kPerTube);
}

// One set: `count` balls named "1" upwards, ball n standing at where(n). `scale` is the balls' own
// scale (the mesh and collider are that much smaller).
eng::Object& BuildSet(eng::Scene& s, const char* name, int count, float scale, const BallKit& kit,
                      const Dress& dress, const std::function<Vec3(int)>& where = InTubes) {
    eng::Object& set = s.CreateTemplate(name);
    set.SetTag("bolaPadre");
    const float radius = drum::kBallRadius / scale;
    for (int n = 1; n <= count; ++n) {
        eng::Object& ball = s.Create(std::to_string(n), &set);
        ball.SetTag("bola");
        ball.Add<NumeroBola>().numero = n;
        ball.transform().SetLocalPosition(where(n));
        ball.transform().SetLocalRotation(kHeld);
        ball.transform().SetLocalScale(scale);
        auto& body = ball.Add<eng::Rigidbody>();
        body.SetMass(s.engine().random().Range(1.0f, 3.0f));
        auto& sphere = ball.Add<eng::SphereCollider>();
        sphere.SetRadius(radius);
        sphere.SetMaterial(kit.surface);
        ball.Add<eng::AudioSource>(kit.click);
        ball.Add<AudGolpeBolas>();
        dress(n, ball.Add<eng::MeshRenderer>(), radius);
        s.Create("Hijo", &ball);
    }
    return set;
}

BallKit Kit(eng::Scene& s) {
    BallKit kit;
    kit.surface = std::make_shared<eng::PhysicMaterial>();
    kit.surface->friction = 0.2f;
    kit.surface->bounciness = 0.4f;
    if (eng::Audio* audio = s.engine().Service<eng::Audio>()) kit.click = audio->Load("fx/golpe");
    return kit;
}

// How each set's balls are printed and dressed.
struct SetDresses {
    Dress color, abc, cus, abcCus, carta;
};

// A ball's meshes held turned, full for the stand and the bowl, lighter for when it is small on
// screen: in the tubes, the drum and on its way to the board.
void Meshes(eng::MeshRenderer& r, const std::function<std::shared_ptr<eng::Mesh>(int, Quat)>& mesh) {
    const Quat undo = kHeld.Inverse();
    r.mesh = mesh(BallMesh::kFull, undo);
    r.lods.clear();
    for (int d = BallMesh::kFull + 1; d < BallMesh::kLevels; ++d)
        r.lods.push_back({mesh(d, undo), BallMesh::BelowPixels(d)});
}

SetDresses Dresses(const BallSets& b) {
    const BallArt& numbers = BallArt::Get(BallSet::Numbers);
    const BallArt& letters = BallArt::Get(BallSet::Letters);
    auto printed = [](const BallArt& art, std::shared_ptr<eng::Material> m) {
        return [&art, m](int n, eng::MeshRenderer& r, float radius) {
            Meshes(r, [&](int detail, Quat turn) { return art.Mesh(n, radius, detail, turn); });
            r.material = m;
        };
    };
    return {printed(numbers, b.matBolasColor), printed(letters, b.matBolasABC),
            printed(numbers, b.matBolasColorEmi), printed(letters, b.matBolasABCcus),
            [m63 = b.matTextu63, m75 = b.matTextu75](int n, eng::MeshRenderer& r, float radius) {
                Meshes(r, [&](int detail, Quat turn) { return CardArt::BallMesh(n, radius, detail, turn); });
                r.material = CardArt::AtlasOf(n) == 0 ? m63 : m75;
            }};
}

// The solid boxes of the paddles and their hubs, where they stand at rest.
void Solids(const eng::Object& o, std::vector<const eng::BoxCollider*>* out) {
    // Triggers are left out because they do not stop a ball. Children are visited too, since the
    // boxes may sit at any depth.
    if (const auto* box = o.Get<eng::BoxCollider>(); box && !box->isTrigger()) out->push_back(box);
    for (const eng::Object* child : o.children()) Solids(*child, out);
}

bool Clear(const std::vector<const eng::BoxCollider*>& solids, Vec3 p, float gap) {
    for (const eng::BoxCollider* box : solids) {
        // The point is taken into the box's own space, where a turned paddle is a plain upright
        // box. The distance is then in the box's units, so it equals the scene's only for an
        // unscaled box.
        const Vec3 q = box->object().transform().worldToLocal().MultiplyPoint(p);
        const Vec3 half = box->size() * 0.5f;
        // Clamping gives the box's nearest point: for half sizes of 1, a point at (3, 0, 0) gives
        // (1, 0, 0) and distance 2. A point inside is its own nearest, at distance 0, and is
        // refused for any positive gap.
        const Vec3 nearest{std::clamp(q.x, -half.x, half.x), std::clamp(q.y, -half.y, half.y),
                           std::clamp(q.z, -half.z, half.z)};
        if (eng::Distance(q, nearest) < gap) return false;
    }
    return true;
}

}  // namespace

std::vector<Vec3> PlacesInDrum(const DrumParts& d, int count) {
    std::vector<const eng::BoxCollider*> solids;
    for (const eng::Object* set : {d.palas, d.palasInte})
        if (set) Solids(*set, &solids);
    // One ball's diameter and 0.02 more, so neighbours on the grid do not touch at the start and
    // are not pushed apart.
    constexpr float kPitch = 2 * drum::kBallRadius + 0.02f;
    // How far a ball's centre may lie from the drum's centre; the ball's surface then stays at
    // least 0.03 inside the drum's radius.
    constexpr float kReach = drum::kRadius - drum::kBallRadius - 0.03f;
    // Rounded down, so a step on an axis never passes kReach: a quotient of 4.7 gives -4 to 4,
    // nine places along each axis. The corners of this cube are cut off by the distance test
    // below.
    constexpr int kSteps = static_cast<int>(kReach / kPitch);
    std::vector<Vec3> places;
    for (int i = -kSteps; i <= kSteps; ++i)
        for (int j = -kSteps; j <= kSteps; ++j)
            for (int k = -kSteps; k <= kSteps; ++k) {
                const Vec3 p = drum::kCentre + Vec3{i * kPitch, j * kPitch, k * kPitch};
                if (eng::Distance(p, drum::kCentre) <= kReach && Clear(solids, p, drum::kBallRadius + 0.02f))
                    places.push_back(p);
            }
    // The lowest first, as balls at rest lie: the set settles at once.
    std::stable_sort(places.begin(), places.end(), [](Vec3 a, Vec3 b) { return a.y < b.y; });
    // With too few places a debug build stops here. Without asserts the shorter list is returned,
    // and the at() in BuildRecoverySets throws for the first ball that has no place.
    assert(static_cast<int>(places.size()) >= count && "the drum holds every ball of a set");
    // Limited to the places found, since growing the list would fill it with points at the origin.
    places.resize(static_cast<std::size_t>(std::min<int>(count, static_cast<int>(places.size()))));
    return places;
}

void BuildRecoverySets(eng::Scene& s, BallSets& b, const DrumParts& d) {
    const BallKit kit = Kit(s);
    // Takes the materials that BuildBallSets put into b.
    const SetDresses dresses = Dresses(b);
    const int cards = CardArt::Get(false).count();
    // One list serves all four sets; a smaller set takes the front of it, which holds the lowest
    // places.
    const std::vector<Vec3> places = PlacesInDrum(d, std::max(BallArt::kNumbers, cards));
    // Ball numbers start at 1 and the list at 0. The list is held by reference, which is enough
    // because BuildSet calls this only while it runs.
    auto inDrum = [&places](int n) { return places.at(static_cast<std::size_t>(n - 1)); };
    b.instBolaColorR = &BuildSet(s, "instBolaColorR", BallArt::kNumbers, 1, kit, dresses.color, inDrum);
    b.instBolaABCR = &BuildSet(s, "instBolaABCR", BallArt::kLetters, 1, kit, dresses.abc, inDrum);
    b.instBolaCusR = &BuildSet(s, "instBolaCusR", BallArt::kNumbers, 1, kit, dresses.cus, inDrum);
    // The card balls use the same places as the others, since their scale and smaller or larger
    // mesh cancel out to the common radius.
    b.instBolaCartaR = &BuildSet(s, "instBolaCartaR", cards, CardBallScale(), kit, dresses.carta, inDrum);
}

BallSets BuildBallSets(eng::Scene& s) {
    BallSets b;
    const BallArt& numbers = BallArt::Get(BallSet::Numbers);
    const BallArt& letters = BallArt::Get(BallSet::Letters);
    const CardArt& cards = CardArt::Get(false);
    const CardArt& gold = CardArt::Get(true);

    // The wood and gold atlases are only handed out as textures; no material is made with them
    // here.
    b.textuColor = numbers.Atlas(Look::Color);
    b.textuColorMadera = numbers.Atlas(Look::Wood);
    b.textuColorCus = numbers.Atlas(Look::Custom);
    b.textuColorABC = letters.Atlas(Look::Color);
    b.textuMaderaABC = letters.Atlas(Look::Wood);
    b.textuCusABC = letters.Atlas(Look::Custom);
    b.textu63 = cards.BallAtlas(0);
    b.textu75 = cards.BallAtlas(1);
    b.textu63Oro = gold.BallAtlas(0);
    b.textu75Oro = gold.BallAtlas(1);

    b.matBolasColor = BallMaterial("matBolasColor", b.textuColor);
    b.matBolasColorEmi = BallMaterial("matBolasColorEmi", b.textuColorCus);
    b.matBolasABC = BallMaterial("matBolasABC", b.textuColorABC);
    // This material and the next start with the same atlas but are separate objects, so a change
    // to one leaves the other as it is.
    b.matBolasABCemi = BallMaterial("matBolasABCemi", b.textuCusABC);
    b.matBolasABCcus = BallMaterial("matBolasABCcus", b.textuCusABC);
    b.matTextu63 = BallMaterial("matTextu63", b.textu63);
    b.matTextu75 = BallMaterial("matTextu75", b.textu75);

    const BallKit kit = Kit(s);
    // Must come after the materials above, whose pointers the dresses copy.
    const SetDresses dresses = Dresses(b);
    b.instBolaColor = &BuildSet(s, "instBolaColor", BallArt::kNumbers, 1, kit, dresses.color);
    b.instBolaABC = &BuildSet(s, "instBolaABC", BallArt::kLetters, 1, kit, dresses.abc);
    b.instBolaCus = &BuildSet(s, "instBolaCus", BallArt::kNumbers, 1, kit, dresses.cus);
    b.instBolaABCcus = &BuildSet(s, "instBolaABCcus", BallArt::kLetters, 1, kit, dresses.abcCus);
    b.instBolaCarta = &BuildSet(s, "instBolaCarta", cards.count(), CardBallScale(), kit, dresses.carta);
    return b;
}

namespace {

// Two slopes and two upright sides lead the balls of the outer tubes in to the drum's opening.
void BuildFunnel(eng::Scene& s, eng::Object& tubos, const std::shared_ptr<eng::PhysicMaterial>& surface) {
    using namespace tubes;
    constexpr float kThick = 0.06f;
    // The funnel reaches 0.1 beyond the outer walls on each side and begins 0.16 below the lids'
    // upper face, which leaves room for the lids and the trigger volume under them.
    const float outerX = kTubes * kPitch * 0.5f + 0.1f, top = kLidTop - 0.16f;
    const float run = outerX - kFunnelInnerX, drop = top - kFunnelBottom;
    // Run and drop are the legs of a right triangle: its long side is the plank's length, and its
    // angle the plank's tilt.
    const float length = std::sqrt(run * run + drop * drop);
    const float slope = std::atan2(drop, run) * eng::kRad2Deg;
    auto look = std::make_shared<eng::Material>();
    look->name = "tolva";
    look->color = {0.8f, 0.9f, 1.0f, 0.14f};
    look->glossiness = 0.9f;
    look->transparent = true;
    look->doubleSided = true;
    auto piece = [&](const char* name, Vec3 pos, Quat rot, Vec3 size) {
        eng::Object& o = s.Create(name, &tubos);
        o.transform().SetLocalPosition(pos);
        o.transform().SetLocalRotation(rot);
        auto& c = o.Add<eng::BoxCollider>();
        // Collider and mesh take the same size, so a ball rolls on exactly what is seen.
        c.SetSize(size);
        c.SetMaterial(surface);
        auto& r = o.Add<eng::MeshRenderer>();
        r.mesh = eng::meshes::Box(size);
        r.material = look;
    };
    const float midX = (outerX + kFunnelInnerX) * 0.5f, midY = (top + kFunnelBottom) * 0.5f;
    // Each slope's upper face runs from the outer top edge down to the inner bottom edge.
    const float lift = kThick * 0.5f / std::cos(slope * eng::kDeg2Rad);
    const Vec3 size{length, kThick, 2 * kFunnelHalfDepth};
    // The left plank turns by the negative angle and the right one by the positive, so both fall
    // towards the middle.
    piece("tolvaIzq", {-midX, midY - lift, 0}, Quat::Euler(0, 0, -slope), size);
    piece("tolvaDer", {midX, midY - lift, 0}, Quat::Euler(0, 0, slope), size);
    // The sides stand on the funnel's bottom and rise 0.1 above the slopes, ending 0.02 below the
    // underside of the lids.
    const float height = top - kFunnelBottom + 0.1f;
    for (float side : {-1.0f, 1.0f})
        piece(side < 0 ? "tolvaFrente" : "tolvaFondo",
              {0, kFunnelBottom + height * 0.5f, side * kFunnelHalfDepth}, Quat::Identity(),
              {2 * outerX, height, 0.03f});
}

}  // namespace

namespace {

// What the tubes are made of: glass to look at, wooden lids, the glowing marker of a chosen tube,
// and the slippery surface of their solid walls.
struct TubeLooks {
    std::shared_ptr<eng::Material> glass, wood, marker;
    std::shared_ptr<eng::PhysicMaterial> surface;
};

TubeLooks MakeTubeLooks() {
    TubeLooks l;
    l.glass = std::make_shared<eng::Material>();
    l.glass->name = "tubos";
    l.glass->color = {0.8f, 0.9f, 1.0f, 0.18f};
    l.glass->glossiness = 0.9f;
    l.glass->transparent = true;
    l.wood = std::make_shared<eng::Material>();
    l.wood->name = "tapaTubo";
    l.wood->color = {0.55f, 0.34f, 0.17f, 1};
    l.wood->glossiness = 0.25f;
    l.marker = std::make_shared<eng::Material>();
    l.marker->name = "tapaTuboSelec";
    l.marker->color = {0.3f, 1.0f, 0.4f, 1};
    l.marker->emissive = true;
    l.surface = std::make_shared<eng::PhysicMaterial>();
    l.surface->friction = 0.1f;
    l.surface->bounciness = 0.1f;
    return l;
}

constexpr float kTubeWall = 0.02f;
// From a tube's centre to its walls.
constexpr float kTubeInner = tubes::kPitch * 0.5f - kTubeWall * 0.5f;

void Solid(eng::Object& o, Vec3 size, const std::shared_ptr<eng::PhysicMaterial>& surface) {
    auto& c = o.Add<eng::BoxCollider>();
    c.SetSize(size);
    c.SetMaterial(surface);
}

// Square walls hold the balls; the glass drawn round them is only a look. Each tube has a front
// wall of its own, which a tap on the tube hits.
void BuildTubeWalls(eng::Scene& s, TubeParts& t, const TubeLooks& looks) {
    using namespace tubes;
    const float width = kTubes * kPitch;
    eng::Object& fondo = s.Create("fondo", t.tubos);
    fondo.transform().SetLocalPosition({0, kLidTop + kHeight * 0.5f, kTubeInner + kTubeWall * 0.5f});
    Solid(fondo, {width + kTubeWall, kHeight, kTubeWall}, looks.surface);
    for (int i = 0; i <= kTubes; ++i) {
        eng::Object& w = s.Create("pared" + std::to_string(i), t.tubos);
        w.transform().SetLocalPosition({(i - kTubes * 0.5f) * kPitch, kLidTop + kHeight * 0.5f, 0});
        Solid(w, {kTubeWall, kHeight, 2 * kTubeInner + 2 * kTubeWall}, looks.surface);
    }
    for (int p = 0; p < kTubes; ++p) {
        eng::Object& w = s.Create("frente" + std::to_string(p), t.tubos);
        w.transform().SetLocalPosition(
            {(p - (kTubes - 1) * 0.5f) * kPitch, kLidTop + kHeight * 0.5f, -(kTubeInner + kTubeWall * 0.5f)});
        Solid(w, {kPitch, kHeight, kTubeWall}, looks.surface);
        t.frente[p] = &w;
    }
}

// Each tube's glass, its lid and its marker, a glowing band across the foot of the tube's front,
// plain to see from the menu.
void BuildTubeLooks(eng::Scene& s, TubeParts& t, const TubeLooks& looks) {
    using namespace tubes;
    auto tubeMesh = eng::meshes::Tube(kTubeInner + 0.01f, kTubeInner, kHeight, 24);
    auto lidMesh = eng::meshes::Cylinder(kTubeInner + 0.012f, 0.04f, 24);
    auto bandMesh = eng::meshes::Box({kPitch - 0.08f, 0.08f, 0.02f});
    auto draw = [](eng::Object& o, const std::shared_ptr<eng::Mesh>& mesh,
                   const std::shared_ptr<eng::Material>& m) {
        auto& r = o.Add<eng::MeshRenderer>();
        r.mesh = mesh;
        r.material = m;
    };
    for (int p = 0; p < kTubes; ++p) {
        const float x = (p - (kTubes - 1) * 0.5f) * kPitch;
        eng::Object& tubo = s.Create("tubo" + std::to_string(p), t.tubos);
        tubo.transform().SetLocalPosition({x, kLidTop + kHeight * 0.5f, 0});
        draw(tubo, tubeMesh, looks.glass);

        eng::Object& tapa = s.Create("tapaTubo" + std::to_string(p), t.tubos);
        tapa.transform().SetLocalPosition({x, kLidTop - 0.02f, 0});
        Solid(tapa, {kPitch - kTubeWall, 0.04f, 2 * kTubeInner}, looks.surface);
        draw(tapa, lidMesh, looks.wood);
        t.tapaTubo[p] = &tapa;

        eng::Object& selec = s.Create("tapaTuboSelec" + std::to_string(p), t.tubos);
        selec.transform().SetLocalPosition({x, kLidTop + 0.02f, -(kTubeInner + kTubeWall + 0.012f)});
        draw(selec, bandMesh, looks.marker);
        selec.SetActive(false);
        t.tapaTuboSelec[p] = &selec;
    }
}

// Just under the lids, the trigger that marks each ball falling past it as in the drum; round
// the tubes and the funnel down to the drum's opening, the volume a ball leaves as it falls in.
void BuildTubeTriggers(eng::Scene& s, TubeParts& t) {
    using namespace tubes;
    const float width = kTubes * kPitch;
    t.tapasTubos = &s.Create("tapasTubos");
    t.tapasTubos->transform().SetLocalPosition({0, kLidTop - 0.11f, 0});
    auto& trigger = t.tapasTubos->Add<eng::BoxCollider>();
    trigger.SetSize({width + 0.2f, 0.06f, 2 * kTubeInner});
    trigger.SetTrigger(true);

    t.panel = &s.Create("panelBolas");
    const float bottom = kFunnelBottom + 0.1f, top = kLidTop + kHeight + 0.2f;
    t.panel->transform().SetLocalPosition({0, (bottom + top) * 0.5f, 0});
    auto& volume = t.panel->Add<eng::BoxCollider>();
    volume.SetSize({width + 0.6f, top - bottom, 2 * kFunnelHalfDepth + 0.2f});
    volume.SetTrigger(true);
}

}  // namespace

TubeParts BuildTubes(eng::Scene& s) {
    TubeParts t;
    const TubeLooks looks = MakeTubeLooks();
    t.tubos = &s.Create("tubos");
    BuildTubeWalls(s, t, looks);
    BuildFunnel(s, *t.tubos, looks.surface);
    BuildTubeLooks(s, t, looks);
    BuildTubeTriggers(s, t);
    // The balls click against the tubes as they pour.
    for (eng::Object* o : t.tubos->children()) o->SetTag("audBola");
    for (eng::Object* o : t.tapaTubo) o->SetTag("audBola");
    return t;
}

}  // namespace scenes
