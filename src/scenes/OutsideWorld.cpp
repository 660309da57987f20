#include "scenes/OutsideWorld.h"

#include <cstdlib>

#include <string>

#include "extras/Ayuda.h"
#include "extras/ControlAnuncios.h"
#include "extras/PublicidadOn.h"
#include "extras/UrlPelmar.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Weak.h"
#include "platform/system/Opener.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "scenes/Building.h"
#include "scenes/EditorPanels.h"
#include "state/Keys.h"
#include "state/Registry.h"

#ifndef BOMBO_MAKER_URL
#define BOMBO_MAKER_URL ""
#endif
#ifndef BOMBO_SISTER_GAME_URL
#define BOMBO_SISTER_GAME_URL ""
#endif
#ifndef BOMBO_HELP_URL
#define BOMBO_HELP_URL ""
#endif

namespace scenes {

namespace {

using namespace building;

using eng::Color;
using eng::Vec2;

constexpr Color kPanel{0.16f, 0.2f, 0.34f, 0.96f};
constexpr Color kSombra{0, 0, 0, 0.6f};  // over the game while a notice asks for an answer
constexpr Color kFila{1, 1, 1, 0.08f};
constexpr Color kOro{1, 0.85f, 0.2f, 1};
// Above the menus and the caller's overlay, below the adverts.
constexpr int kOrdenInvitacion = 19;  // under the menu's own controls, which stay usable
constexpr int kOrdenAviso = 40;
constexpr int kOrdenDireccion = 50;
constexpr float kDeslizar = 0.3f;  // seconds
constexpr Vec2 kFuera{1500, 0};    // the help menu's place when closed: past the right edge

// A card on a canvas of its own, over a shade that keeps the game below from being pressed if
// `sombra`.
eng::Object& Carta(eng::Scene& s, const char* nombre, int orden, const Layout& carta, bool sombra) {
    eng::Object& canvas = ScreenCanvas(s, nombre, orden);
    if (sombra) Picture(Fill(s, "sombra", canvas), kSombra);
    eng::Object& panel = s.Create("panel", &canvas);
    Lay(panel, carta);
    Picture(panel, kPanel);
    return canvas;
}

// The connection notice: its own canvas, which the component hides as it is created. No shade:
// only its close takes a press, and a tap anywhere else goes to the control under it.
PublicidadOn& BuildAviso(eng::Scene& s) {
    eng::Object& canvas =
        Carta(s, "publicidadOn", kOrdenAviso,
              {.anchor = kCentre, .size = {1100, 460}, .upright = Upright{.size = {940, 640}}}, false);
    eng::Object& panel = *canvas.Find("panel");
    panel.Get<eng::Image>()->raycastTarget = false;
    auto& aviso = canvas.Add<PublicidadOn>();
    // BOMBO_CHECK_URL points the connection check elsewhere (a proxy's page, a test's own server).
    const char* check = std::getenv("BOMBO_CHECK_URL");
    aviso.urlWeb = check && *check ? check : BOMBO_MAKER_URL;
    eng::Text& texto =
        MakeLabel(s, {.name = "TexAviso",
                      .parent = &panel,
                      .at = {.anchor = kTop,
                             .pos = {0, -170},
                             .size = {1000, 260},
                             .upright = Upright{.anchor = kTop, .pos = {0, -230}, .size = {840, 400}}},
                      .clave = textos::Clave::AvisoConexion,
                      .fontSize = 44});
    MakeButton(s, {.name = "btnCerrarAviso",
                   .parent = &panel,
                   .at = {.anchor = kBottom, .pos = {0, 90}, .size = {120, 120}},
                   .icon = "check",
                   .tint = Color::Green(),
                   .action = reg::Registry::Instance().Bind(aviso, "AvisoExit")});
    texto.raycastTarget = false;
    aviso.texExplica = &texto;
    return aviso;
}

UrlPelmar& BuildInvitacion(eng::Scene& s, eng::Object& menu) {
    const reg::Registry& registry = reg::Registry::Instance();
    // Beside the tubes, clear of the menu's controls; a canvas of its own so it draws under them,
    // and a child of the menu so it shows and hides with it.
    eng::Object& canvas = s.Create("urlPelmar", &menu);
    canvas.Add<eng::Canvas>().sortOrder = kOrdenInvitacion;
    eng::Object& panel = s.Create("panel", &canvas);
    Lay(panel, {.anchor = kLeft,
                .pos = {465, 0},
                .size = {420, 520},
                .upright = Upright{.anchor = kRight, .pos = {-225, 140}, .size = {400, 440}}});
    // Taps beside its buttons reach what lies behind: on a narrow screen it stands over tubes.
    Picture(panel, kPanel).raycastTarget = false;
    auto& invitacion = canvas.Add<UrlPelmar>();
    invitacion.urlJuego = BOMBO_SISTER_GAME_URL;
    invitacion.texExplica = &MakeLabel(s, {.name = "texExplica",
                                           .parent = &panel,
                                           .at = {.anchor = kTop, .pos = {0, -170}, .size = {370, 300}},
                                           .clave = textos::Clave::Invitacion,
                                           .fontSize = 36});
    MakeButton(s, {.name = "btnUrlPelmar",
                   .parent = &panel,
                   .at = {.anchor = kBottom, .pos = {-90, 90}, .size = {120, 120}},
                   .icon = "star",
                   .tint = kOro,
                   .action = registry.Bind(invitacion, "BtnUrlPelmar")});
    MakeButton(s, {.name = "btnCerrar",
                   .parent = &panel,
                   .at = {.anchor = kBottom, .pos = {90, 90}, .size = {120, 120}},
                   .icon = "close",
                   .action = registry.Bind(invitacion, "Cerrar")});
    return invitacion;
}

struct EnlaceDef {
    const char* nombre;
    float y;
    const char* icono;
    textos::Clave titulo;
    std::string url;
};

// One link of the help menu: a row with its icon and the title of the page it opens.
void Enlace(eng::Scene& s, eng::Object& menu, Ayuda& ayuda, const EnlaceDef& d) {
    eng::Object& fila =
        MakeButton(s, {.name = d.nombre,
                       .parent = &menu,
                       .at = {.anchor = kTop, .pos = {0, d.y}, .size = {520, 120}},
                       .tint = kFila,
                       .action = reg::Registry::Instance().Bind(ayuda, "AbrirURL", {reg::Value{d.url}})});
    eng::Object& icon = s.Create("icono", &fila);
    Lay(icon, {.anchor = kLeft, .pos = {70, 0}, .size = {100, 100}});
    Picture(icon, Color::White(), d.icono).raycastTarget = false;
    eng::Text& t = MakeLabel(s, {.name = "titulo",
                                 .parent = &fila,
                                 .at = {.anchor = kLeft, .pos = {320, 0}, .size = {380, 110}},
                                 .clave = d.titulo,
                                 .fontSize = 36});
    t.align = eng::TextAlign::Left;
    t.raycastTarget = false;
}

Ayuda& BuildAyuda(eng::Scene& s, eng::Object& hud) {
    const reg::Registry& registry = reg::Registry::Instance();
    // Left of the help button on a landscape screen, under it held upright; the menu slides
    // within this zone, so its poses suit both.
    eng::Object& zona = s.Create("zonaAyuda", &hud);
    Lay(zona, {.anchor = kTopRight,
               .pos = {-460, -230},
               .size = {600, 400},
               .upright = Upright{.anchor = kTopRight, .pos = {-330, -500}}});
    eng::Object& menu = s.Create("ayuda", &zona);
    Rect(menu, kCentre, kFuera, {600, 400});
    Picture(menu, kPanel);
    Slide(menu, {.param = "ayuda", .open = {0, 0}, .closed = kFuera, .duration = kDeslizar});
    menu.Add<eng::AudioSource>(Clip(s, "fx/boton"));
    auto& ayuda = menu.Add<Ayuda>();
    Enlace(s, menu, ayuda, {"btnWebAyuda", -150, "help", textos::Clave::TituloAyuda, BOMBO_HELP_URL});
    Enlace(s, menu, ayuda, {"btnWebAutor", -290, "arrowRight", textos::Clave::TituloAutor, BOMBO_MAKER_URL});
    MakeButton(s, {.name = "btnCerrarAyuda",
                   .parent = &menu,
                   .at = {.anchor = kTopRight, .pos = {-40, -35}, .size = {60, 60}},
                   .icon = "close",
                   .action = registry.Bind(ayuda, "CerrarMenu")});
    MakeButton(s, {.name = "btnAyuda",
                   .parent = &hud,
                   // The advert banner spans the top of the screen: the button sits under it,
                   // in the row of the HUD's top buttons.
                   .at = {.anchor = kTopRight, .pos = {-100, -200}, .size = {130, 130}},
                   .icon = "help",
                   .action = registry.Bind(ayuda, "SacarMenu")});
    return ayuda;
}

// Where no browser can be started, the address is shown to be typed by hand.
eng::Object& BuildDireccion(eng::Scene& s) {
    eng::Object& canvas =
        Carta(s, "canvasDireccion", kOrdenDireccion,
              {.anchor = kCentre, .size = {1100, 420}, .upright = Upright{.size = {940, 560}}}, true);
    eng::Object& panel = *canvas.Find("panel");
    eng::Text& texto =
        MakeLabel(s, {.name = "texDireccion",
                      .parent = &panel,
                      .at = {.anchor = kTop,
                             .pos = {0, -150},
                             .size = {1000, 220},
                             .upright = Upright{.anchor = kTop, .pos = {0, -200}, .size = {840, 320}}},
                      .fontSize = 42});
    eng::Weak<eng::Object> weakCanvas(&canvas);
    MakeButton(s, {.name = "btnCerrarDireccion",
                   .parent = &panel,
                   .at = {.anchor = kBottom, .pos = {0, 90}, .size = {120, 120}},
                   .icon = "close",
                   .action = [weakCanvas] {
                       if (eng::Object* c = weakCanvas.get()) c->SetActive(false);
                   }});
    canvas.SetActive(false);
    s.System<eng::OpenerWatch>();
    if (eng::Opener* opener = s.engine().Service<eng::Opener>()) {
        eng::Weak<eng::Text> weakTexto(&texto);
        // The scene may be gone when the opener next fails: the weak pointers then read null.
        opener->OnUnopened([weakCanvas, weakTexto](const std::string& address) {
            eng::Object* c = weakCanvas.get();
            eng::Text* t = weakTexto.get();
            if (!c || !t) return;
            // In the language the player reads at the time it fails.
            const int idioma = keys::GetInt(c->scene().engine().store(), keys::IdiomaSelec);
            t->text = std::string(textos::Texto(textos::Clave::SinNavegador, idioma)) + "\n" + address;
            c->SetActive(true);
        });
    }
    return canvas;
}

}  // namespace

OutsideParts BuildOutsideWorld(eng::Scene& scene, const OutsideLinks& l) {
    OutsideParts out;
    out.controlAnuncios = &scene.Create("controlAnuncios").Add<ControlAnuncios>();

    out.publicidadOn = &BuildAviso(scene);
    out.publicidadOn->canvasBolasUI = l.menu;
    if (l.hud) out.publicidadOn->texFinJuego = l.hud->Find("texFinJuego");

    if (l.menu) {
        out.urlPelmar = &BuildInvitacion(scene, *l.menu);
        // Looked up at each press: an answer removes the invitation.
        for (eng::Object* control : l.paneles)
            Antes(control, [menu = l.menu] {
                if (eng::Object* invitacion = menu->Child("urlPelmar")) invitacion->SetActive(false);
            });
    }
    if (l.hud) out.ayuda = &BuildAyuda(scene, *l.hud);
    out.avisoDireccion = &BuildDireccion(scene);
    return out;
}

}  // namespace scenes
