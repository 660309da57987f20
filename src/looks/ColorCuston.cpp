#include "looks/ColorCuston.h"

#include "platform/ui/Graphic.h"
#include "state/Registry.h"

ColorCuston::~ColorCuston() {
    if (instancia == this) instancia = nullptr;
}

void ColorCuston::Start() {
    instancia = this;
}

void ColorCuston::AnimaOnOff() {}
void ColorCuston::EsconderColores() {}
void ColorCuston::Mezcla() {}
void ColorCuston::ResetColor() {}

void ColorCuston::Register(reg::Registry& r) {
    r.Class<ColorCuston>("ColorCuston")
        .Ref("imgBtnCuston", &ColorCuston::imgBtnCuston)
        .Op("AnimaOnOff", &ColorCuston::AnimaOnOff)
        .Op("EsconderColores", &ColorCuston::EsconderColores)
        .Op("Mezcla", &ColorCuston::Mezcla)
        .Op("ResetColor", &ColorCuston::ResetColor);
}
