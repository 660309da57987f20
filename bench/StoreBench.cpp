#include "platform/store/Store.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

// One committed write, as the game does when a setting changes or a ball is drawn.
void BM_StoreSetInt(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "bombo-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    std::string error;
    auto store = eng::Store::Open(dir + "/store.db", &error);
    if (!store) {
        state.SkipWithError(error.c_str());
        return;
    }
    int32_t i = 0;
    for (auto _ : state) {
        store->SetInt("NumerosBombo" + std::to_string(i % 100), i);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
    store.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreSetInt);

}  // namespace
