/*
 * Builds the number keypad that slides over the drum and connects its keys to a DestruirBolas
 * component. BuildKeypad creates the widgets and hands them back as pointers in a Keypad;
 * WireKeypad then adds the component to the sliding panel, gives it the field texts, the animator
 * and OK's picture, and binds the presses to its methods by name. BuildKeypad has to run first,
 * since WireKeypad dereferences nearly every pointer it fills. The button that calls the keypad up
 * sits on the other canvas, so it does not slide with the panel.
 */
#include "scenes/KeypadPanel.h"

#include <string>

#include "ballset/DestruirBolas.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "scenes/Building.h"
#include "scenes/SlidingPanel.h"
#include "state/Registry.h"

namespace scenes {

namespace {

using namespace building;
using eng::Color;
using eng::Vec2;

constexpr Color kTecla = kTeclaPanel;

// A key in a cell of the keypad's grid: four columns and five rows, the fields on the top row.
struct Celda {
    // Zero-based, counted from the left and from the top; cols and rows are spans, so a cell that
    // names neither covers a single square.
    int col = 0, row = 0;
    int cols = 1, rows = 1;
};

eng::Object& Tecla(eng::Scene& s, eng::Object& panel, const std::string& name, Celda c) {
    eng::Object& o = s.Create(name, &panel);
    const float x0 = 0.03f + 0.24f * c.col, x1 = x0 + 0.24f * c.cols - 0.03f;
    const float y1 = 0.97f - 0.19f * c.row, y0 = y1 - 0.19f * c.rows + 0.03f;
    Rect(o, {x0, y0}, {x1, y1}, {0, 0}, {0, 0});
    Picture(o, kTecla, "button", false);
    return o;
}

eng::Text& Rotulo(eng::Scene& s, eng::Object& tecla, const char* text, int size = 64) {
    return MakeLabel(s, {.name = "texto", .parent = &tecla, .fill = true, .text = text, .fontSize = size});
}

}  // namespace

Keypad BuildKeypad(eng::Scene& s, const KeypadPlaces& at) {
    Keypad k;
    // Over the drum in the middle of the screen, clear of the count and the start button, held
    // either way; between the letters button and the recover button down to a 4:3 screen, and
    // held upright above the start row.
    eng::Object& panel =
        SlidingPanel(s, {.zone = "zonaTeclado",
                         .name = "teclado",
                         .parent = at.menu,
                         .at = {.anchor = kCentre,
                                .pos = {40, -20},
                                .size = {640, 640},
                                .upright = Upright{.anchor = kCentre, .pos = {0, 60}, .size = {860, 640}}},
                         .param = "teclado"});
    k.teclado = &panel;

    const char* nombres[2] = {"btnDesde", "btnHasta"};
    const textos::Clave rotulos[2] = {textos::Clave::Desde, textos::Clave::Hasta};
    for (int i = 0; i < 2; ++i) {
        // Each field spans two columns: the lower one starts at column 0, the upper one at column
        // 2.
        eng::Object& campo = Tecla(s, panel, nombres[i], {.col = 2 * i, .cols = 2});
        MakeLabel(s, {.name = "rotulo",
                      .parent = &campo,
                      // Tall enough for a capital's accent ("À").
                      .at = {.anchor = kTop, .pos = {0, -21}, .size = {260, 42}},
                      .clave = rotulos[i],
                      .fontSize = 30});
        eng::Text& t = MakeLabel(s, {.name = i == 0 ? "texDesde" : "texHasta",
                                     .parent = &campo,
                                     .at = {.anchor = kBottom, .pos = {0, 42}, .size = {260, 80}},
                                     .fontSize = 72});
        (i == 0 ? k.texDesde : k.texHasta) = &t;
        // The index is relied on by WireKeypad: 0 is bound to "Desde" and 1 to "Hasta".
        k.campos[i] = &campo;
    }
    // 1 2 3 / 4 5 6 / 7 8 9 / 0 with delete and enter beside it.
    for (int d = 1; d <= 9; ++d) {
        const std::string n = std::to_string(d);
        // Three digits to a row below the fields: 5 gives column 4 % 3 = 1 and row 1 + 4 / 3 = 2.
        k.digitos[d] = &Tecla(s, panel, "btn" + n, {.col = (d - 1) % 3, .row = 1 + (d - 1) / 3});
        Rotulo(s, *k.digitos[d], n.c_str());
    }
    // Zero does not fit the loop's formula, which would put it in column -1; it goes under the 8.
    k.digitos[0] = &Tecla(s, panel, "btn0", {.col = 1, .row = 4});
    Rotulo(s, *k.digitos[0], "0");
    k.btnAtras = &Tecla(s, panel, "btnAtras", {.col = 3, .row = 1});
    Rotulo(s, *k.btnAtras, "<", 72);
    // Three rows high, from 0.59 down to 0.05, so its foot lines up with that of the 0 key.
    k.btnIntro = &Tecla(s, panel, "btnIntro", {.col = 3, .row = 2, .rows = 3});
    // Replaces the key colour that Tecla has just given the picture.
    k.btnIntro->Get<eng::Image>()->color = Color{0, 1, 0, 1};
    Rotulo(s, *k.btnIntro, "OK", 56);

    k.btnTeclado =
        &MakeButton(s, {.name = "btnTeclado",
                        .parent = at.set,
                        .at = {.anchor = kRight,
                               .pos = {-270, -230},
                               .size = {150, 150},
                               .upright = Upright{.anchor = kBottom, .pos = {-300, kFilaComenzar}}},
                        .icon = "keypad"});
    return k;
}

DestruirBolas& WireKeypad(eng::Scene& s, const Keypad& k) {
    const reg::Registry& registry = reg::Registry::Instance();
    // The component has to exist before the presses below, which are bound to this very instance.
    auto& d = k.teclado->Add<DestruirBolas>();
    d.texDesde = k.texDesde;
    d.texHasta = k.texHasta;
    d.aniTeclado = k.teclado->Get<eng::Animator>();
    d.btnIntro = k.btnIntro->Get<eng::Image>();
    // What the second OK does, over the keypad once OK was pressed.
    d.texOtraVez = &MakeLabel(s, {.name = "texOtraVez",
                                  .parent = k.teclado,
                                  .at = {.anchor = kTop, .pos = {0, 60}, .size = {620, 90}},
                                  .fontSize = 36,
                                  .color = Color{1, 0.85f, 0.2f, 1}});
    // The label lies over the panel, so it must not take the taps meant for what is under it.
    d.texOtraVez->raycastTarget = false;
    k.btnIntro->Add<eng::AudioSource>(Clip(s, "fx/error"));
    // One method serves all ten digits; the digit travels as a string argument, "0" to "9", equal
    // to its index in digitos.
    for (int i = 0; i < 10; ++i) Press(*k.digitos[i], registry.Bind(d, "Teclado", {std::to_string(i)}));
    Press(*k.campos[0], registry.Bind(d, "Desde"));
    Press(*k.campos[1], registry.Bind(d, "Hasta"));
    Press(*k.btnAtras, registry.Bind(d, "Atras"));
    Press(*k.btnIntro, registry.Bind(d, "SacarTeclado"));
    // The same method as OK: the button that calls the keypad up and the key that finishes the
    // entry both go through SacarTeclado.
    k.btnTeclado->Get<eng::Button>()->onClick = registry.Bind(d, "SacarTeclado");
    return d;
}

}  // namespace scenes
