#pragma once
// One trial of a game killed at a random moment: a child `bombo --headless --demo N` plays an
// automatic game on a store of its own and is killed with SIGKILL; the store is then opened in
// the real game scene, the game is recovered through the recover button, checked against what
// the child had drawn, and played on to its end. Shared by the crash test and its benchmark.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../control/PartidaRig.h"
#include "control/CanvasUI.h"
#include "control/Tablero.h"
#include "control/UltimasDiezBolas.h"
#include "draw/Cuenco.h"
#include "platform/audio/Audio.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/store/Store.h"
#include "platform/system/Adverts.h"
#include "platform/system/Opener.h"
#include "scenes/DrumLayout.h"
#include "state/Keys.h"
#include "support/GameScene.h"

extern char** environ;

namespace crash_trial {

struct TrialDef {
    std::string bombo;   // the program
    std::string assets;  // its clips, for the recording sound of the recovered game
    std::string dir;     // a folder for the trial's store and the child's output
    int balls = 12;
    int seed = 1;
    double killAfter = 0.5;  // real seconds from the child's start
};

struct Trial {
    bool saved = false;  // the store held a game to recover
    int drawnAtKill = 0;
    std::vector<std::string> faults;  // none: recovered exactly and played to its end
};

inline std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The balls the child printed as drawn, in order.
inline std::vector<int> Printed(const std::string& out) {
    static const std::regex draw(R"(draw +\d+: ball +(\d+) at)");
    std::vector<int> order;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), draw); it != std::sregex_iterator(); ++it)
        order.push_back(std::stoi((*it)[1]));
    return order;
}

