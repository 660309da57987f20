#pragma once
#include <vector>

#include "platform/scene/Component.h"
#include "state/Keys.h"

namespace juego {
class Partida;
}
namespace reg {
class Registry;
}
namespace eng {
class Image;
class Object;
class Text;
}  // namespace eng

// The numbers printed on the board's slots, large enough to read across a table: faint while a
// slot waits (fainter still out of play), so a player finds a number before it is drawn, and in
// ink on a white band over the drawn ball's picture, whose own print is too small there.
class RotulosTablero : public eng::Behaviour<RotulosTablero> {
public:
    struct Rotulo {
        eng::Object* luces = nullptr;  // shown while the number is out of play
        eng::Image* foto = nullptr;    // enabled once its ball is drawn
        eng::Image* banda = nullptr;   // the print's band under the label
        eng::Text* texto = nullptr;
        int estado = -1;  // the keys::Estado as last shown; -1 before the first
    };
    juego::Partida* partida = nullptr;  // the game whose type says what each slot reads
    std::vector<Rotulo> rotulos;        // entry n is slot n, entry 0 unused
    int tipo = -1;                      // the ball type the labels were written for

    static constexpr eng::Color kFuera{1, 1, 1, 0.16f};
    static constexpr eng::Color kEspera{0.82f, 0.86f, 0.95f, 0.42f};

    void Update() override;
    // The slot's state from what its pieces show.
    static keys::Estado Estado(const Rotulo& r);

    static void Register(reg::Registry& r);

private:
    void Rotular(int tipoBola);
};
