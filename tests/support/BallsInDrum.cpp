#include "support/BallsInDrum.h"

#include <cassert>
#include <cmath>
#include <string>
#include <utility>

#include "control/Tablero.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Random.h"
#include "platform/scene/Scene.h"
#include "scenes/DrumLayout.h"
#include "scenes/Juego.h"
#include "state/Keys.h"

namespace scenes {

namespace {

using eng::Vec3;

// Places inside the drum where a ball touches neither the paddles at rest nor the wall.
std::vector<Vec3> FreePlaces() {
    using namespace drum;
    constexpr float kPitch = 2 * kBallRadius + 0.02f;
    const float clearance = kBallRadius + 0.07f;
    std::vector<Vec3> out;
    for (int iy = -3; iy <= 5; ++iy)
        for (int ix = -5; ix <= 5; ++ix)
            for (int iz = -5; iz <= 5; ++iz) {
                const Vec3 p{ix * kPitch, iy * kPitch, iz * kPitch};
                const float rho = std::sqrt(p.x * p.x + p.z * p.z);
                // Below the arms the outer blades line the wall; above them the drum is clear.
                const float reach = p.y > kArmHeight + 0.2f ? kRadius - kBallRadius - 0.04f : 1.0f;
                if (p.Length() > reach) continue;
                if (rho < 0.05f + clearance && p.y < kArmHeight + 0.1f + kBallRadius) continue;  // shaft
                if (std::fabs(p.y - kArmHeight) < 0.05f + clearance) {
                    bool onArm = false;
                    for (float a : kOuterAzimuth) {
                        const Vec3 u{std::cos(a * eng::kDeg2Rad), 0, std::sin(a * eng::kDeg2Rad)};
                        const float along = p.x * u.x + p.z * u.z;
                        const float across = std::fabs(p.x * u.z - p.z * u.x);
                        if (along > -clearance && across < 0.04f + clearance) onArm = true;
                    }
                    if (onArm) continue;
                }
                out.push_back(kCentre + p);
            }
    return out;
}

eng::Object* NumberedTemplate(eng::Scene& scene) {
    for (auto& o : scene.objects())
        if (o->isTemplate() && !o->parent() && o->name() == kNumberedSet) return o.get();
    return nullptr;
}

// The set standing in the tubes, as the board lays it out when it starts; the numbered set when
// that one has fewer than n balls.
eng::Object& SetOnTheTubes(eng::Scene& scene, int n) {
    // A scene not yet started gets its first frame now, so the board has built its set.
    if (Tablero* board = scene.FindComponent<Tablero>(); board && !board->started()) scene.engine().Frame(0);
    eng::Object* set = scene.FindWithTag("bolaPadre");
    if (set && static_cast<int>(set->children().size()) >= n) return *set;
    // The letters are too few: their set goes, as a change of type would do.
    if (set) scene.Destroy(*set);
    eng::Object* templ = NumberedTemplate(scene);
    assert(templ && "LayBallsInDrum needs the juego scene");
    return scene.Instantiate(*templ);
}

}  // namespace

std::vector<eng::Object*> LayBallsInDrum(eng::Scene& scene, int n) {
    assert(n >= 1 && n <= 100);
    eng::Object& set = SetOnTheTubes(scene, n);
    std::vector<Vec3> places = FreePlaces();
    assert(static_cast<int>(places.size()) >= n);
    eng::Random& random = scene.engine().random();
    // Lowest first, so the balls have little to fall; which ball goes where is random.
    std::vector<Vec3> chosen(places.begin(), places.begin() + n);
    for (int i = n - 1; i > 0; --i) std::swap(chosen[i], chosen[random.Range(0, i + 1)]);

    std::vector<eng::Object*> balls(set.children().begin(), set.children().end());
    std::vector<eng::Object*> laid;
    for (eng::Object* ball : balls) {
        const int number = std::stoi(ball->name());
        if (number > n) {
            scene.Destroy(*ball);
            continue;
        }
        ball->Detach();
        if (eng::Object* mark = ball->Child("Hijo")) scene.Destroy(*mark);
        ball->transform().SetPosition(chosen[number - 1]);
        if (auto* body = ball->Get<eng::Rigidbody>()) {
            body->SetMass(random.Range(1.0f, 3.0f));
            body->SetVelocity(eng::Vec3::Zero());
        }
        // What the tube lid does: the slot goes dark and the ball is stored as in the drum.
        if (Tablero* board = scene.FindComponent<Tablero>())
            board->DesactivarLuces(ball->name());
        else
            keys::SetInt(scene.engine().store(), keys::NumerosBombo, ball->name(), 1);
        laid.push_back(ball);
    }
    scene.Destroy(set);
    // What the end of a filling does: the drum's lid closes over the balls.
    if (eng::Object* lid = scene.Find("bombo/jaula/tapaBombo"))
        lid->transform().SetLocalRotation(eng::Quat::Identity());
    return laid;
}

}  // namespace scenes
