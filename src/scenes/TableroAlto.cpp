#include "scenes/TableroAlto.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

void TableroAlto::Start() {
    assert(lente && vista && mira && tablero && "TableroAlto: lente, vista, mira and tablero are set");
    posTablero_ = tablero->localPosition();
    escTablero_ = tablero->localScale();
    if (const auto* canvas = tablero->object().Get<eng::Canvas>())
        ancho_ = canvas->worldSize.x * escTablero_.x;
    if (cuenta) {
        posCuenta_ = cuenta->localPosition();
        escCuenta_ = cuenta->localScale();
    }
    visto_ = {};
    Update();
}

void TableroAlto::Update() {
    const eng::Vec2 pantalla = scene().System<eng::UiSystem>().screenSize();
    if (pantalla != visto_) {
        visto_ = pantalla;
        alto_ = Alto(pantalla, &centroAlto_, &kAlto_);
        hecho_ = -1;
    }
    // From the menu's view (0) to as far from it as the game's (1).
    float hecho = 1;
    if (menu) {
        const float lejos = eng::Distance(menu->position(), vista->position());
        const float ahora = eng::Distance(menu->position(), lente->transform().position());
        hecho = lejos > 1e-4f ? std::clamp(ahora / lejos, 0.0f, 1.0f) : 1;
    }
    if (!alto_) hecho = 0;
    // Where it was built, it is left alone.
    if (hecho != hecho_ && (hecho > 0 || hecho_ > 0)) Colocar(hecho);
}

bool TableroAlto::Alto(eng::Vec2 pantalla, eng::Vec3* centro, float* k) const {
    if (pantalla.y <= pantalla.x) return false;
    // The game's view through the lens on this screen, at the depth the board was built at.
    const float aspecto = pantalla.x / pantalla.y;
    const float tanY = std::tan(lente->VerticalFieldOfView(aspecto) * eng::kDeg2Rad * 0.5f);
    const float tanX = tanY * aspecto;
    const eng::Vec3 ojo = vista->position();
    const eng::Quat giro = eng::Quat::LookRotation(mira->position() - ojo, eng::Vec3::Up());
    const eng::Vec3 delante = giro * eng::Vec3{0, 0, 1}, derechaMundo = giro * eng::Vec3{1, 0, 0},
                    arriba = giro * eng::Vec3{0, 1, 0};
    const float d = eng::Dot(posTablero_ - ojo, delante);
    // From the screen's share to the view's units: -1 to 1 across and up.
    const float x0 = 2 * izquierda - 1, x1 = 2 * derecha - 1;
    const float anchoMundo = (x1 - x0) * d * tanX;
    const float piePixel = pantalla.y - pie * pantalla.x / 1080;
    const float y0 = 1 - 2 * piePixel / pantalla.y;
    const eng::Vec3 pieDerecho =
        ojo + delante * d + derechaMundo * (x1 * d * tanX) + arriba * (y0 * d * tanY);
    // Square, and smaller where its top would rise past the roof (on a squat screen, the drum).
    const float lado = std::min(anchoMundo, techo - pieDerecho.y);
    *centro = pieDerecho + (arriba - derechaMundo) * (lado * 0.5f);
    *k = lado / ancho_;
    return true;
}

void TableroAlto::Colocar(float hecho) {
    hecho_ = hecho;
    const eng::Vec3 centro = posTablero_ + (centroAlto_ - posTablero_) * hecho;
    const float k = 1 + (kAlto_ - 1) * hecho;
    tablero->SetLocalPosition(centro);
    tablero->SetLocalScale(escTablero_ * k);
    if (cuenta) {
        cuenta->SetLocalPosition(centro + (posCuenta_ - posTablero_) * k);
        cuenta->SetLocalScale(escCuenta_ * k);
    }
}
