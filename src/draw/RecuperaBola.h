#pragma once
#include "platform/scene/Component.h"

namespace reg {
class Registry;
}

namespace juego {
class Partida;
}

// Puts back balls that leave the playfield.
class RecuperaBola : public eng::Behaviour<RecuperaBola> {
public:
    // The ball-set panel, which counts a stray ball as poured while the filling waits for it.
    struct Panel {
        virtual void CuentaLasBolasDeTuboOf() = 0;

    protected:
        ~Panel() = default;
    };

    juego::Partida* partida = nullptr;  // the game whose set is being poured
    eng::Transform* target = nullptr;   // where a stray ball is put back
    Panel* scrPanelBolas = nullptr;

    void OnTriggerEnter(eng::Collider& other) override;
    void OnCollisionEnter(const eng::Collision& c) override;
    static void Register(reg::Registry& r);

private:
    void PonerEnSuSitio(eng::Object& bola);
};
