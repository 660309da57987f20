#include "scenes/Hud.h"
#include "scenes/Building.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "art/IconArt.h"
#include "control/CanvasUI.h"
#include "draw/Bombo.h"
#include "draw/CamaraMove.h"
#include "draw/Cuenco.h"
#include "draw/CuentaVueltas.h"
#include "draw/Speed.h"
#include "draw/TipoBombo.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Drum.h"
#include "scenes/Scenes.h"
#include "state/Registry.h"

namespace scenes {

namespace {

using namespace building;

using eng::Color;
using eng::Vec2;
using eng::Vec3;
using pictures::IconArt;

constexpr Vec2 kCentro{0.5f, 0.5f};
constexpr Vec2 kAbajo{0.5f, 0};
constexpr Vec2 kAbajoDerecha{1, 0};
constexpr Vec2 kArribaIzquierda{0, 1};
constexpr Vec2 kArriba{0.5f, 1};
constexpr Vec2 kDerecha{1, 0.5f};

constexpr float kBoton = 170;        // the HUD's round buttons
constexpr float kBotonAjuste = 180;  // the settings panel's buttons
constexpr float kCelda = 240;        // between the settings panel's buttons
constexpr Vec2 kPanelAjustes{780, 780};
// The settings panel slides in from the right edge, clear of the buttons along the bottom.
constexpr Vec2 kAjustesAbierto{-40, 110};
constexpr Vec2 kAjustesCerrado{kPanelAjustes.x + 60, 110};
constexpr float kDeslizar = 0.3f;  // seconds

constexpr Color kPanel{0.16f, 0.2f, 0.34f, 0.94f};
constexpr Color kComienza{0.25f, 0.85f, 0.35f, 1};
constexpr Color kCuenta{1, 0.85f, 0.2f, 1};
constexpr Color kAro{1, 0.9f, 0.3f, 1};

eng::Text& Label(eng::Object& o, const std::string& text, int size, Color c = Color::White()) {
    auto& t = o.Add<eng::Text>();
    t.text = text;
    t.fontSize = size;
    t.bold = true;
    t.color = c;
    return t;
}

eng::Object& Boton(eng::Scene& s, const std::string& name, eng::Object& parent, Vec2 anchor, Vec2 pos,
                   float size, const char* icon, Color c, std::function<void()> action) {
    eng::Object& o = s.Create(name, &parent);
    Rect(o, anchor, pos, {size, size});
    Picture(o, c, icon);
    o.Add<eng::Button>().onClick = std::move(action);
    return o;
}

// A caption over a button; a tap on it reaches the button.
eng::Text& Leyenda(eng::Scene& s, eng::Object& boton, const std::string& text, int size) {
    eng::Object& o = Fill(s, "tex", boton);
    return Label(o, text, size);
}

// A caption under a button.
eng::Text& Pie(eng::Scene& s, eng::Object& boton, const std::string& text) {
    eng::Object& o = s.Create("pie", &boton);
    Rect(o, kAbajo, {0, -30}, {kBotonAjuste + 60, 50});
    return Label(o, text, 36);
}

}  // namespace

void BuildHud(eng::Scene& s, HudLinks& l) {
    RegisterComponents();
    const reg::Registry& registry = reg::Registry::Instance();

    // The main HUD canvas is off until the drum has been filled and the camera is back.
    eng::Object& hud = ScreenCanvas(s, "canvasUI", 0);
    l.hud = &hud;
    l.canvaUI = hud.Get<eng::Canvas>();
    l.canvaUI->SetEnabled(false);
    if (!l.canvasUI) l.canvasUI = &hud.Add<CanvasUI>();
    CanvasUI& ui = *l.canvasUI;

    // The canvas of the bowl view: only the switch that ends automatic mode.
    eng::Object& bola = ScreenCanvas(s, "canvasUIbola", 1);
    l.canvaUIbola = bola.Get<eng::Canvas>();
    l.canvaUIbola->SetEnabled(false);
    eng::Object& btnAuto1 = Boton(s, "btnAuto1", bola, kAbajoDerecha, {-140, 140}, kBoton, "auto",
                                  Color::Red(), registry.Bind(ui, "Btn2AutoOnOff"));
    btnAuto1.SetActive(false);

    eng::Object& nombre = s.Create("texBolasNombre", &hud);
    Rect(nombre, kArriba, {0, -90}, {1100, 130});
    l.texBolasNombre = &Label(nombre, "", 64);

    // The end sign sounds each time it is shown; hidden from the start so it is silent until then.
    eng::Object& fin = s.Create("texFinJuego", &hud);
    Rect(fin, kCentro, {0, 140}, {820, 300});
    Picture(fin, kPanel, nullptr);
    Label(Fill(s, "tex", fin), "FIN", 150, kCuenta);
    fin.Add<eng::AudioSource>(Clip(s, "fx/fin")).SetPlayOnAwake(true);
    fin.SetActive(false);

    eng::Object& btnGoo = Boton(s, "btnGoo", hud, kAbajoDerecha, {-250, 400}, 220, "play", kComienza,
                                registry.Bind(ui, "BtnComienza"));
    eng::Object& btnAuto = Boton(s, "btnAuto", hud, kAbajoDerecha, {-360, 140}, kBoton, "auto", Color::Red(),
                                 registry.Bind(ui, "BtnAutoOnOff"));
    Boton(s, "btnAjustes", hud, kAbajoDerecha, {-140, 140}, kBoton, "settings", Color::White(),
          registry.Bind(ui, "BtnAjustes"));

    eng::Object& reinicio = Boton(s, "btnReinicio", hud, kArribaIzquierda, {140, -200}, kBoton, "restart",
                                  Color::White(), registry.Bind(ui, "BtnReinicio"));
    auto& aniReinicio = reinicio.Add<eng::Animator>();
    {
        eng::Pose reposo;
        reposo.localScale = Vec3::One();
        reposo.tint = Color::White();
        aniReinicio.SetPose("btnReset", false, reposo);
        eng::Pose activo;
        activo.localScale = Vec3{1.15f, 1.15f, 1.15f};
        activo.tint = Color{1, 0.6f, 0.2f, 1};
        aniReinicio.SetPose("btnReset", true, activo);
    }

    // The limit's value while playing; pressing it switches the limit as the panel's does.
    eng::Object& limiteSalir = Boton(s, "btnLimiteSalir", hud, kArribaIzquierda, {360, -200}, kBoton,
                                     "buttonRing", Color::Red(), registry.Bind(ui, "BtnLImiteDeBolas"));
    eng::Text& texLimiteSalir = Leyenda(s, limiteSalir, "OFF", 54);

    // The settings panel.
    eng::Object& ajustes = s.Create("ajustes", &hud);
    {
        auto& r = Rect(ajustes, kDerecha, kAjustesCerrado, kPanelAjustes);
        r.pivot = {1, 0.5f};
    }
    Picture(ajustes, kPanel, nullptr);
    auto& aniAjustes = ajustes.Add<eng::Animator>();
    {
        eng::Pose cerrado;
        cerrado.anchoredPosition = kAjustesCerrado;
        cerrado.duration = kDeslizar;
        aniAjustes.SetPose("ajuste", false, cerrado);
        eng::Pose abierto;
        abierto.anchoredPosition = kAjustesAbierto;
        abierto.duration = kDeslizar;
        aniAjustes.SetPose("ajuste", true, abierto);
    }
    l.ajustes = &ajustes;
    auto celda = [](int columna, int fila) { return Vec2{kCelda * (columna - 1), kCelda * (1 - fila)}; };

    // Speed: the dial, its coloured ring and the needle.
    eng::Object& btnSpeed = s.Create("btnSpeed", &ajustes);
    Rect(btnSpeed, kCentro, celda(0, 0), {kBotonAjuste, kBotonAjuste});
    Picture(btnSpeed, Color::White(), "speedDial");
    eng::Object& aro = Fill(s, "aro", btnSpeed);
    eng::Image& imgAro = Picture(aro, Color{0, 0.55f, 1, 0.9f}, "speedRing");
    eng::Object& aguja = Fill(s, "aguja", btnSpeed);
    Picture(aguja, Color::White(), "speedNeedle");
    Speed& speed = btnSpeed.Add<Speed>();
    btnSpeed.Add<eng::Button>().onClick = registry.Bind(speed, "BtnSpeed");
    l.speed = &speed;

    // Drum model.
    eng::Object& btnBombo = s.Create("btnBombo", &ajustes);
    Rect(btnBombo, kCentro, celda(1, 0), {kBotonAjuste, kBotonAjuste});
    eng::Image& imgBombo = Picture(btnBombo, Color::White(), "drumGlass");
    eng::Text& texColorNuBolas = Pie(s, btnBombo, "Bombo");
    texColorNuBolas.object().SetName("texColorNuBolas");
    texColorNuBolas.color = Color{1, 0, 0.948657f, 0.3568628f};
    TipoBombo& tipoBombo = btnBombo.Add<TipoBombo>();
    btnBombo.Add<eng::Button>().onClick = registry.Bind(tipoBombo, "BtnCambioBombo");
    l.tipoBombo = &tipoBombo;

    // Turns per draw and endless spinning.
    eng::Object* btnVueltas = nullptr;
    eng::Image* imgVueltas = nullptr;
    eng::Text* texVueltas = nullptr;
    if (l.cuentaVueltas) {
        btnVueltas = &Boton(s, "btnNumeroVueltas", ajustes, kCentro, celda(2, 0), kBotonAjuste, "buttonRound",
                            Color{1, 0, 1, 0.9f}, registry.Bind(*l.cuentaVueltas, "BtnNumeroVueltas"));
        imgVueltas = btnVueltas->Get<eng::Image>();
        texVueltas = &Leyenda(s, *btnVueltas, "1", 80);
    }
    eng::Object* btnInfinito = nullptr;
    if (l.bombo)
        btnInfinito = &Boton(s, "btnInfinito", ajustes, kCentro, celda(0, 1), kBotonAjuste, "repeat",
                             Color::Red(), registry.Bind(*l.bombo, "BomboInfinito"));

    Boton(s, "btnNewApp", ajustes, kCentro, celda(1, 1), kBotonAjuste, "star", Color{1, 0.85f, 0.2f, 1},
          registry.Bind(ui, "BtnNewApp"));

    // The ball limit: the switch, then the tens and units digits, each a step of one.
    eng::Object& btnLimite = Boton(s, "btnLimite", ajustes, kCentro, celda(0, 2), kBotonAjuste, "buttonRing",
                                   Color::Red(), registry.Bind(ui, "BtnLImiteDeBolas"));
    eng::Text& texLimite = Leyenda(s, btnLimite, "OFF", 58);
    eng::Object& dece = Boton(s, "btnLimiteDece", ajustes, kCentro, celda(1, 2), kBotonAjuste, "plus",
                              Color::White(), registry.Bind(ui, "BtnLimiteDece", {reg::Value{1}}));
    Pie(s, dece, "10");
    eng::Object& uni = Boton(s, "btnLimiteUni", ajustes, kCentro, celda(2, 2), kBotonAjuste, "plus",
                             Color::White(), registry.Bind(ui, "BtnLimiteUni", {reg::Value{1}}));
    Pie(s, uni, "1");

    // The restart panel, on top of everything else of the HUD, left of where the settings open.
    eng::Object& repetir = s.Create("panelrepetir", &hud);
    Rect(repetir, kCentro, {-420, 60}, {860, 400});
    Picture(repetir, kPanel, nullptr);
    Boton(s, "btnNuevaPartida", repetir, kCentro, {-260, 0}, 200, "restart", Color::White(),
          registry.Bind(ui, "ReinicioJuego1"));
    l.btnRepetirPartida =
        &Boton(s, "btnRepetirPartida", repetir, kCentro, {0, 0}, 200, "repeat", Color::White(), {});
    Boton(s, "btnCerrar", repetir, kCentro, {260, 0}, 200, "close", Color::White(),
          registry.Bind(ui, "CerrarReinicioJuego"));
    repetir.SetActive(false);
    l.panelrepetir = &repetir;

    // The ball count, turning in the scene.
    eng::Object& cuenta = s.Create("texBolas3d");
    cuenta.transform().SetLocalPosition(l.cuentaPosicion);
    eng::Object& texBolasObj = s.Create("texBolas", &cuenta);
    auto& texBolas = texBolasObj.Add<eng::Text3D>();
    texBolas.text = "0";
    texBolas.fontSize = 72;
    texBolas.characterSize = 0.008f;
    texBolas.color = kCuenta;

    // The light ring over the slot of the last drawn ball, a little in front of the board.
    eng::Object& luz = s.Create("luzUltima", l.tablero);
    auto& aniLuz = luz.Add<eng::Animator>();
    {
        eng::Pose grande;
        grande.localScale = Vec3{1.12f, 1.12f, 1.12f};
        grande.duration = 0.5f;
        eng::Pose normal;
        normal.localScale = Vec3::One();
        normal.duration = 0.5f;
        aniLuz.SetEntry({grande, normal}, true);
    }
    eng::Object& anillo = s.Create("aro", &luz);
    anillo.transform().SetLocalPosition({0, 0, l.tablero ? -2.0f : -0.01f});
    auto& lienzo = anillo.Add<eng::Canvas>();
    lienzo.mode = eng::Canvas::Mode::World;
    lienzo.worldSize = {l.slotSize * 1.15f, l.slotSize * 1.15f};
    eng::Image& imgAnillo = Picture(Fill(s, "img", anillo), kAro, "lightRing");
    imgAnillo.raycastTarget = false;

    // References.
    ui.scrCamaraMove = l.camara;
    ui.scrPanelBolas = l.panelBolas;
    ui.scrBombo = l.bombo;
    ui.scrCuenco = l.cuenco;
    ui.btnGoo = &btnGoo;
    ui.btnAuto = &btnAuto;
    ui.btnAuto1 = &btnAuto1;
    ui.texFinJuego = &fin;
    ui.canvaUI = l.canvaUI;
    ui.canvaUIbola = l.canvaUIbola;
    ui.scrCuentaVueltas = l.cuentaVueltas;
    ui.texBolas = &texBolas;
    ui.texBolasNombre = l.texBolasNombre;
    ui.texBolas3d = &cuenta;
    ui.BtnReset = &aniReinicio;
    ui.luzUltima = &aniLuz;
    ui.cantaNume = l.cantaNume;
    ui.panelAjuste = &aniAjustes;
    ui.btnRecupera = l.btnRecupera;
    ui.btnRepetir = l.btnRepetir;
    ui.texNuLimite = &texLimite;
    ui.texNuLimiteSalir = &texLimiteSalir;
    ui.panelrepetir = &repetir;
    ui.imgBtnLimite = btnLimite.Get<eng::Image>();
    ui.imgBtnLimiteSalir = limiteSalir.Get<eng::Image>();

    speed.imgAro = &imgAro;
    speed.aguja = &aguja.transform();
    speed.scrCuenco = l.cuenco;
    if (l.camara) l.camara->scrSpeed = &speed;

    tipoBombo.imgBtnNormal = IconArt::Get("drumGlass");
    tipoBombo.imgBtnReja = IconArt::Get("drumGrille");
    tipoBombo.imgBtnBrasil = IconArt::Get("drumCrank");
    tipoBombo.btnImg = &imgBombo;
    tipoBombo.texColorNuBolas = &texColorNuBolas;
    if (const DrumParts* d = l.drum) {
        tipoBombo.reja = d->reja;
        tipoBombo.cristal = d->cristal;
        tipoBombo.brasil = d->brasil;
        tipoBombo.toberaMadera = d->toberaMadera;
        tipoBombo.bordeMadera = d->bordeMadera;
        tipoBombo.adornoMaderaTras = d->adornoMaderaTras;
        tipoBombo.adorMadeCuenUp = d->adorMadeCuenUp;
        tipoBombo.adorMadeCuen = d->adorMadeCuen;
        tipoBombo.cristalTras = d->cristalTras;
        tipoBombo.toberaTapa = d->toberaTapa;
        tipoBombo.cristalTapaTras = d->cristalTapaTras;
    }

    if (l.cuentaVueltas) {
        l.cuentaVueltas->texNvueltas = texVueltas;
        l.cuentaVueltas->imgNvueltas = imgVueltas;
    }
    if (l.bombo && btnInfinito) l.bombo->btnInfinito = btnInfinito->Get<eng::Image>();
}

}  // namespace scenes
