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

constexpr Color kPanel{0.16f, 0.2f, 0.34f, 1};
constexpr Color kBarra{0.05f, 0.07f, 0.14f, 1};
constexpr Color kVoz{0.25f, 0.85f, 0.35f, 1};
constexpr Color kEfectos{0.2f, 0.65f, 1, 1};
constexpr Color kCantando{1, 0.85f, 0.2f, 1};
constexpr Color kFondoCartas{0, 0, 0, 0.55f};  // behind a card's caption while the panel calls
constexpr Vec2 kBandera{FlagArt::kWidth, FlagArt::kHeight};
constexpr Vec2 kBanderaChica{FlagArt::kWidth * 0.66f, FlagArt::kHeight * 0.66f};
constexpr Vec2 kSonido{780, 980};      // the settings panel, which the section covers
constexpr Vec2 kAbrir{240, 115};       // the free place of the panel's grid, for the sound button
constexpr float kListaCerrada = 1400;  // the flags' list waits above the screen
constexpr float kFilaAbajo = -350;     // the sound page's bottom row: mute, x1/x2, back
constexpr float kPie = 0.24f;          // the captions under the settings buttons, drawn smaller

// A caption under a settings button that is only an icon.
LabelDef Pie(const char* nombre, eng::Object* boton = nullptr) {
    return {.name = nombre,
            .parent = boton,
            .at = {.anchor = kBottom, .pos = {0, -45}, .size = {280, 70}},
            .fontSize = 120};
}

// A control that only shows: an icon or a flag that a tap passes through.
eng::Image& Icono(eng::Scene& s, const ButtonDef& d) {
    eng::Object& o = s.Create(d.name, d.parent);
    Lay(o, d.at);
    eng::Image& img = Picture(o, d.tint, d.icon);
    img.raycastTarget = false;
    return img;
}

