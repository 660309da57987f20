#include "scenes/BigCall.h"

#include "caller/CantoGrande.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Building.h"

namespace scenes {

using namespace building;
using eng::Color;

namespace {
// Light on near black: above 15 to 1.
constexpr Color kFondoCanto{0, 0, 0, 0.88f};
constexpr Color kTinta{1, 0.92f, 0.35f, 1};
// Its digits stand a sixth of the short side and more (1080 units): DejaVu Sans Bold's digits
// are 0.73 of the font's size.
constexpr int kTamanoNumero = 260;
constexpr float kParteNumero = 0.72f;  // of the panel's height, above the words
}  // namespace

CantoGrande& BuildBigCall(eng::Scene& s) {
    // Under the HUD's canvas, so that a panel the player opens covers it.
    eng::Object& canvas = ScreenCanvas(s, "canvasCanto", -1);
    CantoGrande& canto = canvas.Add<CantoGrande>();
    // Clear of every control in both views it shows over: the bowl's, and the default one the
    // camera comes back to while a lettered call still sounds. Sideways, left of the bowl and the
    // stand, under the restart and limit buttons; held upright, under the top row of buttons, over
    // the top of the drum and above the bowl's ball in the close-up.
    // In a holder of its own, which the settings panel hides while open.
    eng::Object& panel = s.Create("panelCanto", &Fill(s, "vista", canvas));
    Lay(panel, {.anchor = kLeft,
                .pos = {450, -20},
                .size = {760, 440},
                .upright = Upright{.anchor = kTop, .pos = {0, -545}, .size = {900, 430}}});
    eng::Image& fondo = Picture(panel, kFondoCanto, "button", false);
    fondo.raycastTarget = false;
    eng::Object& numero = s.Create("texCanto", &panel);
    Rect(numero, {0, 1 - kParteNumero}, {1, 1}, {0, 0}, {0, 0});
    canto.texCanto = &MakeLabel(
        s, {.name = "tex", .parent = &numero, .fill = true, .fontSize = kTamanoNumero, .color = kTinta});
    canto.texCanto->bold = true;
    eng::Object& palabras = s.Create("texPalabras", &panel);
    Rect(palabras, {0, 0}, {1, 1 - kParteNumero}, {0, 0}, {0, 0});
    canto.texPalabras = &MakeLabel(
        s, {.name = "tex", .parent = &palabras, .fill = true, .fontSize = 70, .color = Color::White()});
    for (eng::Text* t : {canto.texCanto, canto.texPalabras}) t->raycastTarget = false;
    canto.panelCanto = &panel;
    panel.SetActive(false);
    return canto;
}

}  // namespace scenes
