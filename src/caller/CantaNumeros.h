#pragma once
#include <string>

#include "platform/scene/Component.h"

namespace reg {
class Registry;
}

class TextoCartas;

// The caller panel: calls every drawn number again.
class CantaNumeros : public eng::Behaviour<CantaNumeros> {
public:
    TextoCartas* scrTextoCartas = nullptr;
    std::string texUltimaCarta;

    void RemapRefs(const eng::RefMap& m) override;

    void RecuperaTexto();
    void RecuperraPartida(int idioma);

    static void Register(reg::Registry& r);
};
