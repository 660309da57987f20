#pragma once
#include "platform/scene/Component.h"

namespace reg {
class Registry;
}
namespace eng {
class Image;
}

// The custom colour mixer.
class ColorCuston : public eng::Behaviour<ColorCuston> {
public:
    static inline ColorCuston* instancia = nullptr;

    eng::Image* imgBtnCuston = nullptr;

    ~ColorCuston() override;
    void Start() override;

    void AnimaOnOff();
    void EsconderColores();
    void Mezcla();
    void ResetColor();

    static void Register(reg::Registry& r);
};
