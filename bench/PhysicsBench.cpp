#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/store/Store.h"

namespace {

using namespace eng;

// Turns the paddle set as the drum does: a rotation move handed to physics every step.
class Spin : public Behaviour<Spin> {
public:
    void FixedUpdate() override {
        Rigidbody& rb = *object().Get<Rigidbody>();
        rb.MoveRotation(rb.rotation() * Quat::AngleAxis(112 * time().deltaTime, Vec3::Up()));
    }
};

// Counts contacts the way the game's click sounds listen to them.
class Listener : public Behaviour<Listener> {
public:
    int heard = 0;
    void OnCollisionEnter(const Collision&) override { ++heard; }
};

void BuildDrum(Scene& s, int substeps) {
    s.System<PhysicsWorld>().SetSubsteps(substeps);
    // A closed box two units across, walls a tenth thick.
    struct Wall {
        Vec3 pos, size;
    } walls[] = {{{0, -0.05f, 0}, {2.2f, 0.1f, 2.2f}}, {{0, 2.05f, 0}, {2.2f, 0.1f, 2.2f}},
                 {{-1.05f, 1, 0}, {0.1f, 2, 2.2f}},    {{1.05f, 1, 0}, {0.1f, 2, 2.2f}},
                 {{0, 1, -1.05f}, {2.2f, 2, 0.1f}},    {{0, 1, 1.05f}, {2.2f, 2, 0.1f}}};
    for (const Wall& w : walls) {
        Object& o = s.Create("wall");
        o.SetTag("bombo");
        o.transform().SetLocalPosition(w.pos);
        o.Add<BoxCollider>().SetSize(w.size);
    }
    Object& set = s.Create("palas");
    set.Add<Rigidbody>().SetKinematic(true);
    set.Add<Spin>();
    for (int i = 0; i < 3; ++i) {
        Object& blade = s.Create("pala", &set);
        blade.SetTag("palas");
        blade.transform().SetLocalRotation(Quat::AngleAxis(120.0f * i, Vec3::Up()));
        Object& piece = s.Create("hoja", &blade);
        piece.SetTag("palas");
        piece.transform().SetLocalPosition({0.45f, 0.2f, 0});
        piece.Add<BoxCollider>().SetSize({0.9f, 0.35f, 0.05f});
    }
    Random rnd(7);
    for (int i = 0; i < 100; ++i) {
        Object& ball = s.Create(std::to_string(i + 1));
        ball.SetTag("bola");
        ball.transform().SetLocalPosition(
            {-0.8f + 0.4f * (i % 5), 0.6f + 0.25f * (i / 25), -0.8f + 0.4f * (i / 5 % 5)});
        ball.Add<SphereCollider>().SetRadius(0.1f);
        ball.Add<Rigidbody>().SetMass(rnd.Range(1.0f, 3.0f));
        ball.Add<Listener>();
    }
}

// One physics step (one engine frame of 0.02 s) of 100 balls tumbled by a turning paddle set.
void BM_DrumStep(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "bombo-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    std::string error;
    auto store = Store::Open(dir + "/store.db", &error);
    if (!store) {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        Engine engine(*store);
        int substeps = static_cast<int>(state.range(0));
        engine.RegisterScene("drum", [substeps](Scene& s) { BuildDrum(s, substeps); });
        engine.LoadScene("drum");
        for (int i = 0; i < 150; ++i) engine.Frame(0.02);  // let the pile form and start tumbling
        for (auto _ : state) engine.Frame(0.02);
        int contacts = 0;
        for (Listener* l : engine.scene()->FindComponents<Listener>()) contacts += l->heard;
        state.counters["contacts_per_step"] =
            static_cast<double>(contacts) / static_cast<double>(state.iterations() + 150);
    }
    store.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_DrumStep)->Arg(1)->Arg(2)->ArgName("substeps")->Unit(benchmark::kMillisecond);

}  // namespace
