#pragma once
#include <memory>

#include "platform/scene/Component.h"

namespace reg {
class Registry;
}
namespace eng {
class Image;
class MeshRenderer;
class Text;
struct Sprite;
}  // namespace eng

// The drum model switch: glass with wooden trim, grille, or the third model.
// The pieces of the drum that the models show and hide; the drum's builder makes them.
struct DrumLooks {
    eng::Object* reja = nullptr;
    eng::Object* cristal = nullptr;
    eng::Object* brasil = nullptr;
    eng::Object* toberaMadera = nullptr;
    eng::Object* bordeMadera = nullptr;
    eng::Object* adornoMaderaTras = nullptr;
    eng::Object* adorMadeCuenUp = nullptr;
    eng::Object* adorMadeCuen = nullptr;
    eng::MeshRenderer* cristalTras = nullptr;
    eng::MeshRenderer* toberaTapa = nullptr;
    eng::MeshRenderer* cristalTapaTras = nullptr;
};

class TipoBombo : public eng::Behaviour<TipoBombo> {
public:
    DrumLooks looks;
    std::shared_ptr<eng::Sprite> imgBtnReja;
    std::shared_ptr<eng::Sprite> imgBtnNormal;
    std::shared_ptr<eng::Sprite> imgBtnBrasil;
    eng::Image* btnImg = nullptr;
    eng::Text* texColorNuBolas = nullptr;
    int counBombo = 0;

    void Start() override;

    eng::Routine RetradoBombos();
    void BtnCambioBombo();

    static void Register(reg::Registry& r);

private:
    // Shows the parts of model counBombo; a value outside 0 to 2 changes nothing.
    void Aplicar();
};
