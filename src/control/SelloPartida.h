#pragma once
#include "platform/scene/Component.h"

namespace reg {
class Registry;
}
namespace eng {
class Image;
class Text;
}  // namespace eng
namespace juego {
class Partida;
}

// The game's seal on the HUD: from the pour's end a short fingerprint of the commitment, in groups
// of four, which a tap shows whole; after the end, or a restart, the seed under it (the badge turns
// green), so that anyone at the table can copy both and check the draw.
class SelloPartida : public eng::Behaviour<SelloPartida> {
public:
    juego::Partida* partida = nullptr;
    eng::Object* panelSello = nullptr;   // the badge, hidden until the game is sealed
    eng::Text* texSello = nullptr;       // on it: the fingerprint
    eng::Image* fondoSello = nullptr;    // its ground: green once the seed may be told
    eng::Object* panelEntero = nullptr;  // beside it, after a tap: the whole commitment, and the seed
    eng::Text* texEntero = nullptr;
    bool entero = false;  // the whole commitment is asked for

    void Update() override;
    // The badge's tap: the whole commitment, or the fingerprint alone again.
    void BtnSello();

    static void Register(reg::Registry& r);
};
