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
#include "game/Partida.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "scenes/DrumLayout.h"
#include "scenes/Scenes.h"
#include "state/Keys.h"
#include "state/Registry.h"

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

namespace {

// One demo, from the scene's load to its summary: the parts of the scene it watches and what it
// has seen of them.
class DemoRun {
public:
    DemoRun(eng::Engine& engine, const DemoSetup& setup, std::ostream& out)
        : engine_(engine), setup_(setup), out_(out), n_(setup.balls) {}

    // Loads the game scene and fills the drum from the tubes; false, once said why, when it fails.
    bool Fill();
    // Lets the balls come to rest, then hands the scene to the setup's hook.
    void Settle();
    // Automatic mode draws ball after ball, each as soon as the last is on its stand, until the end
    // sign shows; false, once said why, when it does not.
    bool DrawToTheEnd();
    // Prints what was drawn and returns the demo's status.
    int Summary(bool failed);

private:
    // One frame of the game; false once the window closed.
    bool Step();
    // A frame, then the drum and the bowl watched; false when the game cannot go on.
    bool Frame();
    void WatchDrum();
    void WatchBowl();

    eng::Engine& engine_;
    const DemoSetup& setup_;
    std::ostream& out_;
    const int n_;
    bool closed_ = false;
    SacaBola* saca_ = nullptr;
    Cuenco* cuenco_ = nullptr;
    CanvasUI* ui_ = nullptr;
    juego::Partida* partida_ = nullptr;
    bool sealed_ = false;  // the commitment was printed
    // Balls still in the drum, watched after every frame for any that leaves it other than through
    // the nozzle.
    std::map<std::string, eng::Object*> inDrum_;
    int escaped_ = 0;
    std::vector<std::string> drawn_;
    std::vector<double> took_;  // game seconds from each draw to the one before
    bool caught_ = false;
    double last_ = 0;
};

bool DemoRun::Step() {
    if (closed_) return false;
    if (setup_.frame)
        closed_ = !setup_.frame();
    else
        engine_.Frame(kFrame);
    return !closed_;
}

bool DemoRun::Fill() {
    RegisterComponents();
    if (!engine_.HasScene("juego")) RegisterScenes(engine_);
    // The scene is built from the game's own seed too, so its record replays it from a fresh start.
    engine_.random().Seed(juego::SemillaMotor(juego::semillas::Proxima()));
    // The speed a game before left outlasts its scene, and the new scene's first frame would run at
    // it: that frame's length sets when every physics step falls. A fresh run's first frame is at
    // the engine's own pace; every game's starts there too.
    engine_.SetTimeScale(1);
    engine_.LoadScene("juego");
    Step();  // the components start
    eng::Scene& scene = *engine_.scene();
    saca_ = scene.FindComponent<SacaBola>();
    cuenco_ = scene.FindComponent<Cuenco>();
    ui_ = &CanvasUI::Instancia();
    partida_ = &reg::ModeloDe<juego::Partida>(scene);
    if (!saca_ || !cuenco_ || !ui_ || !ui_->texFinJuego) {
        out_ << "demo: the game scene lacks its drum or its HUD\n";
        return false;
    }
    const double pour = engine_.time().time;
    if (!StartFilling(engine_, n_, [this] { return Step(); })) {
        out_ << "demo: the game scene lacks its ball-set panel\n";
        return false;
    }
    // The filling ends when the drum's lid has closed and the tubes have gone.
    auto* panel = scene.FindComponent<PanelBolas>();
    auto filled = [&] { return panel->tubos && !panel->tubos->activeSelf(); };
    // A game that asked to quit (its store could not keep a write) ends the demo at once.
    while (!filled() && engine_.time().time - pour < kFillLimit && !engine_.quitRequested() && Step()) {
    }
    if (engine_.quitRequested()) return false;
    if (closed_) {
        out_ << "demo: the window was closed\n";
        return false;
    }
    if (!filled()) {
        out_ << "demo: the drum was not filled in " << kFillLimit << " s: " << panel->numeroBolasSalen
             << " of " << n_ << " balls fell\n";
        return false;
    }
    out_ << "filled with " << n_ << " balls in " << std::fixed << std::setprecision(2)
         << engine_.time().time - pour << " s\n";
    for (eng::Object* b : scene.FindAllWithTag("bola")) inDrum_[b->name()] = b;
    caught_ = !cuenco_->contactoOn;
    return true;
}

void DemoRun::WatchDrum() {
    for (auto it = inDrum_.begin(); it != inDrum_.end();) {
        eng::Object* ball = it->second;
        // Compared, never followed: the last ball caught may be gone by now.
        if (saca_->bola && ball->Get<eng::Rigidbody>() == saca_->bola) {
            it = inDrum_.erase(it);  // caught: on its way to the nozzle
            continue;
        }
        const eng::Vec3 p = ball->transform().position();
        if (!drum::InsideCage(p)) {
            out_ << "escaped: ball " << it->first << " at " << engine_.time().time << " s after draw "
                 << drawn_.size() << " at (" << p.x << ", " << p.y << ", " << p.z << ")\n";
            ++escaped_;
            it = inDrum_.erase(it);
            continue;
        }
        ++it;
    }
}

void DemoRun::WatchBowl() {
    // The bowl takes a ball once: it stops accepting until the ball leaves for the stand.
    const bool now = !cuenco_->contactoOn;
    if (now && !caught_ && cuenco_->moveBola) {
        const std::string name = cuenco_->moveBola->object().name();
        const double t = engine_.time().time;
        drawn_.push_back(name);
        took_.push_back(t - last_);
        out_ << "draw " << std::setw(3) << drawn_.size() << ": ball " << std::setw(3) << name << " at "
             << std::fixed << std::setprecision(2) << t << " s (" << (t - last_) << " s)\n";
        last_ = t;
    }
    caught_ = now;
}

bool DemoRun::Frame() {
    if (!Step()) return false;
    // A draw is printed only once its writes landed: a write that failed ends the game first.
    if (engine_.store().failed()) return false;
    if (!sealed_ && !partida_->sello().empty()) {
        out_ << "sealed: " << partida_->sello() << "\n";
        sealed_ = true;
    }
    WatchDrum();
    WatchBowl();
    return true;
}

void DemoRun::Settle() {
    const double settleEnd = engine_.time().time + kSettle;
    while (engine_.time().time < settleEnd && Frame()) {
    }
    if (const auto& settled = setup_.afterSettle ? setup_.afterSettle : DemoSetup::settled)
        settled(*engine_.scene());
}

bool DemoRun::DrawToTheEnd() {
    ui_->BtnAutoOnOff();
    last_ = engine_.time().time;
    while (!ui_->texFinJuego->activeSelf()) {
        if (engine_.quitRequested()) return false;
        if (closed_) {
            out_ << "demo: the window was closed\n";
            return false;
        }
        if (engine_.time().time - last_ > kDrawLimit) {
            if (static_cast<int>(drawn_.size()) < n_)
                out_ << "draw " << drawn_.size() + 1 << ": no ball reached the bowl in " << kDrawLimit
                     << " s\n";
            else
                out_ << "no end sign " << kDrawLimit << " s after the last draw\n";
            return false;
        }
        Frame();
    }
    out_ << "end sign at " << std::fixed << std::setprecision(2) << engine_.time().time << " s\n";
    if (partida_->abierta()) out_ << "seed: " << juego::Hex(partida_->semillaJuego()) << "\n";
    // The last ball leaves the stand for the board.
    const double until = engine_.time().time + kLanding;
    while ((cuenco_->moverOn2 || cuenco_->moveBola2) && engine_.time().time < until && Frame()) {
    }
    return true;
}

int DemoRun::Summary(bool failed) {
    int missing = 0;
    for (int b = 1; b <= n_; ++b)
        if (keys::GetInt(engine_.store(), keys::NumerosBombo, std::to_string(b)) != 2) ++missing;
    const std::set<std::string> distinct(drawn_.begin(), drawn_.end());
    const bool twice = distinct.size() != drawn_.size();
    std::vector<double> times = took_;
    std::sort(times.begin(), times.end());
    // The stored order is what a card check and the history read: it must be the order seen.
    std::vector<std::string> stored;
    for (int b : keys::DrawOrder(engine_.store())) stored.push_back(std::to_string(b));
    const bool misordered = stored != drawn_;
    out_ << "drawn " << drawn_.size() << " of " << n_ << ", escaped " << escaped_ << ", not drawn "
         << missing;
    if (twice) out_ << ", some drawn twice";
    if (misordered) out_ << ", stored order differs";
    if (!times.empty())
        out_ << ", per draw median " << std::fixed << std::setprecision(2) << times[times.size() / 2]
             << " s, max " << times.back() << " s";
    out_ << "\n";
    if (setup_.drawn) *setup_.drawn = drawn_;
    const bool ok = !failed && !twice && !misordered && missing == 0 && escaped_ == 0 &&
                    static_cast<int>(drawn_.size()) == n_;
    return ok ? 0 : 1;
}

}  // namespace

int RunDemo(eng::Engine& engine, const DemoSetup& setup, std::ostream& out) {
    if (setup.balls < 1 || setup.balls > 100) {
        out << "demo: the number of balls must be 1 to 100, not " << setup.balls << "\n";
        return 2;
    }
    const std::ios::fmtflags flags = out.flags();
    const std::streamsize precision = out.precision();
    DemoRun run(engine, setup, out);
    int status = 1;
    if (run.Fill()) {
        run.Settle();
        status = run.Summary(!run.DrawToTheEnd());
    }
    out.flags(flags);
    out.precision(precision);
    return status;
}

}  // namespace scenes
