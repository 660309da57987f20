// The game's program with one change, for the test of the escape report: in every demo one ball is
// put through the drum's floor once the drum has settled. The audit's games are copies of this
// program, so each of them leaks too.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/Program.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "scenes/Demo.h"
#include "scenes/DrumLayout.h"

namespace {

constexpr eng::Vec3 kUnderTheFloor{0, -(scenes::drum::kRadius + scenes::drum::kWall + 0.3f), 0};

// Ball "1" (the first by name) leaves as the stray-ball catcher moves a ball: kinematic while it is
// put in place.
void LeakOneBall(eng::Scene& scene) {
    std::vector<eng::Object*> balls = scene.FindAllWithTag("bola");
    if (balls.empty()) return;
    eng::Object& ball =
        **std::min_element(balls.begin(), balls.end(),
                           [](const eng::Object* a, const eng::Object* b) { return a->name() < b->name(); });
    auto* body = ball.Get<eng::Rigidbody>();
    if (body) body->SetKinematic(true);
    ball.transform().SetPosition(kUnderTheFloor);
    if (body) {
        body->SetVelocity(eng::Vec3::Zero());
        body->SetKinematic(false);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    scenes::DemoSetup::settled = LeakOneBall;
    return app::RunProgram(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout, std::cerr);
}
