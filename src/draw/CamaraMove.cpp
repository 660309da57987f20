/*
 * Flies the camera to one target at a time; mueveCamara picks the row of kMovimientos, and 0 means
 * it stands still. A request just sets that number, here or from another component, so it replaces
 * a move under way and starts from wherever the camera is. Each frame Update moves the camera,
 * reframes the lens and turns the view, then calls Llegada on arrival, which clears the number and
 * starts what follows. The bowl view alone begins after a delay, which a trip to the menu cancels.
 */
#include "draw/CamaraMove.h"

#include <algorithm>

#include "draw/Bombo.h"
#include "draw/Cuenco.h"
#include "draw/Speed.h"
#include "platform/render/Camera.h"
#include "platform/scene/Object.h"
#include "platform/scene/Time.h"
#include "platform/ui/Canvas.h"
#include "state/Registry.h"

namespace {

// Pointers to members let one constant table serve whichever targets an instance holds. Row 0 only
// keeps the indices aligned with mueveCamara; Update returns before reading it.
struct Movimiento {
    eng::Transform* CamaraMove::*destino;
    float velocidad;                     // units per second
    eng::Transform* CamaraMove::*mirar;  // nullptr: the orientation is left alone
    float giro;                          // radians per second
};

// Indexed by mueveCamara.
const Movimiento kMovimientos[] = {
    {nullptr, 0, nullptr, 0},
    {&CamaraMove::targetBolaCae, 30, nullptr, 0},
    // Turns fast enough to face the drum by the time it arrives from the tubes, as it does coming
    // back from the bowl: framed lower, below the advert banner's strip, from the first draw on.
    {&CamaraMove::targetDefault, 15, &CamaraMove::targetDefaultRotar, 3},
    // Turns fast enough to be aimed at the ball by the time it arrives.
    {&CamaraMove::targetBolaCuenco, 20, &CamaraMove::targetBolaCuencoMirar, 6},
    {&CamaraMove::targetDefault, 30, &CamaraMove::targetDefaultRotar, 2},
    {&CamaraMove::targetMenu, 30, &CamaraMove::targetMenu, 0.3f},
};

}  // namespace

// Hanging the camera from the menu target with a zero local pose puts it exactly there; detaching
// it afterwards leaves it free to fly in world space.
void CamaraMove::Start() {
    mueveCamara = 0;
    camara = &transform();
    camara->object().SetParent(&targetMenu->object());
    camara->SetLocalPosition(eng::Vec3::Zero());
    camara->SetLocalRotation(eng::Quat::Identity());
    camara->object().Detach();
    MostrarBanner(false);
    // No move leads to this first view, so the menu framing is set outright instead of being
    // blended in.
    if (lente) {
        lente->fitAspect = encuadreMenu.fitAspect;
        lente->narrowShift = encuadreMenu.narrowShift;
    }
}

const CamaraMove::Encuadre& CamaraMove::Querido() const {
    switch (mueveCamara) {
        case 2:
        case 4:
            return encuadreDefault;
        case 5:
            return encuadreMenu;
        default:
            return encuadreCerca;
    }
}

// The first call of a move records the current framing and the distance to fly; later calls blend
// by the share already flown. With 40 units to fly and 10 left, hecho is 0.75, so a fitAspect
// going from 1 to 2 stands at 1.75. A move with no distance takes the new framing at once.
void CamaraMove::Enfocar(const eng::Vec3& p, const eng::Vec3& objetivo) {
    if (!lente) return;
    if (encuadrando_ != mueveCamara) {
        encuadrando_ = mueveCamara;
        desde_ = {lente->fitAspect, lente->narrowShift};
        distancia_ = (objetivo - p).Length();
    }
    const Encuadre& a = Querido();
    const float hecho =
        distancia_ > 1e-4f ? std::clamp(1 - (objetivo - p).Length() / distancia_, 0.0f, 1.0f) : 1;
    lente->fitAspect = desde_.fitAspect + (a.fitAspect - desde_.fitAspect) * hecho;
    lente->narrowShift = desde_.narrowShift + (a.narrowShift - desde_.narrowShift) * hecho;
}

void CamaraMove::Update() {
    // Also guards the table: a number outside 1 to 5 would read a row without a target or past the
    // end.
    if (mueveCamara < 1 || mueveCamara > 5 || !camara) return;
    const Movimiento& m = kMovimientos[mueveCamara];
    eng::Transform* destino = this->*m.destino;
    const float dt = time().deltaTime;
    const eng::Vec3 objetivo = destino->position();
    // Called before the camera moves, so that distancia_ covers the whole flight and not the
    // flight less its first step.
    if (encuadrando_ != mueveCamara) Enfocar(camara->position(), objetivo);
    const eng::Vec3 p = eng::MoveTowards(camara->position(), objetivo, m.velocidad * dt);
    camara->SetPosition(p);
    Enfocar(p, objetivo);
    if (m.mirar) {
        eng::Transform* mirar = this->*m.mirar;
        // Without an aiming point the close-up turns towards the spot it is flying to.
        if (!mirar && mueveCamara == 3) mirar = targetBolaCuenco;
        if (mirar) {
            const eng::Vec3 querido = mirar->position() - p;
            const eng::Vec3 dir = eng::RotateTowards(camara->forward(), querido, m.giro * dt);
            camara->SetRotation(eng::Quat::LookRotation(dir, eng::Vec3::Up()));
        }
    }
    // Position alone decides arrival. A turn still unfinished stops there, because Llegada clears
    // the move, so giro has to suit the length and speed of the flight.
    if (eng::Reached(p, objetivo)) Llegada();
}

