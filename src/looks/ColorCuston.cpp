/*
 * Mixes three slider values into one colour and spreads it over the custom look's materials and
 * the mixer's own images. Start loads the stored channels into the sliders; from then on the
 * sliders hold the mix, and Mezcla copies it outwards whenever one moves or the panel opens.
 * Storing is a separate step, so a mix not saved through GuaradarColor is not in the store. The
 * animator's flag is the only record of whether the panel is open.
 */
#include "looks/ColorCuston.h"

#include "platform/render/Material.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "state/Keys.h"
#include "state/Registry.h"

namespace {

constexpr const char* kPanel = "btnCuston";

// A missing slider counts as a full channel, so a scene with no sliders mixes plain white.
float Valor(const eng::Slider* s) {
    return s ? s->value() : 1.0f;
}

void Colorear(eng::Image* img, eng::Color c) {
    if (img) img->color = c;
}

}  // namespace

ColorCuston::~ColorCuston() {
    if (instancia == this) instancia = nullptr;
}

void ColorCuston::Start() {
    instancia = this;
    eng::Store& s = store();
    // Until this mark is set, all three channels are stored as 1, so the first mix is white and
    // not black.
    if (keys::GetInt(s, keys::InicioColor) == 0) {
        keys::SetInt(s, keys::InicioColor, 1);
        keys::SetFloat(s, keys::Rojo, 1.0f);
        keys::SetFloat(s, keys::Verde, 1.0f);
        keys::SetFloat(s, keys::Azul, 1.0f);
    }
    // Only the custom look takes the stored mix at start; the sliders say nothing yet.
    if (sliRogo) sliRogo->SetValueWithoutNotify(keys::GetFloat(s, keys::Rojo));
    if (sliVerde) sliVerde->SetValueWithoutNotify(keys::GetFloat(s, keys::Verde));
    if (sliAzul) sliAzul->SetValueWithoutNotify(keys::GetFloat(s, keys::Azul));
    if (keys::GetTextura(s) == keys::Textura::Propio) Mezcla();
}

void ColorCuston::SlideRojo() {
    Mezcla();
}
void ColorCuston::SlideVerde() {
    Mezcla();
}
void ColorCuston::SlideAzul() {
    Mezcla();
}

// Alpha is always 1. Sliders at 0.2 and 0.5 with no blue one give (0.2, 0.5, 1, 1).
void ColorCuston::Mezcla() {
    const eng::Color mezcla{Valor(sliRogo), Valor(sliVerde), Valor(sliAzul), 1};
    if (matBolaCus) matBolaCus->color = mezcla;
    // Each material copies the one before it, or takes the mix directly when that one is absent,
    // so a gap does not stop the colour.
    if (matBolaABCcus) matBolaABCcus->color = matBolaCus ? matBolaCus->color : mezcla;
    if (matBolaEmiABC) matBolaEmiABC->color = matBolaABCcus ? matBolaABCcus->color : mezcla;
    Colorear(imgBtnCuston, mezcla);
    const eng::Color boton = imgBtnCuston ? imgBtnCuston->color : mezcla;
    Colorear(imgLinea, boton);
    Colorear(imgLinea1, boton);
}

// Reads the sliders and not the materials, so after ResetColor it still stores the mix and not
// white.
void ColorCuston::GuaradarColor() {
    eng::Store& s = store();
    keys::SetFloat(s, keys::Rojo, Valor(sliRogo));
    keys::SetFloat(s, keys::Verde, Valor(sliVerde));
    keys::SetFloat(s, keys::Azul, Valor(sliAzul));
}

// True implies that `aniMi` is set; the callers that close the panel rely on this and use it
// unchecked.
bool ColorCuston::abierto() const {
    return aniMi && aniMi->GetBool(kPanel);
}

void ColorCuston::AnimaOnOff() {
    if (abierto()) {
        aniMi->SetBool(kPanel, false);
        return;
    }
    // Opening applies the sliders' mix again, since ResetColor may have whitened the materials
    // meanwhile. Closing leaves the colours alone.
    Mezcla();
    if (aniMi) aniMi->SetBool(kPanel, true);
}

// The test matters because AnimaOnOff is a toggle: without it, hiding a closed panel would open
// it.
void ColorCuston::EsconderColores() {
    if (abierto()) AnimaOnOff();
}

void ColorCuston::ResetColor() {
    // The third material keeps the mix; the sliders and the store too, for the next custom look.
    if (matBolaCus) matBolaCus->color = eng::Color::White();
    if (matBolaABCcus) matBolaABCcus->color = eng::Color::White();
    if (abierto()) aniMi->SetBool(kPanel, false);
}

// Uses SetValue where Start uses the silent call, so that the sliders report their moves. Nothing
// is stored here.
void ColorCuston::PonerMezcla(float rojo, float verde, float azul) {
    if (sliRogo) sliRogo->SetValue(rojo);
    if (sliVerde) sliVerde->SetValue(verde);
    if (sliAzul) sliAzul->SetValue(azul);
}

// The slider names serve twice: as references to the sliders, and as fields that read their
// values, 1 where a slider is absent.
void ColorCuston::Register(reg::Registry& r) {
    r.Class<ColorCuston>("ColorCuston")
        .OptionalRef("sliRogo", &ColorCuston::sliRogo, "a scene may give the custom look without its mixer")
        .OptionalRef("sliVerde", &ColorCuston::sliVerde, "a scene may give the custom look without its mixer")
        .OptionalRef("sliAzul", &ColorCuston::sliAzul, "a scene may give the custom look without its mixer")
        .OptionalRef("imgLinea", &ColorCuston::imgLinea, "a scene may give the custom look without its mixer")
        .OptionalRef("imgLinea1", &ColorCuston::imgLinea1,
                     "a scene may give the custom look without its mixer")
        .OptionalRef("aniMi", &ColorCuston::aniMi, "a scene may give the custom look without its mixer")
        .Ref("imgBtnCuston", &ColorCuston::imgBtnCuston)
        .Op("AnimaOnOff", &ColorCuston::AnimaOnOff)
        .Op("EsconderColores", &ColorCuston::EsconderColores)
        .Op("Mezcla", &ColorCuston::Mezcla)
        .Op("ResetColor", &ColorCuston::ResetColor)
        .Op("SlideRojo", &ColorCuston::SlideRojo)
        .Op("SlideVerde", &ColorCuston::SlideVerde)
        .Op("SlideAzul", &ColorCuston::SlideAzul)
        .Op("GuaradarColor", &ColorCuston::GuaradarColor)
        .Op("PonerMezcla", &ColorCuston::PonerMezcla)
        .Field("btnCuston", [](const ColorCuston& c) -> reg::Value { return c.abierto(); })
        .Field("sliRogo", [](const ColorCuston& c) -> reg::Value { return Valor(c.sliRogo); })
        .Field("sliVerde", [](const ColorCuston& c) -> reg::Value { return Valor(c.sliVerde); })
        .Field("sliAzul", [](const ColorCuston& c) -> reg::Value { return Valor(c.sliAzul); });
}
