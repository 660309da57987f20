#pragma once
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace reg {
class Registry;
}
namespace eng {
class Text;
}

// The picture-card captions: the table of the chosen set and the caption on screen.
class TextoCartas : public eng::Behaviour<TextoCartas> {
public:
    using Tabla = std::vector<std::string>;  // by ball number; row 0 is the placeholder "Nulo"

    Tabla texBolas;
    eng::Text* texCartas = nullptr;
    // The two sets' tables, which the scene gives.
    const Tabla* tablaNormal = nullptr;
    const Tabla* tablaOro = nullptr;

    void Start() override;

    // 1 the gold set, 0 the normal set.
    void CambioDeTextos(int valor);
    // The caption of card `valor` (its number as text), shown on screen, while the stored type is
    // picture cards; else the caption is cleared. A number outside the table clears it too.
    std::string SacarTextoCarta(std::string valor);
    // The same caption, not shown: for the last-ten strip, whose captions are its own.
    std::string TextoDeCarta(const std::string& valor) const;
    std::string TextoDeCarta(int n) const;

    static void Register(reg::Registry& r);

private:
    void Mostrar(const std::string& texto);

    bool oro_ = false;  // the gold set's captions are in use
};
