#include "scenes/CheckPanel.h"

#include <string>

#include "cards/CompruebaCarton.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "scenes/Building.h"
#include "scenes/HudParts.h"
#include "scenes/SlidingPanel.h"
#include "state/Registry.h"

namespace scenes {

namespace {

using namespace building;
using eng::Color;
using eng::Vec2;

// The panel covers the screen; what it holds stays below the advert banner.
constexpr float kBajoBanner = 100;

// A child stretched over a part of its parent, in fractions; upright, over another part.
eng::Object& Zona(eng::Scene& s, const std::string& name, eng::Object& parent, Vec2 min, Vec2 max,
                  const eng::Placement* upright = nullptr) {
    eng::Object& o = s.Create(name, &parent);
    eng::RectTransform& r = Rect(o, min, max, {0, 0}, {0, 0});
    if (upright) r.portrait = *upright;
    return o;
}

// A part of the panel, in fractions of what lies below the banner; upright, another part.
eng::Object& Parte(eng::Scene& s, const std::string& name, eng::Object& panel, Vec2 min, Vec2 max,
                   Vec2 minAlta, Vec2 maxAlta) {
    constexpr Vec2 kPos{0, -kBajoBanner * 0.5f}, kTalla{0, -kBajoBanner};
    const eng::Placement upright{minAlta, maxAlta, kPos, kTalla};
    eng::Object& o = Zona(s, name, panel, min, max, &upright);
    o.Get<eng::RectTransform>()->anchoredPosition = kPos;
    o.Get<eng::RectTransform>()->sizeDelta = kTalla;
    return o;
}

// The fractions of a cell of a grid of `cols` x `rows`, spanning `w` x `h` cells, with a gap.
eng::Placement CeldaEn(int cols, int rows, int col, int row, int w = 1, int h = 1) {
    const float cw = 1.0f / static_cast<float>(cols), ch = 1.0f / static_cast<float>(rows);
    const float gap = 0.08f;
    const Vec2 min{cw * (static_cast<float>(col) + gap / 2),
                   1 - ch * (static_cast<float>(row + h) - gap / 2)};
    const Vec2 max{cw * (static_cast<float>(col + w) - gap / 2),
                   1 - ch * (static_cast<float>(row) + gap / 2)};
    return {min, max, {0, 0}, {0, 0}};
}

eng::Object& Celda(eng::Scene& s, const std::string& name, eng::Object& parent, int cols, int rows, int col,
                   int row, int w = 1, int h = 1) {
    const eng::Placement p = CeldaEn(cols, rows, col, row, w, h);
    return Zona(s, name, parent, p.anchorMin, p.anchorMax);
}

eng::Text& Rotulo(eng::Scene& s, eng::Object& o, const std::string& text, int size,
                  Color c = Color::White()) {
    return MakeLabel(
        s, {.name = "texto", .parent = &o, .fill = true, .text = text, .fontSize = size, .color = c});
}

// A cell made a key: a button picture with its caption.
eng::Object& Tecla(eng::Scene& s, eng::Object& o, const std::string& text, int size,
                   Color fondo = kTeclaPanel) {
    Picture(o, fondo, "button", false);
    Rotulo(s, o, text, size);
    return o;
}

}  // namespace

eng::Object& BuildCheckButton(eng::Scene& s, eng::Object& hud) {
    // On a landscape screen in the bottom-left corner: below the drum's glass and the call shown
    // big, left of the stand's foot down to 4:3 and right of the last ten's tab when it is out;
    // held upright, in the top row after the laps and the limit.
    constexpr float kLado = 110;
    return MakeButton(
        s, {.name = "btnComprobar",
            .parent = &hud,
            .at = {.anchor = kBottomLeft,
                   .pos = {250, 125},
                   .size = {kLado, kLado},
                   .upright =
                       Upright{.anchor = kTopLeft, .pos = {580, -200}, .size = {hud::kBoton, hud::kBoton}}},
            .icon = "check"});
}

namespace {

// The card and what is said of it on the left; held upright, on top.
void BuildCard(eng::Scene& s, eng::Object& panel, CompruebaCarton& c) {
    eng::Object& carton =
        Parte(s, "carton", panel, {0.02f, 0.02f}, {0.6f, 0.99f}, {0.03f, 0.5f}, {0.97f, 0.99f});
    c.texSet = &Rotulo(s, Zona(s, "zonaSet", carton, {0, 0.9f}, {1, 1}), "", 34);
    // The players' claims from their phones, under the set in play.
    c.texReclamos = &Rotulo(s, Zona(s, "zonaReclamos", carton, {0, 0.82f}, {1, 0.9f}), "", 28, hud::kCuenta);
    eng::Object& r75 = Zona(s, "rejilla75", carton, {0.1f, 0.34f}, {0.9f, 0.82f});
    for (int col = 0; col < 5; ++col)
        Rotulo(s, Celda(s, "letra" + std::to_string(col), r75, 5, 6, col, 0), std::string(1, "BINGO"[col]),
               52, hud::kCuenta);
    for (int i = 0; i < 25; ++i) {
        eng::Object& o = Celda(s, "c" + std::to_string(i), r75, 5, 6, i % 5, 1 + i / 5);
        c.celdas75.push_back(&Tecla(s, o, "", 56));
    }
    eng::Object& r90 = Zona(s, "rejilla90", carton, {0, 0.4f}, {1, 0.78f});
    for (int i = 0; i < 27; ++i) {
        eng::Object& o = Celda(s, "c" + std::to_string(i), r90, 9, 3, i % 9, i / 9);
        c.celdas90.push_back(&Tecla(s, o, "", 56));
    }
    r90.SetActive(false);
    c.rejilla75 = &r75;
    c.rejilla90 = &r90;
    c.texMensaje = &Rotulo(s, Zona(s, "zonaMensaje", carton, {0, 0.17f}, {1, 0.33f}), "", 38);
    c.texJugadas = &Rotulo(s, Zona(s, "zonaJugadas", carton, {0, 0}, {1, 0.17f}), "", 30, hud::kCuenta);
    // A bingo of many patterns says much: the words draw smaller rather than leave their boxes.
    for (eng::Text* t : {c.texMensaje, c.texJugadas, c.texReclamos}) s.System<eng::UiSystem>().FitToBox(*t);
}

// What is typed and the keys on the right; held upright, below.
void BuildKeys(eng::Scene& s, eng::Object& panel, CompruebaCarton& c) {
    const reg::Registry& registry = reg::Registry::Instance();
    eng::Object& teclas =
        Parte(s, "teclas", panel, {0.62f, 0.02f}, {0.98f, 0.99f}, {0.05f, 0.01f}, {0.95f, 0.49f});
    eng::Object& campo = Zona(s, "zonaEntrada", teclas, {0.02f, 0.86f}, {0.98f, 1});
    Picture(campo, {0.02f, 0.03f, 0.06f, 1}, "button", false);
    c.texEntrada = &Rotulo(s, campo, "", 72);
    // Held upright the keys are wide: the row of buttons under them takes less of the height.
    const eng::Placement tecladoAlto{{0, 0.17f}, {1, 0.85f}, {0, 0}, {0, 0}};
    eng::Object& teclado = Zona(s, "teclado", teclas, {0, 0.27f}, {1, 0.85f}, &tecladoAlto);
    for (int d = 1; d <= 9; ++d) {
        const std::string n = std::to_string(d);
        eng::Object& k = Tecla(s, Celda(s, "btn" + n, teclado, 4, 4, (d - 1) % 3, (d - 1) / 3), n, 64);
        Press(k, registry.Bind(c, "Teclado", {n}));
    }
    Press(Tecla(s, Celda(s, "btn0", teclado, 4, 4, 1, 3), "0", 64), registry.Bind(c, "Teclado", {"0"}));
    Press(Tecla(s, Celda(s, "btnAtras", teclado, 4, 4, 3, 0), "<", 72), registry.Bind(c, "Atras"));
    Press(Tecla(s, Celda(s, "btnIntro", teclado, 4, 4, 3, 1, 1, 3), "OK", 56, {0, 0.6f, 0, 1}),
          registry.Bind(c, "Intro"));
    // Two by two beside the card, where the keys are narrow; in a row held upright.
    const eng::Placement botonesAlto{{0, 0}, {1, 0.16f}, {0, 0}, {0, 0}};
    eng::Object& botones = Zona(s, "botones", teclas, {0, 0}, {1, 0.26f}, &botonesAlto);
    auto boton = [&](const char* name, int i) -> eng::Object& {
        const eng::Placement ancha = CeldaEn(2, 2, i % 2, i / 2), alta = CeldaEn(4, 1, i, 0);
        return Zona(s, name, botones, ancha.anchorMin, ancha.anchorMax, &alta);
    };
    eng::Object& modo = Tecla(s, boton("btnModo", 0), "", 32);
    c.texModo = modo.Child("texto")->Get<eng::Text>();
    Press(modo, registry.Bind(c, "BtnModo"));
    Press(Tecla(s, boton("btnBolas", 1), "75/90", 32), registry.Bind(c, "BtnBolas"));
    Press(Tecla(s, boton("btnImprimir", 2), "PDF", 32), registry.Bind(c, "BtnImprimir"));
    Press(Tecla(s, boton("btnCerrar", 3), "X", 40, {0.6f, 0.12f, 0.12f, 1}),
          registry.Bind(c, "BtnComprobar"));
}

}  // namespace

CompruebaCarton& BuildCheckPanel(eng::Scene& s, const CheckPanelPlaces& at) {
    // Its own canvas above every other, so nothing of the HUD or the menu shows through it.
    eng::Object& canvas = ScreenCanvas(s, "canvasCarton", 40);
    eng::Object& panel = SlidingPanel(
        s, {.zone = "zonaCarton", .name = "panelCarton", .parent = &canvas, .param = "comprobar"});
    // Over the whole screen, whichever way it is held: no control of the HUD shows beside it.
    {
        eng::RectTransform& zona = *panel.parent()->Get<eng::RectTransform>();
        zona.anchorMin = {0, 0};
        zona.anchorMax = {1, 1};
        zona.anchoredPosition = {0, 0};
        zona.sizeDelta = {0, 0};
        zona.portrait.reset();
    }
    // Taller than the menu's panels when upright: it waits further below the screen.
    constexpr Vec2 kCerrado{0, -2600};
    panel.Get<eng::RectTransform>()->anchoredPosition = kCerrado;
    eng::Pose cerrado;
    cerrado.anchoredPosition = kCerrado;
    panel.Get<eng::Animator>()->SetPose("comprobar", false, cerrado);
    // Opaque: the card must read clearly over the drum and the menu.
    panel.Get<eng::Image>()->color = Color{kFondoPanel.r, kFondoPanel.g, kFondoPanel.b, 1};
    auto& c = panel.Add<CompruebaCarton>();
    c.panelCarton = panel.Get<eng::Animator>();
    c.audError = &panel.Add<eng::AudioSource>(Clip(s, "fx/error"));
    BuildCard(s, panel, c);
    BuildKeys(s, panel, c);
    at.boton->Get<eng::Button>()->onClick = reg::Registry::Instance().Bind(c, "BtnComprobar");
    return c;
}

}  // namespace scenes
