#pragma once
#include "platform/scene/Component.h"

namespace reg {
class Registry;
}
namespace eng {
class Image;
}

class Cuenco;

// The game speed control: scales all game time by 1, 1.5 or 2, shown by a needle and a ring.
class Speed : public eng::Behaviour<Speed> {
public:
    // The HUD above the drum, which takes the new speed too.
    struct Hud {
        virtual void Velocidad() = 0;

    protected:
        ~Hud() = default;
    };

    eng::Image* imgAro = nullptr;
    eng::Transform* aguja = nullptr;
    Cuenco* scrCuenco = nullptr;
    Hud* scrCanvasUI = nullptr;
    int posiToque = 0;

    void Start() override;

    void IniSpeed();
    void BtnSpeed();

    static void Register(reg::Registry& r);

private:
    // The needle, ring and time scale of speed posiToque; a value outside 0 to 2 changes nothing.
    void Aplicar();
    void Avisar();
};
