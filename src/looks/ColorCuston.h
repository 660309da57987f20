#pragma once
#include <cassert>
#include <memory>

#include "platform/scene/Component.h"

namespace reg {
class Registry;
}
namespace eng {
class Animator;
class Image;
class Slider;
struct Material;
}  // namespace eng

// The custom colour mixer: three sliders mix a colour into the shared materials of the custom
// look, so every such ball in the drum, the bowl and on the board follows at once.
class ColorCuston : public eng::Behaviour<ColorCuston> {
public:
    static inline ColorCuston* instancia = nullptr;
    // The one published, where the game reaches it so; asking before it is there is a mistake.
    static ColorCuston& Instancia() {
        assert(instancia && "the component is not in the scene");
        return *instancia;
    }

    eng::Slider* sliRogo = nullptr;
    eng::Slider* sliVerde = nullptr;
    eng::Slider* sliAzul = nullptr;
    std::shared_ptr<eng::Material> matBolaCus;     // numbered balls
    std::shared_ptr<eng::Material> matBolaABCcus;  // lettered balls
    std::shared_ptr<eng::Material> matBolaEmiABC;  // lettered balls on the plain lettered set
    eng::Image* imgBtnCuston = nullptr;
    eng::Image* imgLinea = nullptr;
    eng::Image* imgLinea1 = nullptr;
    eng::Animator* aniMi = nullptr;  // the panel: "btnCuston" true while open

    ~ColorCuston() override;
    void Start() override;

    void SlideRojo();
    void SlideVerde();
    void SlideAzul();
    void Mezcla();
    void GuaradarColor();
    void AnimaOnOff();
    void EsconderColores();
    void ResetColor();
    // Moves the three sliders to these values, as a finger dragging each would (a play script's
    // way to mix a colour).
    void PonerMezcla(float rojo, float verde, float azul);

    bool abierto() const;

    static void Register(reg::Registry& r);
};
