#include "scenes/Viewpoints.h"

#include <cmath>

#include "draw/CamaraMove.h"
#include "platform/render/Camera.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Building.h"
#include "scenes/DrumLayout.h"

namespace scenes {

namespace {
using namespace building;
// The narrowest screen that sees the default view whole; narrower ones keep its width. Held
// upright, a squatter screen than 9:16 shows what a 9:16 screen shows, smaller, between the rows
// of controls along its top and its foot.
constexpr float kFitAspect = 1.25f;
// On a landscape screen narrower than 16:9, the menu keeps the width of 16:9 and each view but
// the close-ups moves left of the controls on the right (shares of the width; see eng::Camera).
constexpr float kEstrecho = 16.0f / 9.0f;
constexpr CamaraMove::Encuadre kEncuadreMenu{kEstrecho, 0.3f};
constexpr CamaraMove::Encuadre kEncuadreDefault{kFitAspect, 0.27f};
constexpr CamaraMove::Encuadre kEncuadreCerca{kFitAspect, 0};
constexpr float kAltoMinimo = 9.0f / 16.0f;
constexpr float kBandasAlto = 1.0f;  // the rows of controls above and below the picture

// The bowl close-up: a little above the rim, low enough to see under the nozzle, near enough that
// the ball is a good part of the screen and far enough that it is whole at every aspect.
constexpr float kCercaDistancia = 1.14f;
constexpr float kCercaElevacion = 14.0f;  // degrees over the level
// The ball stands right of the middle, clear of the call shown big on the left.
constexpr float kCercaDesvio = 0.285f;
eng::Vec3 BolaEnCuenco() {
    // A ball at rest on the bottom of the bowl, under the nozzle.
    const eng::Vec3 p = drum::PullOutPoint();
    return {p.x, -3.04f, p.z};
}
}  // namespace

Viewpoints BuildViewpoints(eng::Scene& scene) {
    Viewpoints v;
    // Shown while the camera travels.
    eng::Object& banner = ScreenCanvas(scene, "canvasBanner", 5);
    eng::Object& bar = scene.Create("banner", &banner);
    Rect(bar, {0, 0}, {1, 0}, {0, 60}, {0, 120});
    Picture(bar, {0, 0, 0, 0.6f});
    v.canvasBanner = banner.Get<eng::Canvas>();
    v.targetMenu = &Place(scene, "targetMenu", {0.6f, 1.3f, -11.8f});
    v.targetBolaCae = &Place(scene, "targetBolaCae", {0, 3.4f, -6.5f});
    v.targetDefault = &Place(scene, "targetDefault", {1.1f, -0.95f, -7.0f});
    v.targetDefaultRotar = &Place(scene, "targetDefaultRotar", {1.1f, -1.0f, 0});
    const eng::Vec3 bola = BolaEnCuenco();
    const float e = kCercaElevacion * eng::kDeg2Rad;
    v.targetBolaCuenco =
        &Place(scene, "targetBolaCuenco", bola + eng::Vec3{0, std::sin(e), -std::cos(e)} * kCercaDistancia);
    v.targetBolaCuencoMirar = &Place(scene, "targetBolaCuencoMirar", bola - eng::Vec3{kCercaDesvio, 0, 0});
    return v;
}

CamaraMove& BuildCamera(eng::Scene& scene, const Viewpoints& v) {
    eng::Object& camObject = Place(scene, "camara", v.targetMenu->transform().localPosition());
    // Held upright, a phone keeps the drum, the stand and the board in sight from side to side.
    auto& camera = camObject.Add<eng::Camera>();
    camera.fitAspect = kFitAspect;
    camera.fitAspectUpright = kFitAspect;
    camera.narrowAspect = kEstrecho;
    camera.uprightAnchorAspect = kAltoMinimo;
    camera.uprightBands = kBandasAlto;
    auto& camara = camObject.Add<CamaraMove>();
    camara.lente = &camera;
    camara.encuadreMenu = kEncuadreMenu;
    camara.encuadreDefault = kEncuadreDefault;
    camara.encuadreCerca = kEncuadreCerca;
    camara.canvasBanner = v.canvasBanner;
    camara.targetDefault = &v.targetDefault->transform();
    camara.targetDefaultRotar = &v.targetDefaultRotar->transform();
    camara.targetMenu = &v.targetMenu->transform();
    camara.targetBolaCae = &v.targetBolaCae->transform();
    camara.targetBolaCuenco = &v.targetBolaCuenco->transform();
    camara.targetBolaCuencoMirar = &v.targetBolaCuencoMirar->transform();
    return camara;
}

}  // namespace scenes
