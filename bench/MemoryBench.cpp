// Memory as a phone would feel it: the peak of a whole headless game, what each look's pictures
// hold once drawn, and the picture cache on disk with the time to read all of it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "art/AdArt.h"
#include "art/BallArt.h"
#include "art/CardArt.h"
#include "art/IconArt.h"
#include "art/PictureCache.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/GpuTextures.h"
#include "platform/render/Texture.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "scenes/Scenes.h"
#include "state/Keys.h"

#include "DrawRig.h"
#include "ProcessMemory.h"

extern char** environ;

namespace {

using bench_memory::PeakMiBOf;

// The peak resident memory of the game's program run with `args`, in MiB; 0 if it failed. Read
// from the process's own high-water mark while it runs (a mark, so the last reading holds the
// peak): its rusage would count what this process held when it was started.
double PeakOf(std::vector<std::string> args) {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    args.insert(args.begin(), ec ? std::string("bombo") : (self.parent_path() / "bombo").string());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const bool spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&quiet);
    if (!spawned) return 0;
    double peak = 0;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        peak = std::max(peak, PeakMiBOf(pid));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? peak : 0;
}

// A whole automatic game of 100 balls, headless, as the tests and the audit run it.
void BM_PeakMemoryHeadlessGame(benchmark::State& state) {
    double peak = 0;
    for (auto _ : state) {
        peak = std::max(peak, PeakOf({"--headless", "--demo", "100", "--seed", "11"}));
        if (peak == 0) {
            state.SkipWithError("the demo game failed");
            return;
        }
    }
    state.counters["peak_rss_MiB"] = peak;
    state.SetLabel("goal: peak_rss_MiB <= 64");
}
BENCHMARK(BM_PeakMemoryHeadlessGame)->Unit(benchmark::kSecond)->Iterations(1);

struct Held {
    std::size_t cpu = 0, gpu = 0;
};

// What the pictures whose names begin with `prefix` hold now ("" for every picture).
Held HeldBy(const std::string& prefix) {
    Held h;
    for (const eng::Texture* t : eng::Texture::WithSources())
        if (t->name().rfind(prefix, 0) == 0) {
            h.cpu += t->cpuBytes();
            h.gpu += t->gpuBytes();
        }
    return h;
}

// The game scene's menu in one look at 1280x720, its set standing in the tubes, drawn until the
// pictures of the start are let go: what the look's pictures and every picture hold then, on the
// CPU and in the GPU's copies, and the glyphs of its text.
void BM_PictureMemoryByLook(benchmark::State& state, int tipo, int textura, int oro) {
    bench::DrawRig rig;
    if (!rig.Open()) {
        state.SkipWithError(rig.error.c_str());
        return;
    }
    keys::SetInt(*rig.store, keys::TipoBolas, tipo);
    keys::SetInt(*rig.store, keys::TexturaBolas, textura);
    keys::SetInt(*rig.store, keys::SaveCambiCartas, oro);
    eng::Engine engine(*rig.store, 1);
    scenes::RegisterComponents();
    scenes::RegisterScenes(engine);
    for (eng::Texture* t : eng::Texture::WithSources()) t->Release();
    engine.LoadScene("juego");
    for (auto _ : state)
        for (unsigned i = 0; i < eng::GpuTextures::kIdleFrames + 2; ++i) {
            engine.Frame(1.0 / 60);
            rig.renderer->Draw(*engine.scene(), 1280, 720);
        }
    const Held balls = HeldBy(tipo == 2 ? "textu" : tipo == 1 ? "bolasABC" : "bolas"), all = HeldBy("");
    state.counters["look_gpu_MB"] = balls.gpu / 1e6;
    state.counters["all_pictures_cpu_MB"] = all.cpu / 1e6;
    state.counters["all_pictures_gpu_MB"] = all.gpu / 1e6;
    state.counters["glyphs_cpu_MB"] = eng::GlyphAtlas::CachedBytes() / 1e6;
    std::string names;
    for (const eng::Texture* t : eng::Texture::WithSources())
        if (t->cpuBytes() + t->gpuBytes() > 0) names += (names.empty() ? "" : " ") + t->name();
    state.SetLabel("held: " + names);
}
BENCHMARK_CAPTURE(BM_PictureMemoryByLook, colour, 0, 0, 0)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_PictureMemoryByLook, wood, 0, 1, 0)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_PictureMemoryByLook, custom, 3, 2, 0)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_PictureMemoryByLook, letters, 1, 0, 0)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_PictureMemoryByLook, cards, 2, 0, 0)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_PictureMemoryByLook, gold_cards, 2, 0, 1)->Unit(benchmark::kSecond)->Iterations(1);

// Every picture the game can show.
std::vector<std::shared_ptr<eng::Texture>> EveryPicture() {
    using pictures::BallArt;
    using pictures::BallSet;
    std::vector<std::shared_ptr<eng::Texture>> all;
    for (BallSet set : {BallSet::Numbers, BallSet::Letters})
        for (int l = 0; l < 3; ++l) {
            const auto look = static_cast<pictures::Look>(l);
            all.push_back(BallArt::Get(set).Atlas(look));
            all.push_back(BallArt::Get(set).PictureSheet(look));
        }
    for (bool gold : {false, true}) {
        const pictures::CardArt& cards = pictures::CardArt::Get(gold);
        all.insert(all.end(), {cards.PictureSheet(), cards.BallAtlas(0), cards.BallAtlas(1)});
    }
    all.push_back(pictures::IconArt::Sheet());
    const eng::HouseArt ads = pictures::AdArt::House();
    for (const auto& s : {ads.interstitial, ads.banner, ads.close, ads.closeRing}) all.push_back(s->texture);
    return all;
}

// The cache filled from nothing (every picture painted and written), then read back whole.
void BM_PictureCache(benchmark::State& state) {
    const std::string saved = pictures::PictureCache::Folder();
    const std::string dir = (std::filesystem::temp_directory_path() / "bombo-pictures-XXXXXX").string();
    std::string folder = dir;
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    pictures::PictureCache::SetFolder(folder);
    const auto all = EveryPicture();
    using Clock = std::chrono::steady_clock;
    double paintMs = 0, readMs = 0;
    std::size_t pixels = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(folder);
        for (const auto& t : all) t->Release();
        auto t0 = Clock::now();
        for (const auto& t : all) (void)t->pixels();
        paintMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        for (const auto& t : all) t->Release();
        t0 = Clock::now();
        pixels = 0;
        for (const auto& t : all) pixels += t->pixels() ? t->bytes() : 0;
        readMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        for (const auto& t : all) t->Release();
    }
    state.counters["on_disk_MB"] = pictures::PictureCache::BytesOnDisk() / 1e6;
    state.counters["pixels_MB"] = pixels / 1e6;
    state.counters["paint_all_ms"] = paintMs;
    state.counters["read_all_ms"] = readMs;
    state.SetLabel("goal: on_disk_MB <= 16");
    pictures::PictureCache::SetFolder(saved);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PictureCache)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