void CamaraMove::Llegada() {
    const int llegado = mueveCamara;
    // Cleared before the switch, so a move requested by one of the calls below is not wiped out
    // afterwards. Clearing encuadrando_ makes a repeat of the same move record its framing afresh.
    mueveCamara = 0;
    encuadrando_ = 0;
    switch (llegado) {
        case 1:
            if (scrPanelBolas) StartRoutine(scrPanelBolas->SacarBolas());
            scrBombo->bomboOn = true;
            break;
        case 2:
            MostrarBanner(false);
            if (scrCanvasUI) scrCanvasUI->ActivarBtnGoo();
            if (scrPanelBolas) scrPanelBolas->ActualizarTexNuBolas();
            if (scrSpeed) scrSpeed->IniSpeed();
            break;
        case 4:
            if (scrCanvasUI) scrCanvasUI->ActivarBtnGoo();
            break;
        case 5:
            // The menu move turns at only 0.3 radians per second, so the final orientation is set
            // here whatever the turn has reached.
            camara->SetRotation(eng::Quat::Euler(0, 0, 0));
            MostrarBanner(false);
            if (scrPanelBolas) scrPanelBolas->Reiniciar();
            break;
        default:
            break;
    }
}

void CamaraMove::MostrarBanner(bool on) {
    canvasBanner->SetEnabled(on);
}

// The banner stays up through the stop at the tubes; it is hidden on reaching the default view or
// the menu.
void CamaraMove::CamaraBolaCae() {
    mueveCamara = 1;
    MostrarBanner(true);
}

void CamaraMove::CamaraDefault() {
    mueveCamara = 2;
    MostrarBanner(true);
}

void CamaraMove::CamaraCuenco() {
    StartRoutine(RetardoCamaraCuenco());
}

eng::Routine CamaraMove::RetardoCamaraCuenco() {
    // A count is compared because mueveCamara could not tell: a short flight to the menu may
    // already have ended and put it back to 0.
    const int restarts = vueltasAlMenu_;
    co_await eng::Wait(0.3);
    // A restart in the meantime sent the camera to the menu: that draw's bowl view is over.
    if (vueltasAlMenu_ != restarts) co_return;
    mueveCamara = 3;
    if (scrCanvasUI) scrCanvasUI->DesActivarCanvas();
}

// Ends at the same place as move 2, but arrival only brings back the start button: the ball count
// and the speed control are not set up again.
void CamaraMove::CamaraDefaultRegresa() {
    mueveCamara = 4;
}

void CamaraMove::CamaraMenu() {
    // Counted on request, not on arrival, so a pending bowl view is cancelled while the camera is
    // still on its way.
    ++vueltasAlMenu_;
    mueveCamara = 5;
    MostrarBanner(true);
}

void CamaraMove::Register(reg::Registry& r) {
    r.Class<CamaraMove>("CamaraMove")
        .Unica("scrBombo", &CamaraMove::scrBombo)
        .Unica("scrCuenco", &CamaraMove::scrCuenco)
        .Unica("scrPanelBolas", &CamaraMove::scrPanelBolas,
               "a draw scene may run without the panel above the drum")
        .Unica("scrCanvasUI", &CamaraMove::scrCanvasUI, "a draw scene may run without the HUD")
        .Unica("scrSpeed", &CamaraMove::scrSpeed, "a draw scene may run without the speed control")
        .Ref("canvasBanner", &CamaraMove::canvasBanner)
        .Ref("targetDefault", &CamaraMove::targetDefault)
        .Ref("targetDefaultRotar", &CamaraMove::targetDefaultRotar)
        .Ref("targetMenu", &CamaraMove::targetMenu)
        .Ref("targetBolaCae", &CamaraMove::targetBolaCae)
        .Ref("targetBolaCuenco", &CamaraMove::targetBolaCuenco)
        .OptionalRef("targetBolaCuencoMirar", &CamaraMove::targetBolaCuencoMirar,
                     "without it the close-up looks the way it flew")
        .OptionalRef("lente", &CamaraMove::lente, "without a lens the framing is left alone")
        .Op("CamaraBolaCae", &CamaraMove::CamaraBolaCae)
        .Op("CamaraDefault", &CamaraMove::CamaraDefault)
        .Op("CamaraCuenco", &CamaraMove::CamaraCuenco)
        .Op("RetardoCamaraCuenco", &CamaraMove::RetardoCamaraCuenco)
        .Op("CamaraDefaultRegresa", &CamaraMove::CamaraDefaultRegresa)
        .Op("CamaraMenu", &CamaraMove::CamaraMenu)
        .Field("mueveCamara", &CamaraMove::mueveCamara);
}
