#pragma once
#include "platform/scene/Component.h"

namespace reg {
class Registry;
}

// The tube-lid trigger: marks each ball falling into the drum as in play.
class TapasTubos : public eng::Behaviour<TapasTubos> {
public:
    // The ball-set panel: a range typed on the keypad lays its balls out itself; any other ball
    // that falls in is marked in the drum, on the board too.
    struct Panel {
        virtual bool TecladoColoca() const = 0;
        virtual void EnBombo(int n) = 0;

    protected:
        ~Panel() = default;
    };

    Panel* scrPanelBolas = nullptr;

    void OnTriggerEnter(eng::Collider& other) override;
    static void Register(reg::Registry& r);
};
