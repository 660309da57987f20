#include "scenes/Demo.h"

#include <algorithm>
#include <iomanip>
#include <ios>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "control/CanvasUI.h"
#include "draw/Cuenco.h"
#include "draw/CuentaVueltas.h"
#include "draw/SacaBola.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "scenes/DrumLayout.h"
#include "scenes/Fixtures.h"
#include "scenes/Scenes.h"
#include "state/Keys.h"

namespace scenes {

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kSettle = 1.5;     // game seconds for the laid balls to come to rest
constexpr double kDrawLimit = 120;  // a draw that takes longer has failed
constexpr double kStandLimit = 10;  // from the bowl to the stand

}  // namespace

int RunDemo(eng::Engine& engine, int n, std::ostream& out) {
    if (n < 1 || n > 100) {
        out << "demo: the number of balls must be 1 to 100, not " << n << "\n";
        return 2;
    }
    const std::ios::fmtflags flags = out.flags();
    const std::streamsize precision = out.precision();
    RegisterComponents();
    if (!engine.HasScene("juego")) RegisterScenes(engine);
    engine.LoadScene("juego");
    engine.Frame(kFrame);  // the components start
    eng::Scene& scene = *engine.scene();
    auto* cuentaVueltas = scene.FindComponent<CuentaVueltas>();
    auto* saca = scene.FindComponent<SacaBola>();
    auto* cuenco = scene.FindComponent<Cuenco>();
    if (!cuentaVueltas || !saca || !cuenco) {
        out << "demo: the game scene lacks its drum\n";
        return 1;
    }
    std::vector<eng::Object*> balls = LayBallsInDrum(scene, n);
    // The pour tells the HUD how many balls the game has.
    if (CanvasUI::instancia) CanvasUI::instancia->BolasFinJuego(n);
    // Balls still in the drum, watched after every frame for any that leaves it other than
    // through the nozzle.
    std::map<std::string, eng::Object*> inDrum;
    for (eng::Object* b : balls) inDrum[b->name()] = b;
    int escaped = 0;
    auto frame = [&] {
        engine.Frame(kFrame);
        for (auto it = inDrum.begin(); it != inDrum.end();) {
            eng::Object* ball = it->second;
            // Compared, never followed: the last ball caught may be gone by now.
            if (saca->bola && ball->Get<eng::Rigidbody>() == saca->bola) {
                it = inDrum.erase(it);  // caught: on its way to the nozzle
                continue;
            }
            const eng::Vec3 p = ball->transform().position();
            if (!drum::InsideCage(p)) {
                out << "escaped: ball " << it->first << " at (" << p.x << ", " << p.y << ", " << p.z << ")\n";
                ++escaped;
                it = inDrum.erase(it);
                continue;
            }
            ++it;
        }
    };
    const double settleEnd = engine.time().time + kSettle;
    while (engine.time().time < settleEnd) frame();

    std::vector<std::string> drawn;
    std::vector<double> took;
    bool failed = false;
    for (int k = 1; k <= n && !failed; ++k) {
        const double start = engine.time().time;
        cuentaVueltas->BtnIniciaBombo();
        while (cuenco->contactoOn || !cuenco->moveBola) {
            if (engine.time().time - start > kDrawLimit) {
                out << "draw " << k << ": no ball reached the bowl in " << kDrawLimit << " s\n";
                failed = true;
                break;
            }
            frame();
        }
        if (failed) break;
        const std::string name = cuenco->moveBola->object().name();
        const double t = engine.time().time;
        drawn.push_back(name);
        took.push_back(t - start);
        out << "draw " << std::setw(3) << k << ": ball " << std::setw(3) << name << " at " << std::fixed
            << std::setprecision(2) << t << " s (" << (t - start) << " s)\n";
        // The next draw starts once this ball is on its stand, as the HUD's start button would.
        eng::Transform* shown = cuenco->moveBola;
        const double lifted = engine.time().time;
        while (cuenco->moverOn || !cuenco->contactoOn || cuenco->moveBola2 != shown) {
            if (engine.time().time - lifted > kStandLimit) {
                out << "draw " << k << ": ball " << name << " never reached the stand\n";
                failed = true;
                break;
            }
            frame();
        }
    }

    int missing = 0;
    for (int b = 1; b <= n; ++b)
        if (keys::GetInt(engine.store(), keys::NumerosBombo, std::to_string(b)) != 2) ++missing;
    std::vector<std::string> sorted = drawn;
    std::sort(sorted.begin(), sorted.end());
    const bool twice = std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end();
    std::vector<double> times = took;
    std::sort(times.begin(), times.end());
    out << "drawn " << drawn.size() << " of " << n << ", escaped " << escaped << ", not drawn " << missing;
    if (!times.empty())
        out << ", per draw median " << std::setprecision(2) << times[times.size() / 2] << " s, max "
            << times.back() << " s";
    out << "\n";
    out.flags(flags);
    out.precision(precision);
    const bool ok = !failed && !twice && missing == 0 && escaped == 0 && static_cast<int>(drawn.size()) == n;
    return ok ? 0 : 1;
}

}  // namespace scenes
