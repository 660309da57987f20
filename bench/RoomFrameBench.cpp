// What a room with a thousand phones following costs the game's frame: the "juego" scene with 100
// balls tumbling, timed frame by frame with no room, then again (the same frames of the same
// physics) with the room's own server open on loopback, a thousand SSE phones reading it on another
// thread and a ball handed to it every 30 frames. Bounded: one pass of each a run.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "PhoneCrowd.h"
#include "draw/Bombo.h"
#include "platform/net/RoomHost.h"
#include "platform/net/RoomServer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/store/Store.h"
#include "platform/system/Paths.h"
#include "room/RoomGame.h"
#include "scenes/Scenes.h"
#include "support/BallsInDrum.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPhones = 1000;
constexpr int kFrames = 1000;
// With 1000 frames, a ball goes out at frames 0, 30, ... 990, so a run hands over 34 of them.
constexpr int kFramesPerBall = 30;

// Takes its own copy, so sorting leaves the caller's samples in frame order. An even count gives
// the upper of the two middle values: for 1000 samples, v[500]. No samples give 0.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The program's room as the game reaches it, its server taking a thousand phones (the shipped host
// takes the server's default).
class CrowdRoom : public eng::RoomHost {
public:
    bool Open(std::string* why) override {
        eng::RoomServer::Def d;
        d.host = "127.0.0.1";
        d.pageDir = eng::Paths::ExecutableDir() + "/room";
        d.phones = kPhones + 8;
        d.waiting = 4096;
        server_ = eng::RoomServer::Start(d, why);
        // Adds one only when the server started, so failed attempts are not counted.
        opened_ += server_ != nullptr;
        return server_ != nullptr;
    }
    // base_ and top_ are kept, so ids go on rising if the room is opened again.
    void Close() override { server_.reset(); }
    bool open() const override { return server_ != nullptr; }
    int opened() const override { return opened_; }
    // Moves the numbering past every id already sent, as Push would take a lower one for a repeat.
    // With top_ at 1033, index 0 of the new game becomes id 1035.
    void Begin() override { base_ = top_ + 2; }
    std::int64_t Push(int index, std::string json, bool fresh) override {
        const std::int64_t id = base_ + index;
        // An id at or below the highest one sent is not sent again, but the caller still gets it
        // back as if it had been. Without a server the answer is -1.
        if (!server_ || id <= top_) return server_ ? id : -1;
        top_ = id;
        server_->Push({.index = id, .json = std::move(json), .fresh = fresh});
        return id;
    }
    std::vector<eng::RoomClaim> TakeClaims() override {
        return server_ ? server_->TakeClaims() : std::vector<eng::RoomClaim>{};
    }
    std::string Line() const override { return server_ ? server_->Line() : ""; }
    std::string Url() const override { return server_ ? server_->address().url() : ""; }
    // -1 means no server, which keeps it apart from an open room with nobody following.
    int phones() const override { return server_ ? server_->phones() : -1; }
    std::shared_ptr<eng::Texture> Qr(int, std::string* why) const override {
        *why = "no code in a benchmark";
        return nullptr;
    }
    // Valid only between a successful Open and Close, as it dereferences server_ unchecked.
    eng::RoomServer& server() { return *server_; }

private:
    std::unique_ptr<eng::RoomServer> server_;
    int opened_ = 0;
    std::int64_t base_ = 0, top_ = 0;
};

