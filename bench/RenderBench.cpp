#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/store/Store.h"
#include "platform/system/Window.h"
#include "scenes/Scenes.h"
#include "support/BallsInDrum.h"

#include "DrawRig.h"

namespace {

using bench::DrawRig;

// A drum's worth of balls: 100 lit, glossy spheres of 768 triangles; the scene is not stepped.
void BM_Draw100Spheres(benchmark::State& state) {
    DrawRig rig;
    if (!rig.Open()) {
        state.SkipWithError(rig.error.c_str());
        return;
    }
    // Declared after the rig, so it is destroyed before the rig closes the store the engine was
    // given.
    eng::Engine engine(*rig.store, 1);
    auto sphere = eng::meshes::Sphere(0.22f, 24, 17);
    engine.RegisterScene("bench", [&](eng::Scene& s) {
        eng::Object& cam = s.Create("camera");
        cam.transform().SetLocalPosition({0, 0, -6});
        cam.Add<eng::Camera>().fieldOfView = 45;
        const eng::Color colours[] = {{0.9f, 0.1f, 0.1f, 1},
                                      {0.1f, 0.4f, 0.9f, 1},
                                      {0.95f, 0.8f, 0.1f, 1},
                                      {0.1f, 0.7f, 0.3f, 1},
                                      {0.8f, 0.3f, 0.8f, 1}};
        std::shared_ptr<eng::Material> mats[5];
        for (int i = 0; i < 5; ++i) {
            mats[i] = std::make_shared<eng::Material>();
            mats[i]->color = colours[i];
            mats[i]->glossiness = 0.85f;
        }
        for (int i = 0; i < 100; ++i) {
            eng::Object& ball = s.Create(std::to_string(i + 1));
            // Ten columns by ten rows centred on the origin; i / 10 is integer division. Ball
            // index 37 is column 7, row 3: x = 1.25, y = -0.6, z = 0.3. Rows are only 0.4 apart,
            // but vertical neighbours also differ in depth by at least 0.3, which puts their
            // centres 0.5 or more apart.
            ball.transform().SetLocalPosition(
                {(i % 10 - 4.5f) * 0.5f, (i / 10 - 4.5f) * 0.4f, (i % 3) * 0.3f});
            auto& r = ball.Add<eng::MeshRenderer>();
            r.mesh = sphere;
            // Five materials are shared by twenty balls each, and all the balls share one mesh.
            r.material = mats[i % 5];
        }
        s.FinishBuilding();
    });
    engine.LoadScene("bench");
    engine.Frame(1.0 / 60);
    rig.TimeDraws(state, *engine.scene());
    state.SetLabel("100 spheres x " + std::to_string(sphere->triangleCount()) + " triangles, 1280x720, " +
                   rig.window->backend());
}
BENCHMARK(BM_Draw100Spheres)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The game scene as a player sees it: drum, paddles, bowl, board, interface and 100 balls laid in
// the drum. The scene is stepped before the timing starts. `matched`: each ball drawn at the
// detail its size on screen needs, as the game does; else every ball at full detail, as before.
void BM_DrawGameScene(benchmark::State& state, bool matched) {
    DrawRig rig;
    if (!rig.Open()) {
        state.SkipWithError(rig.error.c_str());
        return;
    }
    eng::Engine engine(*rig.store, 1);
    scenes::RegisterComponents();
    scenes::RegisterScenes(engine);
    engine.LoadScene("juego");
    scenes::LayBallsInDrum(*engine.scene(), 100);
    for (int i = 0; i < 120; ++i) engine.Frame(1.0 / 60);  // the camera settles, balls rest
    if (!matched)
        for (const auto& o : engine.scene()->objects())
            if (auto* r = o->Get<eng::MeshRenderer>()) r->lods.clear();
    rig.TimeDraws(state, *engine.scene());
    state.counters["lighter_meshes"] = rig.renderer->stats().lighter;
    state.SetLabel("juego with 100 balls, 1280x720, " + rig.window->backend());
}
BENCHMARK_CAPTURE(BM_DrawGameScene, matched_detail, true)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_DrawGameScene, full_detail, false)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
