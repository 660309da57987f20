#pragma once
#include "platform/scene/Component.h"
#include "state/Textos.h"

namespace reg {
class Registry;
}

// A label that follows the player's language: it writes its key's text into the Text of its own
// object when it starts and whenever the language changes.
class Rotulo : public eng::Behaviour<Rotulo> {
public:
    textos::Clave clave = textos::Clave::Vale;

    void Start() override;
    void Escribir(int idioma);

    static void Register(reg::Registry& r);
};
