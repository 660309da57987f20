#pragma once
#include <cassert>
#include <memory>

#include "platform/scene/Component.h"

namespace reg {
class Registry;
}
namespace eng {
class Image;
class Texture;
struct Material;
}  // namespace eng

class TextoCartas;

namespace juego {
class Partida;
}

// The switch between the normal and the gold picture-card set.
class CambioCartas : public eng::Behaviour<CambioCartas> {
public:
    juego::Partida* partida = nullptr;  // the game whose type says whether cards are chosen
    static inline CambioCartas* instancia = nullptr;
    // The one published, where the game reaches it so; asking before it is there is a mistake.
    static CambioCartas& Instancia() {
        assert(instancia && "the component is not in the scene");
        return *instancia;
    }

    bool btnOroOn = false;
    bool btnOroToque = false;
    bool teclaActi = false;
    TextoCartas* scrTexCartas = nullptr;
    std::shared_ptr<eng::Material> matTextu63;  // cards 1 to 63
    std::shared_ptr<eng::Material> matTextu75;  // the rest
    std::shared_ptr<eng::Texture> textu63, textu75, textu63Oro, textu75Oro;
    // The two buttons, shown while picture cards are chosen; the chosen set's stands out.
    eng::Object* btnsCartas = nullptr;
    eng::Image* imgBtnNormal = nullptr;
    eng::Image* imgBtnOro = nullptr;

    ~CambioCartas() override;
    void Awake() override;
    void Start() override;
    void Update() override;

    void ActivaCartasNormal();
    void ActivaCartasOro();
    void RecuperaMaterialOro();
    eng::Routine RetardoRecuperaMaterialOro();

    static void Register(reg::Registry& r);

private:
    bool Cartas() const;
    void Texturas(bool oro);
};
