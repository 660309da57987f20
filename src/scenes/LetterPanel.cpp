#include "scenes/LetterPanel.h"

#include <string>

#include "art/BallArt.h"
#include "ballset/BtnAbc.h"
#include "ballset/TodosBtnPanelLetras.h"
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
constexpr int kColumnas = 7;

// A cell of the panel's grid: seven columns, five rows, the last row for the controls.
void Celda(eng::Object& o, int col, int row, int cols = 1) {
    // Anchors are fractions of the panel: the pitch is 0.137 across and 0.19 down, less a gap of
    // 0.017 and 0.025. Column 6 runs from 0.842 to 0.962, and row 4 from 0.045 to 0.21. Unlike the
    // columns, the height is fixed at one row.
    const float x0 = 0.02f + 0.137f * col, x1 = x0 + 0.137f * cols - 0.017f;
    const float y1 = 0.97f - 0.19f * row, y0 = y1 - 0.165f;
    Rect(o, {x0, y0}, {x1, y1}, {0, 0}, {0, 0});
}

}  // namespace

TodosBtnPanelLetras& BuildLetterPanel(eng::Scene& s, const LetterPanelPlaces& at) {
    const reg::Registry& registry = reg::Registry::Instance();
    // Over the drum, left of the middle of the screen, clear of the count, the start, keypad and
    // recover buttons down to a 4:3 screen; held upright, across the middle, above the start row.
    eng::Object& panel =
        SlidingPanel(s, {.zone = "zonaLetras",
                         .name = "panelLetras",
                         .parent = at.menu,
                         .at = {.anchor = kCentre,
                                .pos = {-100, -20},
                                .size = {860, 640},
                                .upright = Upright{.anchor = kCentre, .pos = {0, 60}, .size = {1020, 640}}},
                         .param = "panelAbc"});
    // The animator comes with SlidingPanel; it is dereferenced here without a check, so the panel
    // must have one.
    auto& ani = *panel.Get<eng::Animator>();

    // The letter buttons first: the panel's children, in order, are the letters.
    auto& letras = panel.Add<TodosBtnPanelLetras>();
    for (int i = 0; i < TodosBtnPanelLetras::kLetras; ++i) {
        eng::Object& b = s.Create(std::to_string(i), &panel);
        // Filled row by row: index 9 lands in column 2 of row 1. The all button takes column 6 of
        // row 3, which would be index 27, so the grid has room for 27 letters at most before they
        // run into it.
        Celda(b, i % kColumnas, i / kColumnas);
        Picture(b, kTecla, "button", false);
        // Letter counts from 1 while the loop and numero count from 0, so button 0 shows letter 1.
        MakeLabel(s, {.name = "texto",
                      .parent = &b,
                      .fill = true,
                      .text = pictures::BallArt::Letter(i + 1),
                      .fontSize = 56});
        eng::Object& off = Fill(s, "ImgOff", b);
        // The mark covers the whole button, so it takes no taps itself and leaves them to the
        // button beneath.
        Picture(off, {0.9f, 0.1f, 0.1f, 0.75f}, "close").raycastTarget = false;
        // Hidden at first: a letter starts without its off mark.
        off.SetActive(false);
        auto& abc = b.Add<BtnAbc>();
        abc.numero = i;
        Press(b, registry.Bind(abc, "BtnOnOff"));
    }
    eng::Object& todasOn = s.Create("btnTodasOn", &panel);
    Celda(todasOn, 6, 3);
    Picture(todasOn, {0.1f, 0.55f, 0.2f, 1}, "button", false);
    MakeLabel(
        s,
        {.name = "texto", .parent = &todasOn, .fill = true, .clave = textos::Clave::Todas, .fontSize = 28});
    Press(todasOn, registry.Bind(letras, "TodasOn"));
    eng::Object& todasOf = s.Create("btnTodasOf", &panel);
    Celda(todasOf, 0, 4, 2);
    Picture(todasOf, {0.6f, 0.12f, 0.12f, 1}, "button", false);
    MakeLabel(
        s,
        {.name = "texto", .parent = &todasOf, .fill = true, .clave = textos::Clave::Ninguna, .fontSize = 34});
    Press(todasOf, registry.Bind(letras, "TodasOf"));
    eng::Object& cuenta = s.Create("zonaNumBolas", &panel);
    Celda(cuenta, 2, 4, 3);
    eng::Text& texNumBolas = MakeLabel(s, {.name = "texNumBolas",
                                           .parent = &cuenta,
                                           .fill = true,
                                           .fontSize = 72,
                                           .color = {1, 0.85f, 0.2f, 1}});
    // The Esc binding in Keyboard.cpp finds this button by its path, so renaming it, the panel or
    // its zone breaks that key.
    eng::Object& cerrar = s.Create("btnCerrarAbc", &panel);
    Celda(cerrar, 5, 4, 2);
    Picture(cerrar, {0, 0.8f, 0, 1}, "button", false);
    MakeLabel(s, {.name = "texto", .parent = &cerrar, .fill = true, .text = "OK", .fontSize = 48});
    // Closing and opening share BtnAjusteAbc: this button and the one on the set's canvas call the
    // same method.
    Press(cerrar, registry.Bind(letras, "BtnAjusteAbc"));

    // Its parent is the set's canvas and not the panel, so it stays in place while the panel is
    // away. BuildOutside looks it up as "canvasBolas/btnAjusteAbc", which ties the name to that
    // path.
    MakeButton(s, {.name = "btnAjusteAbc",
                   .parent = at.set,
                   .at = {.anchor = kRight,
                          .pos = {-450, -230},
                          .size = {150, 150},
                          .upright = Upright{.anchor = kBottom, .pos = {300, kFilaComenzar}}},
                   .icon = "letters",
                   .action = registry.Bind(letras, "BtnAjusteAbc")});

    letras.btnAbc = &ani;
    letras.audError = &panel.Add<eng::AudioSource>(Clip(s, "fx/error"));
    letras.texNumBolas = &texNumBolas;
    return letras;
}

}  // namespace scenes
