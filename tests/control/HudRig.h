#pragma once
// The draw rig with the real HUD built on it: the HUD's canvases, settings panel, restart panel,
// end sign, count display and light ring from the game's own builder, and board slots "T1" to
// "T12" under the board for the balls to fly into.
#include <string>
#include <vector>

#include "draw/DrawRig.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/UiSystem.h"
#include "scenes/Hud.h"

namespace control_test {

using draw_test::Rig;

class HudTest : public draw_test::DrawTest {
protected:
    static constexpr int kSlots = 12;

    void SetUp() override {
        DrawTest::SetUp();
        draw_test::WriteWav(te.storePath() + ".assets/fx/fin.wav", 0.5);
    }

    void Build(eng::Scene& s) {
        rig.onBoard = [this, &s](eng::Object& board) {
            for (int n = 1; n <= kSlots; ++n) {
                eng::Object& slot = s.Create("T" + std::to_string(n), &board);
                slot.transform().SetLocalPosition(Rig::kSlot + eng::Vec3{0.05f * n, 0, 0});
                rig.tablero->ranuras.push_back(&slot);
                rig.cuenco->ranuras[static_cast<std::size_t>(n - 1)] = &slot.transform();
                s.Create("luces", &slot);
                eng::Object& frame = s.Create("imgF", &slot);
                frame.Add<eng::Image>();
                s.Create("foto", &frame).Add<eng::Image>().SetEnabled(false);
            }
        };
        rig.Build(s, true);
    }
    // Loads and runs the first frame: every component has started.
    void Start() {
        te.Load([this](eng::Scene& s) { Build(s); });
        te.Frames(1);
        hud = rig.hud;
    }
    // The drum has been filled with `balls` and the camera is back: the start button shows.
    void Listo(int balls) {
        hud->BolasFinJuego(balls);
        hud->ActivarBtnGoo();
    }
    // One draw's ball as the drum delivers it: it passes the nozzle (the ball on show leaves for
    // the board), touches the bowl, and is lifted onto the stand; returns once it stands there.
    eng::Object& Sacar(int n) {
        rig.cuenco->BolaATablero();
        eng::Object& b = rig.Ball(te.scene(), n, Rig::kCuenco + eng::Vec3{0, 0.3f, 0});
        b.Get<eng::Rigidbody>()->SetUseGravity(false);
        rig.cuenco->OnCollisionEnter(eng::Collision{b.Get<eng::SphereCollider>(), &b});
        Until([&] { return rig.cuenco->moveBola2 == &b.transform() && rig.cuenco->rotaTarget2; }, 4);
        return b;
    }
    // Draws started so far: each start turns the drum, which plays its sound.
    std::size_t Tiradas() { return Plays("fx/bombo").size(); }
    bool Mostrado(const char* path) {
        eng::Object* o = te.scene().Find(path);
        return o && o->activeInHierarchy();
    }
    std::string Cuenta() const { return hud->texBolas->text; }
    // Presses an interface control as a finger would; false if it is not on screen.
    bool Pulsar(const char* path) {
        eng::Object* o = te.scene().Find(path);
        if (!o) return false;
        auto& ui = te.scene().System<eng::UiSystem>();
        eng::Vec2 p;
        if (!ui.ScreenPoint(*o, &p) || ui.HitTest(p) != o) return false;
        ui.PointerDown(p);
        ui.PointerUp(p);
        return true;
    }

    scenes::HudLinks& links = rig.links;
    CanvasUI* hud = nullptr;
};

}  // namespace control_test
