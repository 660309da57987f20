/*
 * Builds the colour mixer and the normal and gold card buttons under the menu canvas, and hands
 * their widgets to components that already exist. BuildLooksPanel copies shared materials and
 * textures from the ball sets into the mixer and the card switch, and calls one builder for each.
 * The builders bind controls to operations by name through the registry, so a press or a drag goes
 * straight to the component. The components keep plain pointers to the widgets made here.
 */
#include "scenes/LooksPanel.h"

#include <string>

#include "art/CardCaptions.h"
#include "looks/CambioCartas.h"
#include "looks/ColorCuston.h"
#include "looks/TextoCartas.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "scenes/BallSets.h"
#include "scenes/Building.h"
#include "state/Registry.h"

namespace scenes {

namespace {

using namespace building;
using eng::Color;
using eng::Vec2;

constexpr Color kFondoPanel{0.16f, 0.2f, 0.34f, 1};
constexpr Color kCarril{0.05f, 0.06f, 0.12f, 1};
constexpr Color kGuardar{0.1f, 0.6f, 0.25f, 1};
// The mixer slides in from the left edge, out of sight when closed whatever the screen.
constexpr Vec2 kAbierto{0, 0};
// The panel is at most 1000 units wide, held upright, so a shift of 2400 is more than twice its
// width.
constexpr Vec2 kCerrado{-2400, 0};
constexpr float kDeslizar = 0.3f;  // seconds
constexpr float kMargenIzq = 110;  // the channel's dot stands in it
constexpr float kMargenDer = 50;
// Must stay below the gap between channels: they stand 0.20 of the panel apart, which is 84 units
// at a height of 420 and 86 at 430, so neighbouring touch areas do not overlap.
constexpr float kAlto = 80;  // a slider's touch height
constexpr float kAsa = 64;

// One channel: a dot of its colour and a slider whose fill takes that colour.
eng::Slider& Canal(eng::Scene& s, eng::Object& panel, const char* nombre, float altura, Color c) {
    // Centred at 55, half the left margin, and 56 wide, the dot covers 27 to 83 and ends before
    // the slider begins at 110.
    eng::Object& punto = s.Create(std::string("punto") + nombre, &panel);
    Rect(punto, {0, altura}, {kMargenIzq * 0.5f, 0}, {56, 56});
    Picture(punto, c, "buttonRound").raycastTarget = false;

    eng::Object& o = s.Create(nombre, &panel);
    // Stretched across the panel with unequal margins: the width shrinks by 110 + 50 = 160, and
    // the shift of (110 - 50) / 2 = 30 leaves 110 free on the left and 50 on the right.
    Rect(o, {0, altura}, {1, altura}, {(kMargenIzq - kMargenDer) * 0.5f, 0},
         {-(kMargenIzq + kMargenDer), kAlto});
    Picture(o, Color::Clear());  // takes the finger over the whole height
    eng::Object& carril = s.Create("carril", &o);
    Rect(carril, {0, 0.5f}, {1, 0.5f}, {0, 0}, {0, 20});
    Picture(carril, kCarril).raycastTarget = false;
    eng::Object& relleno = s.Create("relleno", &o);
    Rect(relleno, {0, 0.5f}, {1, 0.5f}, {0, 0}, {0, 20});
    Picture(relleno, c).raycastTarget = false;
    eng::Object& asa = s.Create("asa", &o);
    Rect(asa, {1, 0.5f}, {0, 0}, {kAsa, kAsa});
    Picture(asa, Color::White(), "buttonRound").raycastTarget = false;
    auto& slider = o.Add<eng::Slider>();
    slider.fill = &relleno;
    slider.handle = &asa;
    // Starts full, which agrees with the fill laid over the whole track and the handle anchored at
    // its right end. Set without notifying, since building the panel is not a change made by the
    // player.
    slider.SetValueWithoutNotify(1);
    return slider;
}

// A line across the panel that shows the mix.
eng::Image& Linea(eng::Scene& s, eng::Object& panel, const char* nombre, float y) {
    eng::Object& o = s.Create(nombre, &panel);
    // The width of -60 is relative to the panel, leaving 30 units free at each side.
    Rect(o, {0, y}, {1, y}, {0, 0}, {-60, 12});
    eng::Image& img = Picture(o, Color::White(), "button", false);
    img.raycastTarget = false;
    return img;
}

void BuildMixer(eng::Scene& s, eng::Object& menu, ColorCuston& mezcla) {
    const reg::Registry& registry = reg::Registry::Instance();
    // Beside the look buttons, under the picture-card button; held upright, over the drum,
    // between the tubes and the start button.
    eng::Object& zona = s.Create("zonaColores", &menu);
    // The zone carries the placing for both screen orientations and stays put; the panel fills it
    // and slides relative to it, so one pair of open and closed poses serves both.
    Lay(zona, {.anchor = kLeft,
               .pos = {470, -310},
               .size = {500, 420},
               .upright = Upright{.anchor = kBottom, .pos = {0, 790}, .size = {1000, 430}}});
    eng::Object& panel = s.Create("colores", &zona);
    // Placed at the closed pose from the start, the same one given to the slide below.
    Rect(panel, {0, 0}, {1, 1}, kCerrado, {0, 0});
    Picture(panel, kFondoPanel);  // catches taps, so none reach the scene behind
    mezcla.aniMi =
        &Slide(panel, {.param = "btnCuston", .open = kAbierto, .closed = kCerrado, .duration = kDeslizar});

    mezcla.imgLinea = &Linea(s, panel, "imgLinea", 0.955f);
    mezcla.imgLinea1 = &Linea(s, panel, "imgLinea1", 0.045f);
    const char* slides[3] = {"SlideRojo", "SlideVerde", "SlideAzul"};
    // Kept in the same order as the operation names above, because the loop pairs them by index:
    // entry 0 is red in both.
    eng::Slider* sliders[3] = {
        &Canal(s, panel, "sliRogo", 0.80f, Color::Red()),
        &Canal(s, panel, "sliVerde", 0.60f, Color::Green()),
        &Canal(s, panel, "sliAzul", 0.40f, Color{0.15f, 0.35f, 1, 1}),
    };
    // The bound operation takes no argument, so the slider's new value is dropped here; the
    // component has the sliders themselves through the fields set below.
    for (int i = 0; i < 3; ++i)
        sliders[i]->onValueChanged = [mover = registry.Bind(mezcla, slides[i])](float) { mover(); };
    mezcla.sliRogo = sliders[0];
    mezcla.sliVerde = sliders[1];
    mezcla.sliAzul = sliders[2];

    // At a height of 420 the button spans about 29 to 113, clear of the blue channel's touch area,
    // which begins at 128.
    eng::Object& guardar = MakeButton(s, {.name = "btnGuardarColor",
                                          .parent = &panel,
                                          .at = {.anchor = {0.5f, 0.17f}, .size = {280, 84}},
                                          .icon = "button",
                                          .tint = kGuardar,
                                          .action = registry.Bind(mezcla, "GuaradarColor")});
    // Lets the picture stretch to the full 280 by 84 instead of keeping its own proportions.
    guardar.Get<eng::Image>()->preserveAspect = false;
    MakeLabel(s, {.name = "texGuardar",
                  .parent = &guardar,
                  .fill = true,
                  .clave = textos::Clave::Guardar,
                  .fontSize = 44})
        .raycastTarget = false;
}

// The normal and gold card sets, beside the picture-card look button.
void BuildCardSets(eng::Scene& s, eng::Object& menu, CambioCartas& cartas) {
    const reg::Registry& registry = reg::Registry::Instance();
    // Covers the whole menu, so the buttons' anchors work as if they hung from the menu itself,
    // while one object shows or hides both.
    eng::Object& pareja = s.Create("btnsCartas", &menu);
    Rect(pareja, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    struct Def {
        const char* nombre;
        const char* icono;
        textos::Clave pie;
        const char* accion;
        // Horizontal places for the two orientations: x from the left edge, xArriba from the top
        // centre when held upright. With buttons 110 wide, 270 and 400 leave a gap of 20.
        float x, xArriba;
    };
    // Normal first, gold second: the images are handed over by index after the loop.
    const Def defs[2] = {{"btnCartasNormal", "cards", textos::Clave::Normal, "ActivaCartasNormal", 270, 220},
                         {"btnCartasOro", "goldCards", textos::Clave::Oro, "ActivaCartasOro", 400, 360}};
    eng::Image* imagenes[2] = {};
    for (int i = 0; i < 2; ++i) {
        const Def& d = defs[i];
        // The set's captions first, then the card balls' textures.
        auto elegir = registry.Bind(cartas, d.accion);
        // Bound for both buttons in spite of its name, so it also runs after the normal set is
        // chosen.
        auto vestir = registry.Bind(cartas, "RecuperaMaterialOro");
        eng::Object& b = MakeButton(s, {.name = d.nombre,
                                        .parent = &pareja,
                                        .at = {.anchor = kLeft,
                                               .pos = {d.x, 10},
                                               .size = {110, 110},
                                               .upright = Upright{.anchor = kTop, .pos = {d.xArriba, -640}}},
                                        .icon = d.icono,
                                        .action =
                                            [elegir, vestir] {
                                                // Both operations are captured by value, as the
                                                // local copies end with each turn of the loop while
                                                // the button's action lives on.
                                                elegir();
                                                vestir();
                                            },
                                        .captionClave = d.pie,
                                        .captionSize = 32});
        imagenes[i] = b.Get<eng::Image>();
    }
    cartas.btnsCartas = &pareja;
    cartas.imgBtnNormal = imagenes[0];
    cartas.imgBtnOro = imagenes[1];
    // Hidden as a pair until something activates the parent; the buttons themselves stay active,
    // so showing the parent is enough.
    pareja.SetActive(false);
}

}  // namespace

// Every pointer in the links must be set, as each is dereferenced without a test. The components
// must exist before this call, which only fills in their fields.
void BuildLooksPanel(eng::Scene& s, const LooksLinks& l) {
    const BallSets& sets = *l.sets;
    ColorCuston& mezcla = *l.colorCuston;
    mezcla.matBolaCus = sets.matBolasColorEmi;
    mezcla.matBolaABCcus = sets.matBolasABCcus;
    mezcla.matBolaEmiABC = sets.matBolasABCemi;
    BuildMixer(s, *l.menu, mezcla);

    CambioCartas& cartas = *l.cambioCartas;
    cartas.matTextu63 = sets.matTextu63;
    cartas.matTextu75 = sets.matTextu75;
    cartas.textu63 = sets.textu63;
    cartas.textu75 = sets.textu75;
    cartas.textu63Oro = sets.textu63Oro;
    cartas.textu75Oro = sets.textu75Oro;
    BuildCardSets(s, *l.menu, cartas);

    // Only the addresses of the caption tables are kept, so the tables must outlive the component
    // that reads them.
    l.textoCartas->tablaNormal = &pictures::CardCaptions::Normal();
    l.textoCartas->tablaOro = &pictures::CardCaptions::Gold();
}

}  // namespace scenes
