#include "scenes/LastTenPanel.h"

#include <string>

#include "control/UltimasDiezBolas.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Building.h"
#include "state/Registry.h"

namespace scenes {

namespace {

using namespace building;
using eng::Color;
using eng::Vec2;

constexpr int kFilas = UltimasDiezBolas::kFilas;
constexpr int kRenglones = kFilas + 1;  // the ten slots and the captions button
constexpr float kAncho = 120;           // the strip
constexpr float kPestana = 70;          // the tab beside it, a finger wide
constexpr float kFoto = 64;
constexpr float kZona = kAncho + kPestana;
constexpr float kDeslizar = 0.3f;  // seconds
constexpr Color kFondo{0.05f, 0.07f, 0.18f, 0.88f};
constexpr Color kPestanaColor{0.12f, 0.16f, 0.3f, 0.92f};

// Row r of the strip, counted from the top.
void Renglon(eng::Object& o, int r) {
    Rect(o, {0, 1 - (r + 1.0f) / kRenglones}, {1, 1 - static_cast<float>(r) / kRenglones}, {0, 0}, {0, -6});
}

eng::Text& Texto(eng::Object& o, int size) {
    auto& t = o.Add<eng::Text>();
    t.fontSize = size;
    t.bold = true;
    t.raycastTarget = false;
    return t;
}

}  // namespace

LastTenPanel BuildLastTenPanel(eng::Scene& s, const LastTenLinks& l) {
    const reg::Registry& registry = reg::Registry::Instance();
    UltimasDiezBolas& u = *l.ultimas;
    LastTenPanel out;

    // Left of the drum, below the restart button and the count of the game's balls; held
    // upright, left of the drum too, and above the start button.
    eng::Object& zona = s.Create("zonaDiez", l.hud);
    Lay(zona, {.anchor = kLeft,
               .pos = {kZona * 0.5f, -170},
               .size = {kZona, 700},
               .upright = Upright{.anchor = kLeft, .pos = {kZona * 0.5f, 80}, .size = {kZona, 700}}});

    // The strip slides out to the left until only its tab shows.
    eng::Object& panel = s.Create("panelDiez", &zona);
    Rect(panel, {0, 0}, {0, 1}, {-kAncho, 0}, {kAncho, 0}).pivot = {0, 0.5f};
    Picture(Fill(s, "fondo", panel), kFondo).raycastTarget = false;
    u.tableroImg =
        &Slide(panel, {.param = "panelDiez", .open = {0, 0}, .closed = {-kAncho, 0}, .duration = kDeslizar});
    out.panel = &panel;

    for (int i = 0; i < kFilas; ++i) {
        const auto k = static_cast<std::size_t>(i);
        eng::Object& fila = s.Create("diez" + std::to_string(i), &panel);
        Renglon(fila, i);
        // Empty, a slot's picture waits out of sight to the left of the strip.
        eng::Object& foto = s.Create("foto", &fila);
        Rect(foto, kCentre, {UltimasDiezBolas::kVacia, 0}, {kFoto, kFoto});
        eng::Image& img = Picture(foto, Color::White());
        img.preserveAspect = true;
        img.raycastTarget = false;
        u.diezUltimaImg[k] = &img;
        eng::Image& marco = Picture(Fill(s, "marco", foto, -8), Color::White(), "slotFrame", false);
        marco.raycastTarget = false;
        marco.SetEnabled(false);
        u.diezUltima[k] = &marco;
        // The card's caption, beside the tab.
        eng::Object& leyenda = s.Create("texUltima", &fila);
        Rect(leyenda, kRight, {kPestana + 170, 0}, {320, 60});
        eng::Text& t = Texto(leyenda, 30);
        t.align = eng::TextAlign::Left;
        u.texUltima[k] = &t;
    }

    eng::Object& pie = s.Create("pieDiez", &panel);
    Renglon(pie, kFilas);
    eng::Object& boton = s.Create("btnTexCartas", &pie);
    Rect(boton, kCentre, {0, 0}, {kAncho - 12, kFoto});
    u.imgBtnColor = &Picture(boton, Color::White(), "button", false);
    Press(boton, registry.Bind(u, "BtnTextoUltmasBolasOnOff"));
    eng::Object& rotulo = Fill(s, "texBtnCartas", boton);
    out.texBtnCartas = &Texto(rotulo, 24);

    // The tab: the panel's title, read down the strip's right side; a tap slides the strip.
    eng::Object& pestana = s.Create("btnPanelDiez", &panel);
    Rect(pestana, {1, 0}, {1, 1}, {0, 0}, {kPestana, -40}).pivot = {0, 0.5f};
    Picture(pestana, kPestanaColor, "button", false);
    Press(pestana, registry.Bind(u, "AnimaPanel"));
    eng::Object& titulo = Fill(s, "ultimasDiez", pestana);
    out.ultimasDiez = &Texto(titulo, 100);
    out.ultimasDiez->scale = 0.3f;
    u.diezUltimaTex = &titulo;
    return out;
}

}  // namespace scenes
