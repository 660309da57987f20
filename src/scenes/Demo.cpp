#include "scenes/Demo.h"

#include <algorithm>
#include <functional>
#include <iomanip>
#include <ios>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "ballset/PanelBolas.h"
#include "control/CanvasUI.h"
#include "draw/Cuenco.h"
#include "draw/SacaBola.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "scenes/DrumLayout.h"
#include "scenes/Scenes.h"
#include "state/Keys.h"

namespace scenes {

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kSettle = 1.5;     // game seconds for the balls to come to rest
constexpr double kFillLimit = 120;  // game seconds for a filling: more has failed
constexpr double kDrawLimit = 120;  // game seconds from one draw to the next: more has failed
constexpr double kLanding = 5;      // for the last ball to leave the stand for the board

}  // namespace

bool StartFilling(eng::Engine& engine, int n, const std::function<bool()>& frame) {
    eng::Scene& scene = *engine.scene();
    auto* panel = scene.FindComponent<PanelBolas>();
    if (!panel) return false;
    // One frame of the game: the demo's own, or a bare engine frame; false once the window closed.
    auto step = [&] {
        if (frame) return frame();
        engine.Frame(kFrame);
        return true;
    };
    // The first press asks for an advert; the second, once it has been shown, starts the game.
    auto twice = [&](const std::function<void()>& press) {
        press();
        for (int i = 0; i < 600 && keys::GetInt(engine.store(), keys::Publicidad) != 2; ++i)
            if (!step()) return;
        press();
    };
    if (n % 10 != 0 && n != 75) {
        // The range 0 to n typed on the keypad's keys, as a player does: the lower field cleared
        // to 0, the upper field to n, then enter.
        eng::Object* opener = scene.Find("canvasBolas/btnTeclado");
        eng::Object* keypad = scene.Find("canvasBolasUI/zonaTeclado/teclado");
        if (!opener || !keypad) return false;
        auto press = [&](eng::Object& o, const char* key) {
            eng::Object* k = key ? o.Child(key) : &o;
            if (auto* b = k ? k->Get<eng::Button>() : nullptr; b && b->onClick) b->onClick();
            step();
        };
        press(*opener, nullptr);
        for (const char* field : {"btnDesde", "btnHasta"}) {
            press(*keypad, field);
            for (int i = 0; i < 3; ++i) press(*keypad, "btnAtras");
        }
        for (char digit : std::to_string(n)) press(*keypad, ("btn" + std::string(1, digit)).c_str());
        twice([&] { press(*keypad, "btnIntro"); });
        return true;
    }
    if (n == 75)
        panel->Bolas75();
    else if (n == 90)
        panel->Bolas90();
    else if (n == 100)
        panel->Todas();
    else
        for (int p = 0; p < n / 10; ++p) panel->BtnSelecTubo(p);
    twice([&] { panel->Comenzar(); });
    return true;
}

int RunDemo(eng::Engine& engine, int n, std::ostream& out) {
    DemoSetup setup;
    setup.balls = n;
    return RunDemo(engine, setup, out);
}