// The game scene with its drum turning, the room given to it when there is one; the time of each
// of kFrames frames in ms, or the reason it could not be played.
bool PlayFrames(eng::RoomHost* room, std::vector<double>* ms, std::string* why) {
    std::string dir = (std::filesystem::temp_directory_path() / "bombo-bench-XXXXXX").string();
    // mkdtemp writes the final name over the X's in dir, so the paths built below use the real
    // folder.
    if (!mkdtemp(dir.data())) {
        *why = "cannot create a temporary folder";
        return false;
    }
    // The inner scope destroys the engine and then the store that it refers to, both before the
    // folder holding the store's file is removed.
    bool played = false;
    {
        std::unique_ptr<eng::Store> store = eng::Store::Open(dir + "/store.db", why);
        if (store) {
            eng::Engine engine(*store, 1);
            if (room) engine.Provide<eng::RoomService>(std::make_unique<eng::RoomService>(*room));
            scenes::RegisterComponents();
            scenes::RegisterScenes(engine);
            engine.LoadScene("juego");
            scenes::LayBallsInDrum(*engine.scene(), 100);
            // Divides by the time scale so that each call advances the game by one fixed step.
            // With a step of 0.02 s and a scale of 2, it passes 0.01 s.
            const auto frame = [&] { engine.Frame(engine.time().fixedDeltaTime / engine.timeScale()); };
            for (int i = 0; i < 50; ++i) frame();
            if (Bombo* bombo = engine.scene()->FindComponent<Bombo>()) {
                bombo->BomboActivo();
                // These frames go untimed, so that measuring starts with the drum already turning.
                for (int i = 0; i < 150; ++i) frame();
                const room_test::FedGame game = room_test::Game75(7, 42);
                for (int i = 0; i < kFrames; ++i) {
                    // The clock starts before the push, so handing over a ball counts towards its
                    // frame.
                    const auto t0 = Clock::now();
                    if (room && i % kFramesPerBall == 0)
                        room->Push(1000 + i / kFramesPerBall, game.balls[(i / kFramesPerBall) % 75].json,
                                   true);
                    frame();
                    ms->push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                }
                played = true;
            } else {
                *why = "the game scene has no drum";
            }
        }
    }
    std::filesystem::remove_all(dir);
    return played;
}

void BM_GameFrameWithThousandPhones(benchmark::State& state) {
    for (auto _ : state) {
        std::string why;
        std::vector<double> bare, crowded;
        // The pass without a room runs before the server and the phones exist, so neither can slow
        // it.
        if (!PlayFrames(nullptr, &bare, &why)) {
            state.SkipWithError(why.c_str());
            return;
        }
        CrowdRoom room;
        if (!room.Open(&why)) {
            state.SkipWithError(why.c_str());
            return;
        }
        room_bench::PhoneCrowd crowd;
        if (!crowd.Open(room.server().port(), room.server().token(), kPhones, 2)) {
            state.SkipWithError("a phone could not connect");
            return;
        }
        std::atomic<bool> stop{false};
        std::thread reading([&] {
            room_test::Follow(
                crowd.all, [&] { return stop.load(); }, 600);
        });
        const auto deadline = Clock::now() + std::chrono::seconds(60);
        // Connecting does not mean the server has counted a phone yet, so this polls for up to 60
        // seconds before any crowded frame is timed.
        while (room.phones() < kPhones && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const bool joined = room.phones() == kPhones;
        const bool played = joined && PlayFrames(&room, &crowded, &why);
        // Counted before the reader is told to stop, so it shows how many phones lasted through
        // the timed frames.
        const int following = room.phones();
        stop = true;
        // Joined before any return below, because destroying a joinable thread ends the program.
        // It also means the events are counted once the reader has finished with them.
        reading.join();
        if (!played) {
            state.SkipWithError(joined ? why.c_str() : "the phones did not all join");
            return;
        }
        std::size_t events = 0;
        for (const auto& p : crowd.phones) events += p->events().size();
        state.counters["phones"] = following;
        state.counters["events_read"] = static_cast<double>(events);
        state.counters["no_room_ms"] = Median(bare);
        state.counters["room_ms"] = Median(crowded);
        state.counters["room_vs_none"] = Median(crowded) / Median(bare);
        // Manual time is in seconds: a median frame of 8 ms is reported as 0.008.
        state.SetIterationTime(Median(crowded) / 1000);
    }
}
BENCHMARK(BM_GameFrameWithThousandPhones)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
