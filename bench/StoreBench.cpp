#include "platform/store/Store.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

// A store in a temporary folder, removed with it.
class BenchDir {
public:
    BenchDir() {
        std::string dir = (std::filesystem::temp_directory_path() / "bombo-bench-XXXXXX").string();
        if (mkdtemp(dir.data())) dir_ = dir;
    }
    ~BenchDir() {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    bool ok() const { return !dir_.empty(); }
    std::string store() const { return dir_ + "/store.db"; }

private:
    std::string dir_;
};

// A fresh store in `dir`, or nothing with the benchmark skipped and told why.
std::unique_ptr<eng::Store> OpenOrSkip(const BenchDir& dir, benchmark::State& state) {
    std::string error;
    auto store = dir.ok() ? eng::Store::Open(dir.store(), &error) : nullptr;
    if (!store) state.SkipWithError(dir.ok() ? error.c_str() : "cannot create a temporary folder");
    return store;
}

// One committed write, as the game does when a setting changes or a ball is drawn: the check that
// the file is still there, the write and its commit.
void BM_StoreSetInt(benchmark::State& state) {
    BenchDir dir;
    auto store = OpenOrSkip(dir, state);
    if (!store) return;
    int32_t i = 0;
    for (auto _ : state) {
        store->SetInt("NumerosBombo" + std::to_string(i % 100), i);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreSetInt);

// A fold of the log into the file after one draw's writes (the ball's state, the draw order, the
// counters, the last ten), as the game folds after a pour and at a game's end.
void BM_StoreFoldAfterADraw(benchmark::State& state) {
    BenchDir dir;
    auto store = OpenOrSkip(dir, state);
    if (!store) return;
    for (int n = 0; n <= 100; ++n) store->SetInt("NumerosBombo" + std::to_string(n), 1);
    int32_t i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (const char* key : {"BolasAnSalido", "BolasParaterminar", "diezCount", "GuardaNumeDiez3"})
            store->SetInt(key, i);
        store->SetInt("NumerosBombo" + std::to_string(i % 100), 2);
        store->SetInt("OrdenBolas" + std::to_string(1 + i % 100), i % 100);
        ++i;
        state.ResumeTiming();
        store->Fold();
    }
    if (store->failed()) state.SkipWithError(store->failure().c_str());
}
BENCHMARK(BM_StoreFoldAfterADraw)->Unit(benchmark::kMicrosecond);

// Opening a store of the game's size (every ball's state, the settings, the last ten): the lock,
// the page check and the schema check, then closing it.
void BM_StoreOpenChecked(benchmark::State& state) {
    BenchDir dir;
    std::string error;
    {
        auto store = dir.ok() ? eng::Store::Open(dir.store(), &error) : nullptr;
        if (!store) {
            state.SkipWithError(dir.ok() ? error.c_str() : "cannot create a temporary folder");
            return;
        }
        for (int n = 0; n <= 100; ++n) store->SetInt("NumerosBombo" + std::to_string(n), 2);
        for (int n = 0; n < 60; ++n) store->SetInt("Ajuste" + std::to_string(n), n);
    }
    for (auto _ : state) {
        auto store = eng::Store::Open(dir.store(), &error);
        if (!store) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(store.get());
    }
}
BENCHMARK(BM_StoreOpenChecked)->Unit(benchmark::kMillisecond);

// How long a store that another program holds takes to be refused.
void BM_StoreRefusedWhenLocked(benchmark::State& state) {
    BenchDir dir;
    std::string error;
    if (!dir.ok() || !eng::Store::Open(dir.store(), &error)) {
        state.SkipWithError("cannot make a store");
        return;
    }
    sqlite3* other = nullptr;
    sqlite3_open(dir.store().c_str(), &other);
    if (sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(other);
        state.SkipWithError("cannot lock the store");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(eng::Store::Open(dir.store(), &error));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}
BENCHMARK(BM_StoreRefusedWhenLocked)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