int RunDemo(eng::Engine& engine, const DemoSetup& setup, std::ostream& out) {
    const int n = setup.balls;
    if (n < 1 || n > 100) {
        out << "demo: the number of balls must be 1 to 100, not " << n << "\n";
        return 2;
    }
    const std::ios::fmtflags flags = out.flags();
    const std::streamsize precision = out.precision();
    RegisterComponents();
    if (!engine.HasScene("juego")) RegisterScenes(engine);
    bool closed = false;
    auto step = [&] {
        if (closed) return false;
        if (setup.frame)
            closed = !setup.frame();
        else
            engine.Frame(kFrame);
        return !closed;
    };
    engine.LoadScene("juego");
    step();  // the components start
    eng::Scene& scene = *engine.scene();
    auto* saca = scene.FindComponent<SacaBola>();
    auto* cuenco = scene.FindComponent<Cuenco>();
    CanvasUI* ui = CanvasUI::instancia;
    if (!saca || !cuenco || !ui || !ui->texFinJuego) {
        out << "demo: the game scene lacks its drum or its HUD\n";
        return 1;
    }
    const double pour = engine.time().time;
    if (!StartFilling(engine, n, step)) {
        out << "demo: the game scene lacks its ball-set panel\n";
        return 1;
    }
    // The filling ends when the drum's lid has closed and the tubes have gone.
    auto* panel = scene.FindComponent<PanelBolas>();
    auto filled = [&] { return panel->tubos && !panel->tubos->activeSelf(); };
    // A game that asked to quit (its store could not keep a write) ends the demo at once.
    while (!filled() && engine.time().time - pour < kFillLimit && !engine.quitRequested() && step()) {
    }
    if (engine.quitRequested()) return 1;
    if (closed) {
        out << "demo: the window was closed\n";
        return 1;
    }
    if (!filled()) {
        out << "demo: the drum was not filled in " << kFillLimit << " s: " << panel->numeroBolasSalen
            << " of " << n << " balls fell\n";
        return 1;
    }
    out << "filled with " << n << " balls in " << std::fixed << std::setprecision(2)
        << engine.time().time - pour << " s\n";
    // Balls still in the drum, watched after every frame for any that leaves it other than
    // through the nozzle.
    std::map<std::string, eng::Object*> inDrum;
    for (eng::Object* b : scene.FindAllWithTag("bola")) inDrum[b->name()] = b;
    int escaped = 0;
    std::vector<std::string> drawn;
    std::vector<double> took;
    bool caught = !cuenco->contactoOn;
    double last = 0;
    auto frame = [&] {
        if (!step()) return false;
        // A draw is printed only once its writes landed: a write that failed ends the game first.
        if (engine.store().failed()) return false;
        for (auto it = inDrum.begin(); it != inDrum.end();) {
            eng::Object* ball = it->second;
            // Compared, never followed: the last ball caught may be gone by now.
            if (saca->bola && ball->Get<eng::Rigidbody>() == saca->bola) {
                it = inDrum.erase(it);  // caught: on its way to the nozzle
                continue;
            }
            const eng::Vec3 p = ball->transform().position();
            if (!drum::InsideCage(p)) {
                out << "escaped: ball " << it->first << " at " << engine.time().time << " s after draw "
                    << drawn.size() << " at (" << p.x << ", " << p.y << ", " << p.z << ")\n";
                ++escaped;
                it = inDrum.erase(it);
                continue;
            }
            ++it;
        }
        // The bowl takes a ball once: it stops accepting until the ball leaves for the stand.
        const bool now = !cuenco->contactoOn;
        if (now && !caught && cuenco->moveBola) {
            const std::string name = cuenco->moveBola->object().name();
            const double t = engine.time().time;
            drawn.push_back(name);
            took.push_back(t - last);
            out << "draw " << std::setw(3) << drawn.size() << ": ball " << std::setw(3) << name << " at "
                << std::fixed << std::setprecision(2) << t << " s (" << (t - last) << " s)\n";
            last = t;
        }
        caught = now;
        return true;
    };
    const double settleEnd = engine.time().time + kSettle;
    while (engine.time().time < settleEnd && frame()) {
    }
    if (const auto& settled = setup.afterSettle ? setup.afterSettle : DemoSetup::settled) settled(scene);

    // Automatic mode draws ball after ball, each as soon as the last is on its stand, until the
    // end sign shows.
    ui->BtnAutoOnOff();
    last = engine.time().time;
    bool failed = false;
    while (!ui->texFinJuego->activeSelf()) {
        if (engine.quitRequested()) {
            failed = true;
            break;
        }
        if (closed) {
            out << "demo: the window was closed\n";
            failed = true;
            break;
        }
        if (engine.time().time - last > kDrawLimit) {
            if (static_cast<int>(drawn.size()) < n)
                out << "draw " << drawn.size() + 1 << ": no ball reached the bowl in " << kDrawLimit
                    << " s\n";
            else
                out << "no end sign " << kDrawLimit << " s after the last draw\n";
            failed = true;
            break;
        }
        frame();
    }
    if (!failed) {
        out << "end sign at " << std::fixed << std::setprecision(2) << engine.time().time << " s\n";
        const double until = engine.time().time + kLanding;
        while ((cuenco->moverOn2 || cuenco->moveBola2) && engine.time().time < until && frame()) {
        }
    }

    int missing = 0;
    for (int b = 1; b <= n; ++b)
        if (keys::GetInt(engine.store(), keys::NumerosBombo, std::to_string(b)) != 2) ++missing;
    const std::set<std::string> distinct(drawn.begin(), drawn.end());
    const bool twice = distinct.size() != drawn.size();
    std::vector<double> times = took;
    std::sort(times.begin(), times.end());
    // The stored order is what a card check and the history read: it must be the order seen.
    std::vector<std::string> stored;
    for (int b : keys::DrawOrder(engine.store())) stored.push_back(std::to_string(b));
    const bool misordered = stored != drawn;
    out << "drawn " << drawn.size() << " of " << n << ", escaped " << escaped << ", not drawn " << missing;
    if (twice) out << ", some drawn twice";
    if (misordered) out << ", stored order differs";
    if (!times.empty())
        out << ", per draw median " << std::fixed << std::setprecision(2) << times[times.size() / 2]
            << " s, max " << times.back() << " s";
    out << "\n";
    out.flags(flags);
    out.precision(precision);
    if (setup.drawn) *setup.drawn = drawn;
    const bool ok = !failed && !twice && !misordered && missing == 0 && escaped == 0 &&
                    static_cast<int>(drawn.size()) == n;
    return ok ? 0 : 1;
}

}  // namespace scenes
