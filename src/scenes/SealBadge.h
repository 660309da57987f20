#pragma once
namespace eng {
class Scene;
class Object;
}  // namespace eng
class SelloPartida;

namespace scenes::hud {

// The game's seal on the HUD, beside the help button (under the board held upright): the
// fingerprint of its commitment, the whole commitment after a tap, and the seed once the game is
// over.
SelloPartida& BuildSealBadge(eng::Scene& s, eng::Object& hud);

}  // namespace scenes::hud
