// A thousand phones on loopback following a 75-ball game through the room's own server: how fast
// the events reach them all, what a push costs the game thread, the time from a push to each
// phone's receipt, the memory the room and its streams take, and that every phone got every event
// once and in order. Bounded: one game, a minute at most.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/RoomServer.h"
#include "platform/system/Paths.h"
#include "room/RoomGame.h"
#include "room/RoomPhones.h"

#include "ProcessMemory.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPhones = 1000;
constexpr double kBoundSeconds = 60;

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

void BM_RoomThousandPhones(benchmark::State& state) {
    const double before = bench_memory::ResidentMiBOfSelf();
    eng::RoomServer::Def def;
    def.host = "127.0.0.1";
    def.pageDir = eng::Paths::ExecutableDir() + "/room";
    def.phones = kPhones + 8;
    def.waiting = 4096;
    std::string why;
    std::unique_ptr<eng::RoomServer> room = eng::RoomServer::Start(def, &why);
    if (!room) {
        state.SkipWithError(why.c_str());
        return;
    }
    std::vector<std::unique_ptr<room_test::Phone>> phones;
    std::vector<room_test::Phone*> all;
    for (int k = 0; k < kPhones; ++k) {
        phones.push_back(std::make_unique<room_test::Phone>());
        const std::string from = "127.1." + std::to_string(k / 250) + "." + std::to_string(k % 250 + 1);
        if (!phones.back()->Open(room->port(), room->token(), from)) {
            state.SkipWithError("a phone could not connect");
            return;
        }
        all.push_back(phones.back().get());
    }
    // Every phone has its stream (an empty snapshot) before the game starts.
    if (!room_test::Follow(
            all,
            [&] {
                return std::all_of(phones.begin(), phones.end(),
                                   [](const auto& p) { return !p->events().empty(); });
            },
            kBoundSeconds)) {
        state.SkipWithError("the phones did not all join");
        return;
    }
    const double joined = bench_memory::ResidentMiBOfSelf();

    const room_test::FedGame game = room_test::Game75(7, 42);
    std::vector<eng::RoomEvent> events = {game.start};
    events.insert(events.end(), game.balls.begin(), game.balls.end());
    events.push_back(game.end);
    const std::size_t total = events.size();

    for (auto _ : state) {
        // The game on its own thread, a ball every 2 ms; the phones read on this one.
        // Read on the phones' thread: each push's time, as clock ticks.
        std::vector<std::atomic<Clock::rep>> pushed(total);
        std::vector<double> pushCost;
        const Clock::time_point start = Clock::now();
        std::thread host([&] {
            for (std::size_t k = 0; k < total; ++k) {
                const Clock::time_point t = Clock::now();
                pushed[k] = t.time_since_epoch().count();
                room->Push(events[k]);
                pushCost.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t).count());
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
        std::vector<std::size_t> seen(phones.size(), 1);  // the snapshot came first
        std::vector<double> latency;
        latency.reserve(phones.size() * total);
        bool inOrder = true;
        const bool all_in = room_test::Follow(
            all,
            [&] {
                const Clock::time_point now = Clock::now();
                bool whole = true;
                for (std::size_t p = 0; p < phones.size(); ++p) {
                    const auto& ev = phones[p]->events();
                    for (; seen[p] < ev.size(); ++seen[p]) {
                        const std::size_t k = static_cast<std::size_t>(std::stoll(ev[seen[p]].id)) - 1;
                        inOrder = inOrder && k == seen[p] - 1;
                        if (k < total)
                            latency.push_back(std::chrono::duration<double, std::milli>(
                                                  now - Clock::time_point(Clock::duration(pushed[k].load())))
                                                  .count());
                    }
                    whole = whole && seen[p] == total + 1;
                }
                return whole;
            },
            kBoundSeconds);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        host.join();
        state.counters["phones"] = static_cast<double>(phones.size());
        state.counters["events"] = static_cast<double>(total);
        state.counters["delivered_per_s"] = static_cast<double>(latency.size()) / seconds;
        state.counters["all_in_order"] = all_in && inOrder ? 1 : 0;
        state.counters["p50_ms"] = Percentile(latency, 0.5);
        state.counters["p99_ms"] = Percentile(latency, 0.99);
        state.counters["push_us_mean"] = pushCost.empty()
                                             ? 0
                                             : std::accumulate(pushCost.begin(), pushCost.end(), 0.0) /
                                                   static_cast<double>(pushCost.size());
        state.counters["push_us_max"] =
            pushCost.empty() ? 0 : *std::max_element(pushCost.begin(), pushCost.end());
    }
    state.counters["rss_mb_room_and_phones"] = joined - before;
    state.counters["rss_mb_after_game"] = bench_memory::ResidentMiBOfSelf() - before;
}
BENCHMARK(BM_RoomThousandPhones)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