inline pid_t Spawn(const TrialDef& d, const std::string& store) {
    std::vector<std::string> args = {d.bombo,  "--headless",           "--demo",  std::to_string(d.balls),
                                     "--seed", std::to_string(d.seed), "--store", store};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, (d.dir + "/out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, (d.dir + "/err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, d.bombo.c_str(), &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    return rc == 0 ? pid : -1;
}

// A whole game as the child plays it, uncut: when (real seconds from its start) the drum was
// filled and when it ended; the window in which trials are killed.
struct Timing {
    double filled = 0;
    double whole = 0;
};

inline Timing FullRun(TrialDef d) {
    Timing t;
    const auto start = std::chrono::steady_clock::now();
    auto now = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    const pid_t pid = Spawn(d, d.dir + "/whole.db");
    while (pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
        if (t.filled == 0 && Slurp(d.dir + "/out").find("filled with") != std::string::npos) t.filled = now();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    t.whole = now();
    if (t.filled == 0) t.filled = t.whole;
    return t;
}

inline void Fault(Trial& r, const std::string& what) {
    r.faults.push_back(what);
}

// What the killed game's store held: the balls still in the drum and those drawn, in order.
struct AtKill {
    std::set<int> inDrum;
    std::vector<int> drawn;
};

// The store against what the child printed: every ball it printed, in its order, and at most one
// more that reached the bowl in the frame it was killed.
inline AtKill ReadKilled(const eng::Store& store, const std::vector<int>& printed, const TrialDef& d,
                         Trial& r) {
    AtKill k{{}, printed};
    for (int n = 1; n <= 100; ++n) {
        const int state = keys::GetInt(store, keys::NumerosBombo, n);
        if (state == 1) k.inDrum.insert(n);
        if (state == 2 && std::find(printed.begin(), printed.end(), n) == printed.end()) k.drawn.push_back(n);
        if (state != 0 && n > d.balls)
            Fault(r, "ball " + std::to_string(n) + " of no set has state " + std::to_string(state));
    }
    for (int n : printed)
        if (keys::GetInt(store, keys::NumerosBombo, n) != 2)
            Fault(r, "printed ball " + std::to_string(n) + " not stored as drawn");
    if (k.drawn.size() > printed.size() + 1) Fault(r, "more than one drawn ball unprinted");
    r.drawnAtKill = static_cast<int>(k.drawn.size());
    r.saved = keys::GetInt(store, keys::GuardarPartida) == 1;
    if (!r.saved && !k.drawn.empty()) Fault(r, "balls drawn but no game saved");
    return k;
}

// The killed game's store opened in the real game scene, and the recover button pressed around
// its advert.
class Recovered {
public:
    static constexpr double kFrame = 1.0 / 60;

    Recovered(eng::Store& store, const TrialDef& d)
        : store(store), engine(store, static_cast<std::uint64_t>(d.seed)) {
        engine.Provide<eng::Audio>(eng::Audio::MakeRecording(d.assets));
        engine.Provide<eng::Opener>(eng::Opener::MakeRecording());
        engine.Provide<eng::Adverts>(eng::Adverts::MakeRecording(engine));
        eng::Scene& s = testing_support::LoadJuego(engine);
        tablero = &testing_support::Component<Tablero>(s);
        ultimas = &testing_support::Component<UltimasDiezBolas>(s);
        ui = &testing_support::Component<CanvasUI>(s);
        auto gate = [&] { return keys::GetInt(store, keys::Publicidad); };
        tablero->BtnRecuperarPartida();
        Until([&] { return gate() == 2; }, 1);
        tablero->BtnRecuperarPartida();
        engine.Frame(kFrame);
        Until([] { return false; }, 0.3);
    }
    // Runs frames until cond holds or `seconds` of game time pass; returns whether it held.
    bool Until(const std::function<bool()>& cond, double seconds) {
        const double end = engine.time().time + seconds;
        while (!cond() && engine.time().time < end) engine.Frame(kFrame);
        return cond();
    }
    eng::Scene& scene() { return *engine.scene(); }

    eng::Store& store;
    eng::Engine engine;
    Tablero* tablero = nullptr;
    UltimasDiezBolas* ultimas = nullptr;
    CanvasUI* ui = nullptr;
};

// The recovered game against what the store had: the board, the drum, the last ten and the count.
inline void CheckRecovered(Recovered& g, const AtKill& k, Trial& r) {
    eng::Scene& scene = g.scene();
    const std::set<int> shown(k.drawn.begin(), k.drawn.end());
    for (int n = 1; n <= 100; ++n) {
        eng::Object* slot = scene.Find("tablero/T" + std::to_string(n));
        const bool picture = slot->Find("imgF/foto")->Get<eng::Image>()->enabled();
        if (picture != (shown.count(n) == 1))
            Fault(r, "slot " + std::to_string(n) + (picture ? " shows a picture" : " shows none"));
    }
    if (partida_test::Libres(scene) != k.inDrum) Fault(r, "the free balls are not those in the drum");
    for (eng::Object* b : scene.FindAllWithTag("bola"))
        if (!scenes::drum::InsideCage(b->transform().position()))
            Fault(r, "ball " + b->name() + " outside the drum");
    const std::vector<int> lastTen = partida_test::Ultimas(k.drawn);
    if (partida_test::FilaMostrada(*g.ultimas, *g.tablero) != lastTen)
        Fault(r, "the last ten show another row");
    if (partida_test::FilaGuardada(g.store) != lastTen) Fault(r, "the last ten stored are another row");
    if (g.ui->cuentaBolas != static_cast<int>(k.drawn.size()))
        Fault(r, "count " + std::to_string(g.ui->cuentaBolas));
    if (g.ui->cuentaBolasFin != static_cast<int>(k.inDrum.size()))
        Fault(r, "balls left " + std::to_string(g.ui->cuentaBolasFin));
}

// On to the end in automatic mode: each ball left drawn exactly once, and the store's count and
// last ten those of the whole game.
inline void PlayToTheEnd(Recovered& g, const AtKill& k, const TrialDef& d, Trial& r) {
    CanvasUI& ui = *g.ui;
    std::vector<int> after;
    auto* cuenco = g.scene().FindComponent<Cuenco>();
    if (!k.inDrum.empty()) {
        g.Until([&] { return ui.btnGoo->activeSelf() && ui.btnAjusteOn; }, 20);
        ui.BtnAutoOnOff();
        bool caught = !cuenco->contactoOn;
        const double limit = g.engine.time().time + 40.0 * static_cast<double>(k.inDrum.size());
        while (!ui.texFinJuego->activeSelf() && g.engine.time().time < limit) {
            g.engine.Frame(Recovered::kFrame);
            const bool now = !cuenco->contactoOn;
            if (now && !caught && cuenco->moveBola)
                after.push_back(std::atoi(cuenco->moveBola->object().name().c_str()));
            caught = now;
        }
    }
    g.Until([&] { return ui.texFinJuego->activeSelf(); }, 5);
    if (!ui.texFinJuego->activeSelf()) Fault(r, "no end sign");
    if (std::set<int>(after.begin(), after.end()) != k.inDrum || after.size() != k.inDrum.size())
        Fault(r, "the balls drawn after the recovery are not each ball left once");
    for (int n = 1; n <= d.balls; ++n)
        if (keys::GetInt(g.store, keys::NumerosBombo, n) != 2)
            Fault(r, "ball " + std::to_string(n) + " never drawn");
    std::vector<int> whole = k.drawn;
    whole.insert(whole.end(), after.begin(), after.end());
    g.Until([&] { return !cuenco->moveBola2; }, 5);
    if (partida_test::FilaGuardada(g.store) != partida_test::Ultimas(whole))
        Fault(r, "the last ten at the end");
    if (keys::GetInt(g.store, keys::BolasAnSalido) != d.balls) Fault(r, "the count at the end");
}

inline Trial Run(const TrialDef& d) {
    Trial r;
    const std::string path = d.dir + "/store-" + std::to_string(d.seed) + ".db";
    const pid_t pid = Spawn(d, path);
    if (pid <= 0) {
        Fault(r, "cannot start " + d.bombo);
        return r;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(d.killAfter));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    const std::vector<int> printed = Printed(Slurp(d.dir + "/out"));

    std::string error;
    std::unique_ptr<eng::Store> store = eng::Store::Open(path, &error);
    if (!store) {
        Fault(r, "the killed game's store does not open: " + error);
        return r;
    }
    const AtKill k = ReadKilled(*store, printed, d, r);
    Recovered game(*store, d);
    if (!r.saved) {
        if (!game.scene().Find("tubos")->activeSelf()) Fault(r, "nothing to recover, yet the menu went");
        return r;
    }
    CheckRecovered(game, k, r);
    if (r.faults.empty()) PlayToTheEnd(game, k, d, r);
    return r;
}

}  // namespace crash_trial
