#pragma once
#include <string>

#include "platform/scene/Component.h"

namespace reg {
class Registry;
}
namespace eng {
class Text;
}

// The picture-card captions.
class TextoCartas : public eng::Behaviour<TextoCartas> {
public:
    eng::Text* texCartas = nullptr;

    void CambioDeTextos(int valor);
    // The caption of card `valor` (its number as text).
    std::string SacarTextoCarta(std::string valor);

    static void Register(reg::Registry& r);
};
