#pragma once
// The players' room on the HUD: the button that opens the players panel (the room's QR code, its
// address and the phones following), the banner of a confirmed "Bingo!", and the component that
// hooks the room to the game, bound to the settings panel's switch.

namespace eng {
class Object;
class Scene;
}  // namespace eng

class SalaJugadores;

namespace scenes {

struct PlayersPlaces {
    eng::Object* hud = nullptr;      // the main HUD canvas's object
    eng::Object* btnSala = nullptr;  // the settings panel's switch, bound here
};

SalaJugadores& BuildPlayersPanel(eng::Scene& s, const PlayersPlaces& at);

}  // namespace scenes
