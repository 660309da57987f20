// What the history of games costs: opening a store that keeps 500 games against one that keeps
// none (the start of the game), writing one game's end, and reading the list the panel shows.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/store/Store.h"
#include "state/Historial.h"
#include "state/Keys.h"

namespace {

// The store of a player with `games` games behind them, in a fresh folder that goes with it.
struct Played {
    std::filesystem::path folder;
    std::string path;
    std::string error;

    explicit Played(int games) {
        std::string pattern = (std::filesystem::temp_directory_path() / "bombo-history-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            error = "cannot create a temporary folder";
            return;
        }
        folder = pattern;
        path = (folder / "store.db").string();
        auto store = eng::Store::Open(path, &error);
        if (!store) return;
        for (int n = 0; n <= 100; ++n) keys::SetInt(*store, keys::NumerosBombo, n, n <= 75 ? 2 : 0);
        for (int n = 1; n <= 75; ++n) keys::SetInt(*store, keys::OrdenBolas, n, 76 - n);
        keys::SetInt(*store, keys::BolasAnSalido, 75);
        for (int t = 0; t < 8; ++t) keys::SetInt(*store, keys::GuardarTapas, t, 1);
        for (int i = 0; i < games; ++i) {
            keys::SetInt(*store, keys::GuardarPartida, 1);
            historia::Comienza(*store, 75, 1234567u + static_cast<unsigned>(i));
            keys::SetInt(*store, keys::BolasParaterminar, 0);
            historia::Termina(*store);
        }
    }
    ~Played() {
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }
    std::unique_ptr<eng::Store> Open() { return eng::Store::Open(path, &error); }
};

// The game's start: the lock, the page check of the whole file and the tables' checks.
void BM_OpenStoreWithHistory(benchmark::State& state) {
    Played played(static_cast<int>(state.range(0)));
    if (!played.error.empty()) {
        state.SkipWithError(played.error.c_str());
        return;
    }
    for (auto _ : state) {
        auto store = played.Open();
        if (!store) {
            state.SkipWithError(played.error.c_str());
            return;
        }
        benchmark::DoNotOptimize(store.get());
    }
    state.counters["file_kB"] = static_cast<double>(std::filesystem::file_size(played.path)) / 1024;
}
BENCHMARK(BM_OpenStoreWithHistory)->Arg(0)->Arg(historia::kKeep)->Unit(benchmark::kMillisecond);

// The end of a 75-ball game with 500 kept: its record appended and the oldest dropped.
void BM_WriteGameEnd(benchmark::State& state) {
    Played played(historia::kKeep);
    auto store = played.error.empty() ? played.Open() : nullptr;
    if (!store) {
        state.SkipWithError(played.error.c_str());
        return;
    }
    for (auto _ : state) {
        keys::SetInt(*store, keys::GuardarPartida, 1);
        historia::Comienza(*store, 75, 7);
        historia::Termina(*store);
    }
}
BENCHMARK(BM_WriteGameEnd)->Unit(benchmark::kMillisecond);

// The panel opening: all 500 games read and parsed.
void BM_ReadHistory(benchmark::State& state) {
    Played played(historia::kKeep);
    auto store = played.error.empty() ? played.Open() : nullptr;
    if (!store) {
        state.SkipWithError(played.error.c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(historia::Lista(*store));
}
BENCHMARK(BM_ReadHistory)->Unit(benchmark::kMillisecond);

}  // namespace
