#pragma once
// Components and scenes of our own for driving the script driver in this process, with the same
// registry the game's components use.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/App.h"
#include "app/Script.h"
#include "app/ScriptDriver.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "state/Keys.h"
#include "state/Registry.h"
#include "support/TestEngine.h"

namespace script_rig {

// Counts its launches in the store, turns `listo` on at 2 s of game time, and takes calls of
// every argument kind.
class Contador : public eng::Behaviour<Contador> {
public:
    int pulsos = 0;
    int tocado = 0;
    bool listo = false;
    bool marcado = false;
    float nivel = 0;
    std::string nombre;
    double pulsadoEn = -1, soltadoEn = -1;

    void Start() override {
        keys::SetInt(store(), keys::BolasAnSalido, keys::GetInt(store(), keys::BolasAnSalido) + 1);
    }
    void Update() override {
        if (time().time + 1e-9 >= 2.0) listo = true;
    }
    void Sumar(int n) { pulsos += n; }
    void Nombrar(const std::string& s) {
        nombre = s;
        keys::SetText(store(), keys::UltimaPosi, s);
    }
    void Ajustar(float f, bool b) {
        nivel = f;
        marcado = b;
        keys::SetFloat(store(), keys::saveAudio, f);
    }
    void IrA(const std::string& scene) { engine().LoadScene(scene); }
    void Velocidad(float scale) { engine().SetTimeScale(scale); }
    eng::Routine RetardoMarca() {
        co_await eng::Wait(0.5);
        marcado = true;
    }
};

inline void RegisterRig() {
    static bool done = false;
    if (done) return;
    done = true;
    reg::Registry::Instance()
        .Class<Contador>("PruebaContador")
        .Op("Sumar", &Contador::Sumar)
        .Op("Nombrar", &Contador::Nombrar)
        .Op("Ajustar", &Contador::Ajustar)
        .Op("IrA", &Contador::IrA)
        .Op("Velocidad", &Contador::Velocidad)
        .Op("RetardoMarca", &Contador::RetardoMarca)
        .Field("pulsos", &Contador::pulsos)
        .Field("tocado", &Contador::tocado)
        .Field("listo", &Contador::listo)
        .Field("marcado", &Contador::marcado)
        .Field("nivel", &Contador::nivel)
        .Field("nombre", &Contador::nombre);
}

// "prueba": the counter, a screen canvas with buttons, a ball in front of the camera.
// "doble": two counters. "vacia": nothing.
inline void BuildPrueba(eng::Scene& s) {
    Contador& c = s.Create("contador").Add<Contador>();

    eng::Object& panel = s.Create("Panel");
    panel.Add<eng::Canvas>();
    auto button = [&](const char* name, eng::Vec2 at) -> eng::Button& {
        eng::Object& o = s.Create(name, &panel);
        auto& rt = o.Add<eng::RectTransform>();
        rt.anchoredPosition = at;
        rt.sizeDelta = {200, 100};
        o.Add<eng::Image>();
        return o.Add<eng::Button>();
    };
    eng::Button& boton = button("Boton", {-400, 0});
    boton.onClick = reg::Registry::Instance().Bind(c, "Sumar", {reg::Value{1}});
    boton.onPress = [&c] { c.pulsadoEn = c.time().time; };
    boton.onRelease = [&c] { c.soltadoEn = c.time().time; };
    eng::Button& muerto = button("Muerto", {0, 300});
    muerto.interactable = false;
    muerto.onClick = [&c] { c.Sumar(100); };
    button("Oculto", {400, 0}).object().SetActive(false);

    eng::Object& cam = s.Create("camara");
    cam.transform().SetLocalPosition({0, 0, -10});
    cam.Add<eng::Camera>();
    eng::Object& bola = s.Create("bola");
    bola.Add<eng::SphereCollider>();
    bola.Add<eng::Tappable>().onTap = [&c] { ++c.tocado; };
}

inline void Setup(eng::Engine& e) {
    e.RegisterScene("prueba", BuildPrueba);
    e.RegisterScene("doble", [](eng::Scene& s) {
        s.Create("uno").Add<Contador>();
        s.Create("dos").Add<Contador>();
    });
    e.RegisterScene("vacia", [](eng::Scene&) {});
}

struct Result {
    int code = -1;
    std::string out, err;
};

// An app on a store in a temporary folder that outlives each run, as a player's does.
class Rig {
public:
    Rig() { RegisterRig(); }

    app::App::Config Config(const std::string& scene) const {
        app::App::Config c;
        c.storePath = dir_.File("store.db");
        c.scene = scene;
        c.seed = 1;
        c.headless = true;
        c.setup = Setup;
        return c;
    }
    // Opens the app on `scene` and runs the script on it; the app stays for inspection.
    Result Run(const std::string& text, const std::string& scene = "prueba") {
        app_ = std::make_unique<app::App>(Config(scene));
        std::string error;
        EXPECT_EQ(app_->Open(&error), app::App::OpenResult::Ok) << error;
        std::ostringstream out, err;
        Result r;
        r.code = app::ScriptDriver(*app_, out, err).Run(app::Script::Parse(text, "prueba.txt"));
        r.out = out.str();
        r.err = err.str();
        return r;
    }
    app::App& app() { return *app_; }
    double now() const { return app_->engine().time().time; }
    Contador* contador() const { return app_->scene()->FindComponent<Contador>(); }
    std::string storePath() const { return dir_.File("store.db"); }

private:
    testing_support::TempDir dir_;
    std::unique_ptr<app::App> app_;
};

}  // namespace script_rig
