#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "control/BoardModel.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/store/Store.h"
#include "platform/system/SecondWindow.h"
#include "platform/system/Window.h"
#include "scenes/BoardWindow.h"

#include "DrawRig.h"

namespace {

// The game's offscreen context and renderer, the board window's 1920x1080 frame beside it and
// its view.
struct BoardRig : bench::DrawRig {
    std::unique_ptr<eng::Engine> engine;
    std::unique_ptr<eng::Screens> screens;
    std::unique_ptr<eng::SecondWindow> board;
    std::unique_ptr<BoardView> view;

    bool Open() {
        if (!DrawRig::Open()) return false;
        engine = std::make_unique<eng::Engine>(*store, 1);
        screens =
            std::make_unique<eng::Screens>(window.get(), renderer.get(), true, std::vector<std::string>{});
        board = screens->Open({}, &error);
        if (!board) return false;
        view = scenes::MakeBoardWindowView(*engine);
        return true;
    }
    ~BoardRig() {
        view.reset();
        board.reset();
        engine.reset();
    }
    // Half a game of numbered balls: 1 to 90 in play, the first 45 drawn.
    static BoardModel HalfGame(int last) {
        BoardModel m;
        m.estados.assign(101, 0);
        for (int n = 1; n <= 90; ++n) m.estados[static_cast<std::size_t>(n)] = n <= 45 ? 2 : 1;
        m.ultima = last;
        m.etiqueta = std::to_string(last);
        m.sacadas = 45;
        m.quedan = 45;
        for (int n = 36; n <= 45; ++n) m.diez.push_back(n);
        return m;
    }
};

void Report(benchmark::State& state, std::vector<double>& ms) {
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
}

// A new model on the view: what a draw costs the game's frame before anything is drawn.
void BM_BoardWindowShow(benchmark::State& state) {
    BoardRig rig;
    if (!rig.Open()) {
        state.SkipWithError(rig.error.c_str());
        return;
    }
    std::vector<double> ms;
    int last = 1;
    for (auto _ : state) {
        const BoardModel m = BoardRig::HalfGame(last = last % 45 + 1);
        auto t0 = std::chrono::steady_clock::now();
        rig.view->Show(m);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    Report(state, ms);
    state.SetLabel("half a game of 90 balls");
}
BENCHMARK(BM_BoardWindowShow)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// One frame of the board window at 1920x1080 in the game's context, finished (glFinish) inside
// the timing: what a second window adds to each frame.
void BM_BoardWindowDraw(benchmark::State& state) {
    BoardRig rig;
    if (!rig.Open()) {
        state.SkipWithError(rig.error.c_str());
        return;
    }
    rig.view->Show(BoardRig::HalfGame(45));
    rig.screens->Draw(*rig.board, rig.view->scene());
    glFinish();
    std::vector<double> ms;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        rig.screens->Draw(*rig.board, rig.view->scene());
        glFinish();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    Report(state, ms);
    state.counters["draw_calls"] = rig.renderer->stats().drawCalls;
    state.SetLabel("1920x1080, shared context, " + rig.window->backend());
}
BENCHMARK(BM_BoardWindowDraw)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
