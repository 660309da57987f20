/*
 * Keeps the chosen game speed in the store and applies it to the needle, the ring and the engine's
 * time scale. Start and the button both set posiToque, then apply it, then tell the HUD, if there
 * is one, and the bowl.
 */
#include "draw/Speed.h"

#include "draw/Cuenco.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphic.h"
#include "state/Keys.h"
#include "state/Registry.h"
#include "state/Velocidades.h"

namespace {

struct Dial {
    float aguja;  // the needle's turn about z, degrees
    eng::Color aro;
};

// Indexed by "SaveSpeed".
const Dial kDiales[] = {
    {0, {1, 0, 1, 0.9f}},
    {-72, {0, 0.55f, 1, 0.9f}},
    {-120, {1, 0.035f, 0, 0.9f}},
};

}  // namespace

void Speed::Start() {
    // SaveSpeedInicio marks that the starting speed, index 1, was stored once; later starts keep
    // the player's choice.
    if (keys::GetInt(store(), keys::SaveSpeedInicio) == 0) {
        keys::SetInt(store(), keys::SaveSpeedInicio, 1);
        keys::SetInt(store(), keys::SaveSpeed, 1);
    }
    IniSpeed();
}

void Speed::IniSpeed() {
    posiToque = keys::GetInt(store(), keys::SaveSpeed);
    Aplicar();
    Avisar();
}

void Speed::BtnSpeed() {
    // Cycles 0, 1, 2 and back to 0; a stored value above 2 also returns to 0.
    posiToque = posiToque >= 2 ? 0 : posiToque + 1;
    keys::SetInt(store(), keys::SaveSpeed, posiToque);
    Aplicar();
    Avisar();
}

void Speed::Aplicar() {
    const velocidades::Velocidad* v = velocidades::Para(posiToque);
    // Leaves before kDiales is indexed when posiToque has no speed.
    if (!v) return;
    const Dial& d = kDiales[posiToque];
    aguja->SetLocalEulerAngles({0, 0, d.aguja});
    imgAro->color = d.aro;
    engine().SetTimeScale(v->escala);
}

void Speed::Avisar() {
    if (scrCanvasUI) scrCanvasUI->Velocidad();
    scrCuenco->Velocidad();
}

void Speed::Register(reg::Registry& r) {
    r.Class<Speed>("Speed")
        .Ref("imgAro", &Speed::imgAro)
        .Ref("aguja", &Speed::aguja)
        .Unica("scrCuenco", &Speed::scrCuenco)
        .Unica("scrCanvasUI", &Speed::scrCanvasUI, "a speed control may be tried without the HUD")
        .Op("IniSpeed", &Speed::IniSpeed)
        .Op("BtnSpeed", &Speed::BtnSpeed)
        .Field("posiToque", &Speed::posiToque);
}