// A caption drawn at its font size times `escala`: the caller's font sizes are its own, and the
// scene draws some smaller. Taps over it reach the control under it.
eng::Text& Leyenda(eng::Scene& s, const LabelDef& d, float escala = 1) {
    eng::Text& t = MakeLabel(s, d);
    t.scale = escala;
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
eng::Object& Mantener(eng::Scene& s, ButtonDef d, std::function<void()> paso, std::function<void()> guardar) {
    d.action = nullptr;
    eng::Object& o = MakeButton(s, d);
    auto* b = o.Get<eng::Button>();
    b->onPress = std::move(paso);
    b->onRelease = std::move(guardar);
    return o;
}

// A volume bar: a dark track and its fill from the left.
eng::Image& Barra(eng::Scene& s, eng::Object& parent, const char* nombre, Vec2 pos, Color c) {
    eng::Object& pista = s.Create(nombre, &parent);
    Rect(pista, kCentre, pos, {270, 50});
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

// The drop-down list of flags, which passes behind the language button as it drops.
eng::Animator& ListaIdiomas(eng::Scene& s, eng::Object& menu, AudioBolas& caller,
                            const reg::Registry& registry) {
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
    eng::Pose cerrada;
    cerrada.anchoredPosition = Vec2{abierta.x, kListaCerrada};
    cerrada.duration = 0.2f;
    ani.SetPose("BtnIdiomaSelec", false, cerrada);
    eng::Pose abiertaPose;
    abiertaPose.anchoredPosition = abierta;
    abiertaPose.duration = 0.2f;
    ani.SetPose("BtnIdiomaSelec", true, abiertaPose);
    lista.Add<eng::AudioSource>(Clip(s, "fx/boton"));
    static const char* const kNombres[] = {"banderaEsp", "banderaIng", "banderaFra", "banderaPor"};
    for (int i = 0; i < idiomas::kIdiomas; ++i) {
        eng::Object& b = MakeButton(s, {.name = kNombres[i],
                                        .parent = &lista,
                                        .at = {.pos = {0, (1.5f - i) * (kBandera.y + 20)}, .size = kBandera},
                                        .action = registry.Bind(caller, "SelecIdioma", {reg::Value{i}})});
        b.Get<eng::Image>()->sprite = FlagArt::Get(i);
    }
    return ani;
}

// The language button, its drop-down of flags and the letters button, at the top of the menu.
Menu BuildMenuIdioma(eng::Scene& s, eng::Object& menu, AudioBolas& caller, const reg::Registry& registry) {
    eng::Animator& ani = ListaIdiomas(s, menu, caller, registry);
    Menu m;
    m.btnIdioma = &MakeButton(s, {.name = "btnIdioma",
                                  .parent = &menu,
                                  .at = {.anchor = kTopLeft, .pos = {300, -175}, .size = {180, 120}},
                                  .action = registry.Bind(caller, "btnIdiomaOn")});
    caller.banSelec = m.btnIdioma->Get<eng::Image>();
    m.btnLetras = &MakeButton(s, {.name = "btnLetras",
                                  .parent = &menu,
                                  .at = {.anchor = kTopLeft, .pos = {490, -175}, .size = {120, 120}},
                                  .icon = "letters",
                                  .tint = Color::Red(),
                                  .action = registry.Bind(caller, "BtnLetras")});
    caller.imgBtnLetras = m.btnLetras->Get<eng::Image>();
    caller.aniBtnBandera = &ani;
    return m;
}

// The labels the language rewrites, on the buttons they name; a label whose button is not in
// the scene is left out.
void Etiquetas(eng::Scene& s, const CallerLinks& l, AudioBolas& caller) {
    auto sobre = [&](const char* ruta, LabelDef d, float escala) -> eng::Text* {
        d.parent = l.hud ? l.hud->Find(ruta) : nullptr;
        if (!d.parent && l.menu) d.parent = l.menu->Find(ruta);
        return d.parent ? &Leyenda(s, d, escala) : nullptr;
    };
    // The restart panel's three buttons, each with its caption under it.
    auto bajo = [](const char* nombre) {
        return LabelDef{
            .name = nombre, .at = {.anchor = kBottom, .pos = {0, -40}, .size = {230, 60}}, .fontSize = 181};
    };
    constexpr float kBajo = 0.16f;
    caller.nuevo = sobre("panelrepetir/btnNuevaPartida", bajo("nuevo"), kBajo);
    caller.repetir = sobre("panelrepetir/btnRepetirPartida", bajo("repetir"), kBajo);
    caller.cerrar = sobre("panelrepetir/btnCerrar", bajo("cerrar"), kBajo);
    caller.repetirNew =
        sobre("btnRepiteArriba", {.name = "TexRepetir", .at = {.size = {300, 120}}, .fontSize = 181}, 0.24f);
    caller.limiteBolas = sobre("zonaAjustes/ajustes/btnLimite",
                               {.name = "limiteBolas", .at = {.size = {240, 200}}, .fontSize = 152}, 0.22f);
    caller.limiteBolaSalir = sobre(
        "btnLimiteSalir", {.name = "limiteBolaSalir", .at = {.size = {240, 200}}, .fontSize = 152}, 0.22f);
    // Two lines: smaller than the other captions, so that they end above the next row.
    caller.nuBolas = sobre(
        "zonaAjustes/ajustes/btnNumeroVueltas",
        {.name = "nuBolas", .at = {.anchor = kBottom, .pos = {0, -36}, .size = {280, 70}}, .fontSize = 120},
        0.2f);
    // The settings buttons that are only icons get a caption under them.
    caller.texVelocidad = sobre("zonaAjustes/ajustes/btnSpeed", Pie("texVelocidad"), kPie);
    caller.texInfinito = sobre("zonaAjustes/ajustes/btnInfinito", Pie("texInfinito"), kPie);
    caller.texOtraApp = sobre("zonaAjustes/ajustes/btnNewApp", Pie("texOtraApp"), kPie);
    caller.texMenuRecu = l.texMenuRecu;
    caller.texMenuRepi = l.texMenuRepi;
    caller.ultimasDiez = l.ultimasDiez;
    caller.texBtnCartas = l.texBtnCartas;
}

// The voice: one output for every call, the sample calls and the flags.
void Voz(eng::Scene& s, AudioBolas& caller) {
    caller.audMi = &caller.object().Add<eng::AudioSource>();
    for (int i = 0; i < idiomas::kIdiomas; ++i) {
        caller.audXdosIdiomas[i] = Clip(s, (std::string(idiomas::kTabla[i].carpeta) + "/muestra").c_str());
        caller.bandera[i] = FlagArt::Get(i);
    }
}

// The sound section: a page of the settings panel, opened by its sound button and closed by its
// back button, so it fits wherever the panel does. Made hidden.
eng::Object& Seccion(eng::Scene& s, eng::Object& ajustes, AudioBolas* caller, Audio& sonido,
                     const std::function<void()>& clic) {
    // Made before the page, which covers it while open.
    eng::Object& abrir = MakeButton(s, {.name = "btnSonido",
                                        .parent = &ajustes,
                                        .at = {.pos = kAbrir, .size = {160, 160}},
                                        .icon = "voice"});
    eng::Text& pie = Leyenda(s, Pie("texSonido", &abrir), kPie);
    if (caller) caller->texSonido = &pie;
    eng::Object& seccion = Fill(s, "sonido", ajustes);
    abrir.Get<eng::Button>()->onClick = Con([&seccion] { seccion.SetActive(true); }, clic);
    Picture(seccion, Color{kPanel.r, kPanel.g, kPanel.b, 1});
    // The tint that shows sound on or muted, over the page's own colour.
    eng::Image& fondo = Picture(Fill(s, "fondo", seccion), {0, 0, 0, 0.65f});
    fondo.raycastTarget = false;
    sonido.imgFondo = &fondo;
    if (!sonido.object().Get<eng::AudioSource>()) sonido.object().Add<eng::AudioSource>(Clip(s, "fx/boton"));
    MakeButton(s, {.name = "btnVolver",
                   .parent = &seccion,
                   .at = {.pos = {250, kFilaAbajo}, .size = {150, 150}},
                   .icon = "close",
                   .action = Con([&seccion] { seccion.SetActive(false); }, clic)});
    seccion.SetActive(false);
    return seccion;
}

// The caller panel: the flag of the language it calls in, and one flag per language.
void BuildCantaNumeros(eng::Scene& s, eng::Object& seccion, CantaNumeros& panel, AudioBolas* caller,
                       const reg::Registry& registry, const std::function<void()>& clic) {
    eng::Object& canta = s.Create("panelCantaNumeros", &seccion);
    Rect(canta, kTop, {0, -120}, {kSonido.x - 40, 180});
    Picture(canta, kPanel).raycastTarget = false;
    panel.btnCanta = panel.object().Get<eng::Animator>();
    Icono(s, {.name = "iconoCanta",
              .parent = &canta,
              .at = {.pos = {-310, 0}, .size = {80, 80}},
              .icon = "voice"});
    panel.imgBanSelec =
        &Icono(s, {.name = "banSelec", .parent = &canta, .at = {.pos = {-190, 0}, .size = kBanderaChica}});
    if (caller) caller->banCantaNum = panel.imgBanSelec;
    static const char* const kNombres[] = {"cantaEsp", "cantaIng", "cantaFra", "cantaPor"};
    for (int i = 0; i < idiomas::kIdiomas; ++i) {
        panel.imgBanderas[i] = FlagArt::Get(i);
        eng::Object& b =
            MakeButton(s, {.name = kNombres[i],
                           .parent = &canta,
                           .at = {.pos = {-60 + 120.0f * i, 0}, .size = kBanderaChica},
                           .action = Con(registry.Bind(panel, "BtnIdiomaCanta", {reg::Value{i}}), clic)});
        b.Get<eng::Image>()->sprite = panel.imgBanderas[i];
    }
}

// The second language of every call: none, or one flag per language, the choice shown whole.
void BuildSegundoIdioma(eng::Scene& s, eng::Object& seccion, AudioBolas& caller,
                        const reg::Registry& registry, const std::function<void()>& clic) {
    eng::Object& fila = s.Create("panelSegundo", &seccion);
    Rect(fila, kCentre, {0, 160}, {kSonido.x - 40, 180});
    Picture(fila, kPanel).raycastTarget = false;
    Leyenda(s, {.name = "texSegundo",
                .parent = &fila,
                .at = {.anchor = kTop, .pos = {0, -35}, .size = {700, 44}},
                .clave = textos::Clave::SegundoIdioma,
                .fontSize = 34});
    constexpr float kNinguno = 160, kEntre = 20, kY = -25;
    const float x0 = -(kNinguno + idiomas::kIdiomas * (kBanderaChica.x + kEntre)) / 2;
    auto elegir = [&](int idioma) {
        return Con(registry.Bind(caller, "SelecSegundoIdioma", {reg::Value{idioma}}), clic);
    };
    eng::Object& ninguno =
        MakeButton(s, {.name = "segundoNinguno",
                       .parent = &fila,
                       .at = {.pos = {x0 + kNinguno / 2, kY}, .size = {kNinguno, kBanderaChica.y}},
                       .icon = "button",
                       .action = elegir(-1)});
    ninguno.Get<eng::Image>()->preserveAspect = false;
    Leyenda(s, {.name = "tex",
                .parent = &ninguno,
                .fill = true,
                .clave = textos::Clave::SinSegundo,
                .fontSize = 24,
                .color = kBarra});
    caller.imgSegundo = {ninguno.Get<eng::Image>()};
    static const char* const kNombres[] = {"segundoEsp", "segundoIng", "segundoFra", "segundoPor"};
    for (int i = 0; i < idiomas::kIdiomas; ++i) {
        const float x = x0 + kNinguno + kEntre + kBanderaChica.x / 2 + i * (kBanderaChica.x + kEntre);
        eng::Object& b = MakeButton(s, {.name = kNombres[i],
                                        .parent = &fila,
                                        .at = {.pos = {x, kY}, .size = kBanderaChica},
                                        .action = elegir(i)});
        b.Get<eng::Image>()->sprite = FlagArt::Get(i);
        caller.imgSegundo.push_back(b.Get<eng::Image>());
    }
}

// Voice and effects: minus, bar, plus, each held to move the volume.
void BuildVolumenes(eng::Scene& s, eng::Object& seccion, Audio& sonido, const reg::Registry& registry,
                    const std::function<void()>& clic) {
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
        {"voice", "barraVoz", -30, kVoz, "AudioMenos", "AudioMas", "GuardarAudio"},
        {"soundOn", "barraEfectos", -165, kEfectos, "AudioFxMenos", "AudioFxMas", "GuardarFx"}};
    eng::Image* barras[2] = {};
    for (int i = 0; i < 2; ++i) {
        const Fila& f = filas[i];
        Icono(s, {.name = f.icono,
                  .parent = &seccion,
                  .at = {.pos = {-310, f.y}, .size = {80, 80}},
                  .icon = f.icono,
                  .tint = f.color});
        Mantener(s,
                 {.name = i == 0 ? "btnMenosVoz" : "btnMenosFx",
                  .parent = &seccion,
                  .at = {.pos = {-210, f.y}, .size = {100, 100}},
                  .icon = "minus"},
                 registry.Bind(sonido, f.menos), Con(registry.Bind(sonido, f.guardar), clic));
        barras[i] = &Barra(s, seccion, f.nombre, {0, f.y}, f.color);
        Mantener(s,
                 {.name = i == 0 ? "btnMasVoz" : "btnMasFx",
                  .parent = &seccion,
                  .at = {.pos = {210, f.y}, .size = {100, 100}},
                  .icon = "plus"},
                 registry.Bind(sonido, f.mas), Con(registry.Bind(sonido, f.guardar), clic));
    }
    sonido.imgAudio = barras[0];
    sonido.imgAudioFx = barras[1];
}

// Mute, and once or twice; returns the x1/x2 button.
eng::Object& BuildBotonesSonido(eng::Scene& s, eng::Object& seccion, Audio& sonido,
                                const reg::Registry& registry, const std::function<void()>& clic) {
    eng::Object& onOff = MakeButton(s, {.name = "btnAudioOn",
                                        .parent = &seccion,
                                        .at = {.pos = {-250, kFilaAbajo}, .size = {150, 150}},
                                        .icon = "soundOn",
                                        .tint = Color::Green(),
                                        .action = Con(registry.Bind(sonido, "AudioOnOff"), clic)});
    sonido.imgAudioOn = onOff.Get<eng::Image>();
    eng::Object& xdos = MakeButton(s, {.name = "btnAudRepetir",
                                       .parent = &seccion,
                                       .at = {.pos = {0, kFilaAbajo}, .size = {150, 150}},
                                       .icon = "buttonRound",
                                       .tint = Color{1, 0.55f, 0.1f, 1},
                                       .action = Con(registry.Bind(sonido, "AudioXdos"), clic)});
    auto marca = [&](const char* nombre, const char* texto) {
        return &Leyenda(s, {.name = nombre,
                            .parent = &xdos,
                            .at = {.size = {150, 150}},
                            .text = texto,
                            .fontSize = 72})
                    .object();
    };
    sonido.imgX1 = marca("imgX1", "x1");
    sonido.imgX2 = marca("imgX2", "x2");
    sonido.imgX1->SetActive(false);
    return xdos;
}

// The overlay of a run: it keeps other controls from being pressed while the panel calls, and
// holds the stop button.
eng::Object& BuildCapaCanta(eng::Scene& s, CantaNumeros* panel, eng::Object& xdos, eng::Text* texCartas,
                            const reg::Registry& registry, const std::function<void()>& clic) {
    eng::Object& capa = ScreenCanvas(s, "canvasCanta", 30);
    eng::Object& panelOn = s.Create("panelOn", &capa);
    Rect(panelOn, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    eng::Image& imgPanelOn = Picture(panelOn, kFondoCartas);
    imgPanelOn.SetEnabled(false);
    if (!panel) return capa;
    eng::Object& stop = MakeButton(s, {.name = "btnStop",
                                       .parent = &capa,
                                       .at = {.anchor = kTop, .pos = {0, -230}, .size = {200, 200}},
                                       .icon = "buttonRound",
                                       .tint = Color::Red(),
                                       .action = Con(registry.Bind(*panel, "BtnStop"), clic)});
    Icono(s, {.name = "icono", .parent = &stop, .at = {.size = {110, 110}}, .icon = "stop"});
    stop.SetActive(false);
    panel->btnStop = &stop;
    panel->panelOn = &imgPanelOn;
    panel->btnAudRepetir = xdos.Get<eng::Button>();
    panel->texNombreCarta = texCartas;
    // A caption: taps over it reach the controls under it (the sound page's bottom row).
    if (texCartas) texCartas->raycastTarget = false;
    return capa;
}

// The highlight of a slot being called: its picture flashes each time it is shown again.
void BuildBrillos(eng::Object& tablero, const reg::Registry& registry) {
    for (int n = 1; n <= 100; ++n)
        if (eng::Object* foto = tablero.Find("T" + std::to_string(n) + "/imgF")) {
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
}

}  // namespace

CallerParts BuildCallerPanel(eng::Scene& s, const CallerLinks& l) {
    const reg::Registry& registry = reg::Registry::Instance();
    CallerParts parts;
    AudioBolas* caller = l.audioBolas;
    if (caller) {
        Voz(s, *caller);
        if (l.menu) {
            const Menu m = BuildMenuIdioma(s, *l.menu, *caller, registry);
            parts.btnIdioma = m.btnIdioma;
            parts.btnLetras = m.btnLetras;
        }
        Etiquetas(s, l, *caller);
    }
    // The components stay on objects that are always shown, so they start, and a run goes on
    // behind a closed page.
    if (!l.ajustes || !l.audio) return parts;
    Audio& sonido = *l.audio;
    const auto clic = registry.Bind(sonido, "AudioBotonesUI");
    eng::Object& seccion = Seccion(s, *l.ajustes, caller, sonido, clic);
    parts.sonido = &seccion;
    if (l.cantaNumeros) BuildCantaNumeros(s, seccion, *l.cantaNumeros, caller, registry, clic);
    if (caller) BuildSegundoIdioma(s, seccion, *caller, registry, clic);
    BuildVolumenes(s, seccion, sonido, registry, clic);
    eng::Object& xdos = BuildBotonesSonido(s, seccion, sonido, registry, clic);
    parts.panelCanta = &BuildCapaCanta(s, l.cantaNumeros, xdos, l.texCartas, registry, clic);
    if (l.tablero) BuildBrillos(*l.tablero, registry);
    return parts;
}

}  // namespace scenes
