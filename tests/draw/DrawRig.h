#pragma once
// A small draw scene built by hand: two paddle sets, the lap trigger, the pull-out point, the
// nozzle, the bowl, the lift's waypoint and stand, one board slot and the camera with its views;
// on request the game's own HUD and a board with empty ball set templates.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "control/CanvasUI.h"
#include "control/Tablero.h"
#include "draw/Bombo.h"
#include "draw/CamaraMove.h"
#include "draw/Cuenco.h"
#include "draw/CuentaVueltas.h"
#include "draw/NumeroBola.h"
#include "draw/SacaBola.h"
#include "draw/ToberaBola.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "scenes/Hud.h"
#include "state/Keys.h"
#include "state/Registry.h"
#include "support/TestEngine.h"

namespace draw_test {

// A silent 16-bit mono PCM file of the given length.
inline void WriteWav(const std::filesystem::path& file, double seconds) {
    std::filesystem::create_directories(file.parent_path());
    const std::uint32_t rate = 8000;
    const std::uint32_t n = static_cast<std::uint32_t>(rate * seconds);
    std::ofstream f(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    u32(36 + n * 2);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(n * 2);
    for (std::uint32_t i = 0; i < n; ++i) u16(0);
}

// A closed box of triangles centred on the origin.
inline std::shared_ptr<eng::TriangleMesh> BoxMesh(eng::Vec3 size) {
    auto m = std::make_shared<eng::TriangleMesh>();
    const eng::Vec3 h = size * 0.5f;
    for (int i = 0; i < 8; ++i)
        m->vertices.push_back({i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
    m->indices = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                  2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    return m;
}

// Degrees of turn between two rotations about their y axis, signed, within (-180, 180].
inline float YawBetween(eng::Quat from, eng::Quat to) {
    const eng::Vec3 a = from * eng::Vec3::Forward();
    const eng::Vec3 b = to * eng::Vec3::Forward();
    return std::atan2(Dot(eng::Cross(a, b), eng::Vec3::Up()), Dot(a, b)) * eng::kRad2Deg;
}

struct Rig {
    // Where things stand.
    static constexpr eng::Vec3 kSaca{3, 0, 0};
    static constexpr eng::Vec3 kTobera{3, -1, 0};
    static constexpr eng::Vec3 kCuenco{3, -2, 0};
    static constexpr eng::Vec3 kWaypoint{6, -1.7f, 0};
    static constexpr eng::Vec3 kStand{6, -1.7f, 7};
    static constexpr eng::Vec3 kSlot{6, -1.7f, 9};
    static constexpr float kStandScale = 1e-3f;
    static constexpr float kBallRadius = 0.1f;

    Bombo* bombo = nullptr;
    CuentaVueltas* vueltas = nullptr;
    SacaBola* saca = nullptr;
    ToberaBola* tobera = nullptr;
    Cuenco* cuenco = nullptr;
    CamaraMove* camara = nullptr;
    Tablero* tablero = nullptr;
    CanvasUI* hud = nullptr;

    eng::Object* palas = nullptr;
    eng::Object* palasInte = nullptr;
    eng::Object* bolas = nullptr;  // the ball set
    eng::Object* stand = nullptr;
    eng::Object* slot = nullptr;
    eng::Canvas* banner = nullptr;
    eng::Image* imgInfinito = nullptr;
    eng::Image* imgVueltas = nullptr;
    eng::Text* texVueltas = nullptr;
    eng::Text* texNombre = nullptr;
    eng::Transform* views[5] = {};  // default, default look-at, menu, tubes, bowl
    // Called with the lap trigger's object before the lap counter is added to it.
    std::function<void(eng::Object&)> onLap;
    // Called with the board before the HUD is built over it.
    std::function<void(eng::Object&)> onBoard;
    scenes::HudLinks links;  // the HUD's, when there is one

    // Builds into `s`; with `withHud` false no HUD, board, caller or editor exists.
    void Build(eng::Scene& s, bool withHud = false) {
        s.System<eng::PhysicsWorld>().SetSubsteps(2);
        auto clip = [&](const char* path) { return s.engine().Service<eng::Audio>()->Load(path); };

        // Drum: the outer set has three arms that sweep the lap trigger, 120 degrees apart.
        eng::Object& drum = s.Create("Bombo");
        bombo = &drum.Add<Bombo>();
        drum.Add<eng::AudioSource>(clip("fx/bombo"));
        palas = &s.Create("palas", &drum);
        palas->Add<eng::Rigidbody>().SetKinematic(true);
        for (int i = 0; i < 3; ++i) {
            eng::Object& arm = s.Create("pala" + std::to_string(i), palas);
            arm.SetTag("palas");
            arm.transform().SetLocalRotation(eng::Quat::Euler(0, 120.0f * i, 0));
            arm.transform().SetLocalPosition(eng::Quat::Euler(0, 120.0f * i, 0) * eng::Vec3{0.6f, 0, 0});
            arm.Add<eng::BoxCollider>().SetSize({1.0f, 0.1f, 0.05f});
        }
        palasInte = &s.Create("palasInte", &drum);
        palasInte->transform().SetLocalPosition({0, -5, 0});
        palasInte->Add<eng::Rigidbody>().SetKinematic(true);
        palasInte->Add<eng::BoxCollider>().SetSize({0.5f, 0.1f, 0.1f});

        eng::Object& btnInf = s.Create("btnInfinito");
        imgInfinito = &btnInf.Add<eng::Image>();

        // Lap trigger, 60 degrees ahead of the first arm along the turn.
        eng::Object& lap = s.Create("CuentaVueltas");
        lap.transform().SetLocalPosition(eng::Quat::Euler(0, 60, 0) * eng::Vec3{0.6f, 0, 0});
        lap.Add<eng::BoxCollider>().SetTrigger(true);
        lap.Get<eng::BoxCollider>()->SetSize({0.15f, 0.3f, 0.15f});
        if (onLap) onLap(lap);
        vueltas = &lap.Add<CuentaVueltas>();
        eng::Object& texV = s.Create("texNvueltas");
        texVueltas = &texV.Add<eng::Text>();
        imgVueltas = &texV.Add<eng::Image>();

        eng::Object& sacaObj = s.Create("SacaBola");
        sacaObj.transform().SetLocalPosition(kSaca);
        auto& sacaTrigger = sacaObj.Add<eng::BoxCollider>();
        sacaTrigger.SetTrigger(true);
        sacaTrigger.SetSize({0.6f, 0.6f, 0.6f});
        sacaTrigger.SetEnabled(false);  // the drum opens it when it stops
        saca = &sacaObj.Add<SacaBola>();

        eng::Object& toberaObj = s.Create("ToberaBola");
        toberaObj.transform().SetLocalPosition(kTobera);
        auto& toberaTrigger = toberaObj.Add<eng::BoxCollider>();
        toberaTrigger.SetTrigger(true);
        toberaTrigger.SetSize({0.6f, 0.3f, 0.6f});
        tobera = &toberaObj.Add<ToberaBola>();
        tobera->audMi = &toberaObj.Add<eng::AudioSource>(clip("fx/tobera"));

        eng::Object& bowl = s.Create("Cuenco");
        bowl.transform().SetLocalPosition(kCuenco);
        auto& bowlMesh = bowl.Add<eng::MeshCollider>();
        bowlMesh.SetMesh(BoxMesh({1.2f, 0.4f, 1.2f}));
        cuenco = &bowl.Add<Cuenco>();
        cuenco->audMi = &bowl.Add<eng::AudioSource>();
        cuenco->audLanzar = clip("fx/lanzar");
        cuenco->audBola = clip("fx/bola");
        cuenco->audTablero = clip("fx/tablero");
        cuenco->bolaCuenco = std::make_shared<eng::PhysicMaterial>(eng::PhysicMaterial{0.9f, 0.1f});
        eng::Object& waypoint = s.Create("targetBola1");
        waypoint.transform().SetLocalPosition(kWaypoint);
        stand = &s.Create("targetBola2");
        stand->transform().SetLocalPosition(kStand);
        stand->transform().SetLocalScale(kStandScale);
        slot = &s.Create("T17");
        slot->transform().SetLocalPosition(kSlot);

        // Camera views.
        eng::Object& cam = s.Create("Camara");
        camara = &cam.Add<CamaraMove>();
        const eng::Vec3 spots[5] = {{0, 2, -8}, {0, 0, 0}, {0, 5, -12}, {0, 8, 0}, {3, -1, -2}};
        const char* names[5] = {"targetDefault", "targetDefaultRotar", "targetMenu", "targetBolaCae",
                                "targetBolaCuenco"};
        for (int i = 0; i < 5; ++i) {
            eng::Object& v = s.Create(names[i]);
            v.transform().SetLocalPosition(spots[i]);
            views[i] = &v.transform();
        }
        views[2]->SetLocalRotation(eng::Quat::Euler(20, 10, 0));
        eng::Object& bannerObj = s.Create("canvasBanner");
        banner = &bannerObj.Add<eng::Canvas>();

        bolas = &s.Create("Bolas");
        bolas->SetTag("bolaPadre");

        // Wiring.
        bombo->palas = &palas->transform();
        bombo->palasInte = &palasInte->transform();
        bombo->sacaBolas = &sacaTrigger;
        bombo->btnInfinito = imgInfinito;
        vueltas->scrBombo = bombo;
        vueltas->tobera = &toberaTrigger;
        vueltas->cuenco = &bowlMesh;
        vueltas->texNvueltas = texVueltas;
        vueltas->imgNvueltas = imgVueltas;
        vueltas->scrCamaraMove = camara;
        tobera->scrBombo = bombo;
        tobera->scrCuenco = cuenco;
        tobera->cuenco = &bowlMesh;
        tobera->scrCamaraMove = camara;
        cuenco->scrCamaraMove = camara;
        cuenco->targetBola1 = &waypoint.transform();
        cuenco->targetBola2 = &stand->transform();
        cuenco->ranuras.assign(17, nullptr);
        cuenco->ranuras[16] = &slot->transform();
        camara->scrBombo = bombo;
        camara->scrCuenco = cuenco;
        camara->canvasBanner = banner;
        camara->targetDefault = views[0];
        camara->targetDefaultRotar = views[1];
        camara->targetMenu = views[2];
        camara->targetBolaCae = views[3];
        camara->targetBolaCuenco = views[4];

        if (withHud) BuildHud(s);
        // The game's model, as a scene builder hands it out.
        reg::Registry::Instance().Wire(s);
    }

    // The game's HUD over a board whose ball set templates are empty, so the board's start adds no
    // balls to the ones a test makes.
    void BuildHud(eng::Scene& s) {
        hud = &s.Create("CanvasUI").Add<CanvasUI>();
        eng::Object& board = s.Create("Tablero");
        tablero = &board.Add<Tablero>();
        tablero->tableroABC = &s.Create("tableroABC", &board);
        tablero->panIzqNumBolas = &s.Create("panIzqNumBolas", &board);
        const eng::Object& vacia = s.CreateTemplate("sinBolas");
        for (const eng::Object** t : {&tablero->instBolaColor, &tablero->instBolaABC, &tablero->instBolaCarta,
                                      &tablero->instBolaCus, &tablero->instBolaABCcus})
            *t = &vacia;
        if (onBoard) onBoard(board);
        links.canvasUI = hud;
        links.bombo = bombo;
        links.cuenco = cuenco;
        links.cuentaVueltas = vueltas;
        links.camara = camara;
        links.tablero = &board;
        scenes::BuildHud(s, links);
        cuenco->oyentes = {tablero, hud};
        // The HUD brings its own turns and endless-mode controls and the ball's name.
        texNombre = links.texBolasNombre;
        imgInfinito = bombo->btnInfinito;
        texVueltas = vueltas->texNvueltas;
        imgVueltas = vueltas->imgNvueltas;
    }

    // Ball `numero` of the ball set, at `at`, with its rigid body, sphere and click source.
    eng::Object& Ball(eng::Scene& s, int numero, eng::Vec3 at) const {
        eng::Object& b = s.Create(std::to_string(numero), bolas);
        b.SetTag("bola");
        b.Add<NumeroBola>().numero = numero;
        b.transform().SetPosition(at);
        b.Add<eng::Rigidbody>().SetMass(2);
        b.Add<eng::SphereCollider>().SetRadius(kBallRadius);
        b.Add<eng::AudioSource>();
        return b;
    }
};

// An engine with a recording audio service whose effect clips exist, and a stored effects volume.
class DrawTest : public ::testing::Test {
protected:
    static constexpr float kFx = 0.8f;

    void SetUp() override {
        for (const char* c : {"bombo", "tobera", "lanzar", "bola", "tablero"})
            WriteWav(te.storePath() + ".assets/fx/" + c + ".wav", 0.1);
        ProvideAudio();
        keys::SetFloat(te.store(), keys::saveAudioFx, kFx);
    }
    void ProvideAudio() { te.engine().Provide(eng::Audio::MakeRecording(te.storePath() + ".assets")); }
    eng::Audio& audio() { return *te.engine().Service<eng::Audio>(); }
    // Plays of `clip` recorded so far.
    std::vector<eng::PlayRecord> Plays(const std::string& clip) {
        std::vector<eng::PlayRecord> out;
        for (auto& p : audio().plays())
            if (p.clip == clip) out.push_back(p);
        return out;
    }
    eng::Scene& Load(bool withHud = false) {
        return te.Load([this, withHud](eng::Scene& s) { rig.Build(s, withHud); });
    }
    // Runs frames until `cond`, failing the test if it does not hold within `seconds`.
    void Until(const std::function<bool()>& cond, double seconds) { ASSERT_TRUE(te.RunUntil(cond, seconds)); }

    testing_support::TestEngine te;
    Rig rig;
};

}  // namespace draw_test
