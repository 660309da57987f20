// Making card sets, finding a card by its serial (the whole set up to it is made again) and
// printing a set: what the check panel and the print button cost.
#include <benchmark/benchmark.h>

#include <string>

#include "cards/Card.h"
#include "cards/CardPdf.h"

namespace {

void BM_MakeSet(benchmark::State& state) {
    const cards::Layout l = *cards::LayoutFor(static_cast<int>(state.range(0)));
    const int count = static_cast<int>(state.range(1));
    for (auto _ : state) benchmark::DoNotOptimize(cards::MakeSet(42, l, count));
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_MakeSet)->Args({75, 24})->Args({75, 1000})->Args({90, 24})->Args({90, 1000});

// The last card a set can hold: the slowest serial to check.
void BM_CardOfLastSerial(benchmark::State& state) {
    const cards::Layout l = *cards::LayoutFor(static_cast<int>(state.range(0)));
    const std::string serial = cards::SerialOf(42, l, cards::kMaxCards);
    std::string why;
    for (auto _ : state) benchmark::DoNotOptimize(cards::CardOfSerial(42, l, serial, &why));
}
BENCHMARK(BM_CardOfLastSerial)->Arg(75)->Arg(90)->Unit(benchmark::kMillisecond);

void BM_SetPdf(benchmark::State& state) {
    const cards::PrintDef d{.seed = 42,
                            .layout = *cards::LayoutFor(static_cast<int>(state.range(0))),
                            .count = static_cast<int>(state.range(1))};
    std::string error;
    std::size_t bytes = 0;
    for (auto _ : state) bytes = cards::SetPdf(d, &error).size();
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SetPdf)->Args({75, 24})->Args({75, 1000})->Args({90, 1000})->Unit(benchmark::kMillisecond);

}  // namespace
