#include "scenes/CallerPanel.h"

#include <functional>
#include <string>
#include <utility>

#include "art/FlagArt.h"
#include "caller/Audio.h"
#include "caller/AudioBolas.h"
#include "caller/CantaNumeros.h"
#include "looks/AniFotoTablero.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Building.h"
#include "state/Registry.h"

namespace scenes {

namespace {

using namespace building;

using eng::Color;
using eng::Vec2;
using pictures::FlagArt;

constexpr Vec2 kCentro{0.5f, 0.5f};
constexpr Color kPanel{0.16f, 0.2f, 0.34f, 1};
constexpr Color kBarra{0.05f, 0.07f, 0.14f, 1};
constexpr Color kVoz{0.25f, 0.85f, 0.35f, 1};
constexpr Color kEfectos{0.2f, 0.65f, 1, 1};
constexpr Color kCantando{1, 0.85f, 0.2f, 1};
constexpr Color kFondoCartas{0, 0, 0, 0.55f};  // behind a card's caption while the panel calls
constexpr Vec2 kBandera{FlagArt::kWidth, FlagArt::kHeight};
constexpr Vec2 kBanderaChica{FlagArt::kWidth * 0.66f, FlagArt::kHeight * 0.66f};
constexpr Vec2 kSonido{780, 780};      // the settings panel, which the section covers
constexpr Vec2 kAbrir{240, 115};       // the free place of the panel's grid, for the sound button
constexpr float kListaCerrada = 1400;  // the flags' list waits above the screen

// A control: where it sits in its parent, its picture and its tint.
struct ControlDef {
    const char* nombre;
    Vec2 ancla = kCentro;
    Vec2 pos{};
    Vec2 tam{150, 150};
    const char* icono = nullptr;
    Color tinte = Color::White();
};

// A caption: its text, size and where it sits over its parent.
struct LeyendaDef {
    const char* nombre;
    const char* texto = "";
    int tam = 40;
    Vec2 ancla = kCentro;
    Vec2 pos{};
    Vec2 caja{200, 60};
    float escala = 1;  // the label's font sizes are the caller's; the scene draws them smaller
};

eng::Object& Control(eng::Scene& s, eng::Object& parent, const ControlDef& d) {
    eng::Object& o = s.Create(d.nombre, &parent);
    Rect(o, d.ancla, d.pos, d.tam);
    Picture(o, d.tinte, d.icono);
    return o;
}

eng::Object& Boton(eng::Scene& s, eng::Object& parent, const ControlDef& d, std::function<void()> accion) {
    eng::Object& o = Control(s, parent, d);
    Press(o, std::move(accion));
    return o;
}

eng::Text& Leyenda(eng::Scene& s, eng::Object& parent, const LeyendaDef& d) {
    eng::Object& o = s.Create(d.nombre, &parent);
    Rect(o, d.ancla, d.pos, d.caja);
    auto& t = o.Add<eng::Text>();
    t.text = d.texto;
    t.fontSize = d.tam;
    t.scale = d.escala;
    t.bold = true;
    t.raycastTarget = false;
    return t;
}

// Calls `after` once the button's own action has run: the click of the sound section.
std::function<void()> Con(std::function<void()> accion, std::function<void()> after) {
    return [accion = std::move(accion), after = std::move(after)] {
        if (accion) accion();
        if (after) after();
    };
}

// A plus or minus that steps while held and stores on release.
eng::Object& Mantener(eng::Scene& s, eng::Object& parent, const ControlDef& d, std::function<void()> paso,
                      std::function<void()> guardar) {
    eng::Object& o = Control(s, parent, d);
    auto& b = o.Add<eng::Button>();
    b.onPress = std::move(paso);
    b.onRelease = std::move(guardar);
    return o;
}

// A volume bar: a dark track and its fill from the left.
eng::Image& Barra(eng::Scene& s, eng::Object& parent, const char* nombre, Vec2 pos, Color c) {
    eng::Object& pista = s.Create(nombre, &parent);
    Rect(pista, kCentro, pos, {270, 50});
    Picture(pista, kBarra).raycastTarget = false;
    eng::Image& relleno = Picture(Fill(s, "relleno", pista, 8), c);
    relleno.fillMethod = eng::Image::Fill::Horizontal;
    relleno.raycastTarget = false;
    return relleno;
}

struct Menu {
    eng::Object* btnIdioma;
    eng::Object* btnLetras;
};

// The language button, its drop-down of flags and the letters button, at the top of the menu.
Menu BuildMenuIdioma(eng::Scene& s, eng::Object& menu, AudioBolas& caller, const reg::Registry& registry) {
    // The list is made first so that it passes behind the button as it drops.
    eng::Object& lista = s.Create("listaIdiomas", &menu);
    const Vec2 abierta{300, -255 - 2.2f * kBandera.y};
    Rect(lista, {0, 1}, {abierta.x, kListaCerrada}, {kBandera.x + 30, 4 * (kBandera.y + 20) + 20});
    Picture(lista, kPanel);
    // Behind the flags, the chosen one again, faint.
    eng::Image& fondo = Picture(Fill(s, "fondo", lista, 12), Color{1, 1, 1, 0.3f});
    fondo.raycastTarget = false;
    fondo.preserveAspect = true;
    caller.banFondo = &fondo;
    auto& ani = lista.Add<eng::Animator>();
    {
        eng::Pose cerrada;
        cerrada.anchoredPosition = Vec2{abierta.x, kListaCerrada};
        cerrada.duration = 0.2f;
        ani.SetPose("BtnIdiomaSelec", false, cerrada);
        eng::Pose abiertaPose;
        abiertaPose.anchoredPosition = abierta;
        abiertaPose.duration = 0.2f;
        ani.SetPose("BtnIdiomaSelec", true, abiertaPose);
    }
    lista.Add<eng::AudioSource>(Clip(s, "fx/boton"));
    static const char* const kNombres[] = {"banderaEsp", "banderaIng", "banderaFra", "banderaPor"};
    for (int i = 0; i < idiomas::kIdiomas; ++i) {
        eng::Object& b = Boton(
            s, lista, {.nombre = kNombres[i], .pos = {0, (1.5f - i) * (kBandera.y + 20)}, .tam = kBandera},
            registry.Bind(caller, "SelecIdioma", {reg::Value{i}}));
        b.Get<eng::Image>()->sprite = FlagArt::Get(i);
    }

    Menu m;
    m.btnIdioma =
        &Boton(s, menu, {.nombre = "btnIdioma", .ancla = {0, 1}, .pos = {300, -175}, .tam = {180, 120}},
               registry.Bind(caller, "btnIdiomaOn"));
    caller.banSelec = m.btnIdioma->Get<eng::Image>();
    m.btnLetras = &Boton(s, menu,
                         {.nombre = "btnLetras",
                          .ancla = {0, 1},
                          .pos = {490, -175},
                          .tam = {120, 120},
                          .icono = "letters",
                          .tinte = Color::Red()},
                         registry.Bind(caller, "BtnLetras"));
    caller.imgBtnLetras = m.btnLetras->Get<eng::Image>();
    caller.aniBtnBandera = &ani;
    return m;
}

// The labels the language rewrites, on the buttons they name; a label whose button is not in
// the scene is left out.
void Etiquetas(eng::Scene& s, const CallerLinks& l, AudioBolas& caller) {
    auto sobre = [&](const char* ruta, const LeyendaDef& d) -> eng::Text* {
        eng::Object* boton = l.hud ? l.hud->Find(ruta) : nullptr;
        if (!boton && l.menu) boton = l.menu->Find(ruta);
        return boton ? &Leyenda(s, *boton, d) : nullptr;
    };
    const Vec2 debajo{0.5f, 0};
    // The restart panel's three buttons, each with its caption under it.
    auto bajo = [&](const char* nombre) {
        return LeyendaDef{.nombre = nombre,
                          .tam = 181,
                          .ancla = debajo,
                          .pos = {0, -40},
                          .caja = {230, 60},
                          .escala = 0.16f};
    };
    caller.nuevo = sobre("panelrepetir/btnNuevaPartida", bajo("nuevo"));
    caller.repetir = sobre("panelrepetir/btnRepetirPartida", bajo("repetir"));
    caller.cerrar = sobre("panelrepetir/btnCerrar", bajo("cerrar"));
    caller.repetirNew =
        sobre("btnRepiteArriba", {.nombre = "TexRepetir", .tam = 181, .caja = {300, 120}, .escala = 0.24f});
    caller.limiteBolas = sobre("zonaAjustes/ajustes/btnLimite",
                               {.nombre = "limiteBolas", .tam = 152, .caja = {240, 200}, .escala = 0.22f});
    caller.limiteBolaSalir = sobre(
        "btnLimiteSalir", {.nombre = "limiteBolaSalir", .tam = 152, .caja = {240, 200}, .escala = 0.22f});
    // Two lines: smaller than the other captions, so that they end above the next row.
    caller.nuBolas = sobre("zonaAjustes/ajustes/btnNumeroVueltas", {.nombre = "nuBolas",
                                                                    .tam = 120,
                                                                    .ancla = debajo,
                                                                    .pos = {0, -36},
                                                                    .caja = {280, 70},
                                                                    .escala = 0.2f});
    // The settings buttons that are only icons get a caption under them.
    auto pie = [&](const char* nombre) {
        return LeyendaDef{.nombre = nombre,
                          .tam = 120,
                          .ancla = debajo,
                          .pos = {0, -45},
                          .caja = {280, 70},
                          .escala = 0.24f};
    };
    caller.texVelocidad = sobre("zonaAjustes/ajustes/btnSpeed", pie("texVelocidad"));
    caller.texInfinito = sobre("zonaAjustes/ajustes/btnInfinito", pie("texInfinito"));
    caller.texOtraApp = sobre("zonaAjustes/ajustes/btnNewApp", pie("texOtraApp"));
    caller.texMenuRecu = l.texMenuRecu;
    caller.texMenuRepi = l.texMenuRepi;
    caller.ultimasDiez = l.ultimasDiez;
    caller.texBtnCartas = l.texBtnCartas;
}

}  // namespace

CallerParts BuildCallerPanel(eng::Scene& s, const CallerLinks& l) {
    const reg::Registry& registry = reg::Registry::Instance();
    CallerParts parts;
    AudioBolas* caller = l.audioBolas;
    CantaNumeros* panel = l.cantaNumeros;
    Audio* sonido = l.audio;

    if (caller) {
        // The voice: one output for every call.
        caller->audMi = &caller->object().Add<eng::AudioSource>();
        for (int i = 0; i < idiomas::kIdiomas; ++i) {
            caller->audXdosIdiomas[i] =
                Clip(s, (std::string(idiomas::kTabla[i].carpeta) + "/muestra").c_str());
            caller->bandera[i] = FlagArt::Get(i);
        }
        if (l.menu) {
            Menu m = BuildMenuIdioma(s, *l.menu, *caller, registry);
            parts.btnIdioma = m.btnIdioma;
            parts.btnLetras = m.btnLetras;
        }
        Etiquetas(s, l, *caller);
    }

    // The sound section and the caller panel: a page of the settings panel, opened by its sound
    // button and closed by its back button, so it fits wherever the panel does. The components
    // stay on objects that are always shown, so they start, and a run goes on behind a closed page.
    if (!l.ajustes || !sonido) return parts;
    auto clic = registry.Bind(*sonido, "AudioBotonesUI");
    // Made before the page, which covers it while open.
    eng::Object& abrir =
        Control(s, *l.ajustes, {.nombre = "btnSonido", .pos = kAbrir, .tam = {160, 160}, .icono = "voice"});
    if (caller)
        caller->texSonido = &Leyenda(s, abrir,
                                     {.nombre = "texSonido",
                                      .tam = 120,
                                      .ancla = {0.5f, 0},
                                      .pos = {0, -45},
                                      .caja = {280, 70},
                                      .escala = 0.24f});
    eng::Object& seccion = Fill(s, "sonido", *l.ajustes);
    Press(abrir, Con([&seccion] { seccion.SetActive(true); }, clic));
    parts.sonido = &seccion;
    Picture(seccion, Color{kPanel.r, kPanel.g, kPanel.b, 1});
    // The tint that shows sound on or muted, over the page's own colour.
    eng::Image& fondo = Picture(Fill(s, "fondo", seccion), {0, 0, 0, 0.65f});
    fondo.raycastTarget = false;
    sonido->imgFondo = &fondo;
    if (!sonido->object().Get<eng::AudioSource>())
        sonido->object().Add<eng::AudioSource>(Clip(s, "fx/boton"));
    Boton(s, seccion, {.nombre = "btnVolver", .pos = {250, -270}, .tam = {150, 150}, .icono = "close"},
          Con([&seccion] { seccion.SetActive(false); }, clic));

    // The caller panel: the flag of the language it calls in, and one flag per language.
    if (panel) {
        eng::Object& canta = s.Create("panelCantaNumeros", &seccion);
        Rect(canta, {0.5f, 1}, {0, -140}, {kSonido.x - 40, 230});
        Picture(canta, kPanel).raycastTarget = false;
        panel->btnCanta = panel->object().Get<eng::Animator>();
        eng::Object& icono =
            Control(s, canta, {.nombre = "iconoCanta", .pos = {-310, 0}, .tam = {80, 80}, .icono = "voice"});
        icono.Get<eng::Image>()->raycastTarget = false;
        eng::Object& actual =
            Control(s, canta, {.nombre = "banSelec", .pos = {-190, 0}, .tam = kBanderaChica});
        actual.Get<eng::Image>()->raycastTarget = false;
        panel->imgBanSelec = actual.Get<eng::Image>();
        if (caller) caller->banCantaNum = panel->imgBanSelec;
        static const char* const kNombres[] = {"cantaEsp", "cantaIng", "cantaFra", "cantaPor"};
        for (int i = 0; i < idiomas::kIdiomas; ++i) {
            panel->imgBanderas[i] = FlagArt::Get(i);
            eng::Object& b =
                Boton(s, canta, {.nombre = kNombres[i], .pos = {-60 + 120.0f * i, 0}, .tam = kBanderaChica},
                      Con(registry.Bind(*panel, "BtnIdiomaCanta", {reg::Value{i}}), clic));
            b.Get<eng::Image>()->sprite = panel->imgBanderas[i];
        }
    }
    seccion.SetActive(false);

    // Voice and effects: minus, bar, plus, each held to move the volume.
    struct Fila {
        const char* icono;
        const char* nombre;
        float y;
        Color color;
        const char* menos;
        const char* mas;
        const char* guardar;
    };
    const Fila filas[] = {
        {"voice", "barraVoz", 50, kVoz, "AudioMenos", "AudioMas", "GuardarAudio"},
        {"soundOn", "barraEfectos", -95, kEfectos, "AudioFxMenos", "AudioFxMas", "GuardarFx"}};
    eng::Image* barras[2] = {};
    for (int i = 0; i < 2; ++i) {
        const Fila& f = filas[i];
        const std::string base = f.nombre;
        Control(s, seccion,
                {.nombre = f.icono, .pos = {-310, f.y}, .tam = {80, 80}, .icono = f.icono, .tinte = f.color})
            .Get<eng::Image>()
            ->raycastTarget = false;
        Mantener(s, seccion,
                 {.nombre = i == 0 ? "btnMenosVoz" : "btnMenosFx",
                  .pos = {-210, f.y},
                  .tam = {100, 100},
                  .icono = "minus"},
                 registry.Bind(*sonido, f.menos), Con(registry.Bind(*sonido, f.guardar), clic));
        barras[i] = &Barra(s, seccion, f.nombre, {0, f.y}, f.color);
        Mantener(s, seccion,
                 {.nombre = i == 0 ? "btnMasVoz" : "btnMasFx",
                  .pos = {210, f.y},
                  .tam = {100, 100},
                  .icono = "plus"},
                 registry.Bind(*sonido, f.mas), Con(registry.Bind(*sonido, f.guardar), clic));
    }
    sonido->imgAudio = barras[0];
    sonido->imgAudioFx = barras[1];

    // Mute, and once or twice.
    eng::Object& onOff = Boton(s, seccion,
                               {.nombre = "btnAudioOn",
                                .pos = {-250, -270},
                                .tam = {150, 150},
                                .icono = "soundOn",
                                .tinte = Color::Green()},
                               Con(registry.Bind(*sonido, "AudioOnOff"), clic));
    sonido->imgAudioOn = onOff.Get<eng::Image>();
    eng::Object& xdos = Boton(s, seccion,
                              {.nombre = "btnAudRepetir",
                               .pos = {0, -270},
                               .tam = {150, 150},
                               .icono = "buttonRound",
                               .tinte = Color{1, 0.55f, 0.1f, 1}},
                              Con(registry.Bind(*sonido, "AudioXdos"), clic));
    sonido->imgX1 =
        &Leyenda(s, xdos, {.nombre = "imgX1", .texto = "x1", .tam = 72, .caja = {150, 150}}).object();
    sonido->imgX2 =
        &Leyenda(s, xdos, {.nombre = "imgX2", .texto = "x2", .tam = 72, .caja = {150, 150}}).object();
    sonido->imgX1->SetActive(false);

    // The overlay of a run: it keeps other controls from being pressed while the panel calls, and
    // holds the stop button.
    eng::Object& capa = ScreenCanvas(s, "canvasCanta", 30);
    eng::Object& panelOn = s.Create("panelOn", &capa);
    Rect(panelOn, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    eng::Image& imgPanelOn = Picture(panelOn, kFondoCartas);
    imgPanelOn.SetEnabled(false);
    parts.panelCanta = &capa;
    if (panel) {
        eng::Object& stop = Boton(s, capa,
                                  {.nombre = "btnStop",
                                   .ancla = {0.5f, 1},
                                   .pos = {0, -230},
                                   .tam = {200, 200},
                                   .icono = "buttonRound",
                                   .tinte = Color::Red()},
                                  Con(registry.Bind(*panel, "BtnStop"), clic));
        Control(s, stop, {.nombre = "icono", .tam = {110, 110}, .icono = "stop"})
            .Get<eng::Image>()
            ->raycastTarget = false;
        stop.SetActive(false);
        panel->btnStop = &stop;
        panel->panelOn = &imgPanelOn;
        panel->btnAudRepetir = xdos.Get<eng::Button>();
        panel->texNombreCarta = l.texCartas;
        // A caption: taps over it reach the controls under it (the sound page's bottom row).
        if (l.texCartas) l.texCartas->raycastTarget = false;
    }

    // The highlight of a slot being called: its picture flashes each time it is shown again.
    if (l.tablero)
        for (int n = 1; n <= 100; ++n)
            if (eng::Object* foto = l.tablero->Find("T" + std::to_string(n) + "/imgF")) {
                auto& ani = foto->Add<eng::Animator>();
                eng::Pose brillo;
                brillo.tint = kCantando;
                brillo.duration = 0.15f;
                eng::Pose normal;
                normal.tint = Color::White();
                normal.duration = 0.6f;
                normal.onEnd = registry.Bind(foto->Add<AniFotoTablero>(), "AnimaOff");
                ani.SetEntry({brillo, normal});
            }
    return parts;
}

}  // namespace scenes
