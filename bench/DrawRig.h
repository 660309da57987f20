#pragma once
// What the drawing benchmarks share: an offscreen context, a renderer and a store.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "platform/store/Store.h"
#include "platform/system/Window.h"

namespace bench {

// An offscreen 1280x720 context, a renderer and a store in a temporary folder.
struct DrawRig {
    std::unique_ptr<eng::Window> window;
    std::unique_ptr<eng::Renderer> renderer;
    std::string dir;
    std::unique_ptr<eng::Store> store;
    std::string error;

    bool Open() {
        eng::WindowOptions o;
        o.headless = true;
        o.width = 1280;
        o.height = 720;
        window = eng::Window::Create(o, &error);
        if (window) renderer = eng::Renderer::Create(&error);
        if (!renderer) return false;
        dir = (std::filesystem::temp_directory_path() / "bombo-bench-XXXXXX").string();
        if (!mkdtemp(dir.data())) {
            error = "cannot create a temporary folder";
            dir.clear();
            return false;
        }
        store = eng::Store::Open(dir + "/store.db", &error);
        return store != nullptr;
    }
    ~DrawRig() {
        store.reset();
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }

    // Times drawing only: each frame is finished (glFinish) inside the timing; uploads happen before.
    void TimeDraws(benchmark::State& state, eng::Scene& scene) {
        renderer->Draw(scene, 1280, 720);
        glFinish();
        std::vector<double> ms;
        for (auto _ : state) {
            auto t0 = std::chrono::steady_clock::now();
            renderer->Draw(scene, 1280, 720);
            glFinish();
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        std::sort(ms.begin(), ms.end());
        state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
        state.counters["triangles"] = renderer->stats().triangles;
        state.counters["draw_calls"] = renderer->stats().drawCalls;
    }
};

}  // namespace bench
