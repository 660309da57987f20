#pragma once
// The game's dealings with the world outside: the advert controller, the connection notice, the
// invitation to the sister game, the help button and menu, and the notice that shows an address
// to type where no browser can be started.

#include <vector>

namespace eng {
class Object;
class Scene;
}  // namespace eng

class Ayuda;
class ControlAnuncios;
class PublicidadOn;
class UrlPelmar;

namespace scenes {

struct OutsideLinks {
    eng::Object* hud = nullptr;   // the main HUD canvas: the help button and its menu
    eng::Object* menu = nullptr;  // the ball set panel's canvas: the invitation shows with it
    // The menu's controls that open a panel, and the tubes: the invitation steps aside for them
    // until the next start, unanswered.
    std::vector<eng::Object*> paneles;
};

struct OutsideParts {
    ControlAnuncios* controlAnuncios = nullptr;
    PublicidadOn* publicidadOn = nullptr;
    UrlPelmar* urlPelmar = nullptr;  // null once the invitation was answered and removed
    Ayuda* ayuda = nullptr;
    eng::Object* avisoDireccion = nullptr;  // the address to type, hidden until needed
};

// Creates the four components and their panels, sets their reference fields and addresses, binds
// each control to its operation and has the opener show the address notice when it cannot hand
// an address on. A link left empty leaves out what hangs on it.
OutsideParts BuildOutsideWorld(eng::Scene& scene, const OutsideLinks& links);

}  // namespace scenes
