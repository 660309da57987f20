#include "scenes/Juego.h"
#include "scenes/Building.h"

#include <functional>
#include <memory>
#include <string>

#include "art/BallArt.h"
#include "art/CardArt.h"
#include "art/IconArt.h"
#include "ballset/BotonesEdit.h"
#include "ballset/DestruirBolas.h"
#include "ballset/PanelBolas.h"
#include "ballset/TodosBtnPanelLetras.h"
#include "caller/Audio.h"
#include "caller/AudioBolas.h"
#include "caller/CantaNumeros.h"
#include "control/CanvasUI.h"
#include "control/Tablero.h"
#include "control/UltimasDiezBolas.h"
#include "draw/Bombo.h"
#include "draw/CamaraMove.h"
#include "draw/Cuenco.h"
#include "draw/CuentaVueltas.h"
#include "draw/RecuperaBola.h"
#include "draw/SacaBola.h"
#include "draw/TapasTubos.h"
#include "draw/ToberaBola.h"
#include "extras/Ayuda.h"
#include "extras/ControlAnuncios.h"
#include "extras/PublicidadOn.h"
#include "extras/UrlPelmar.h"
#include "looks/CambioCartas.h"
#include "looks/ColorCuston.h"
#include "looks/TextoCartas.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "scenes/BallSets.h"
#include "scenes/Board.h"
#include "scenes/Drum.h"
#include "scenes/DrumLayout.h"
#include "scenes/Hud.h"
#include "scenes/Scenes.h"
#include "state/Registry.h"

namespace scenes {

namespace {

using namespace building;

using eng::Color;
using eng::Vec2;
using eng::Vec3;
using pictures::BallArt;
using pictures::BallSet;
using pictures::CardArt;
using pictures::Look;

// The ball on show is a little larger than life: Cuenco gives it a local scale of 802.962 under
// the stand, so the stand's own scale sets its size.
constexpr float kShowDiameter = 0.42f;
constexpr float kStandScale = kShowDiameter / (Cuenco::kEscalaBola * 2 * drum::kBallRadius);

constexpr Vec3 kWaypoint{0.3f, -2.6f, -1.15f};
constexpr Vec3 kStand{0.85f, -2.35f, -1.55f};
// The ball count turns above the board, in the default view.
constexpr Vec3 kCuenta{2.25f, -0.6f, -1.6f};

eng::Object& Place(eng::Scene& s, const std::string& name, Vec3 pos, eng::Object* parent = nullptr) {
    eng::Object& o = s.Create(name, parent);
    o.transform().SetLocalPosition(pos);
    return o;
}

eng::Text& Label(eng::Scene& s, eng::Object& parent, const std::string& name, Vec2 anchor, Vec2 pos,
                 Vec2 size, const std::string& text, int fontSize) {
    eng::Object& o = s.Create(name, &parent);
    Rect(o, anchor, pos, size);
    auto& t = o.Add<eng::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.bold = true;
    return t;
}

// A round button with an icon, and its caption under it.
eng::Object& IconButton(eng::Scene& s, const std::string& name, eng::Object& parent, Vec2 anchor, Vec2 pos,
                        const char* icon, std::function<void()> action) {
    eng::Object& o = s.Create(name, &parent);
    Rect(o, anchor, pos, {150, 150});
    Picture(o, Color::White(), icon);
    Press(o, std::move(action));
    return o;
}

// The ball-set panel of the menu view, in two canvases: the set itself (its count, the presets and
// the start button) and what goes with it (the looks, the recover and repeat buttons, the keypad).
struct Menu {
    eng::Object* canvasBolas = nullptr;
    eng::Object* canvasBolasUI = nullptr;
    eng::Text* texTotalBolas = nullptr;
    eng::Text* texBtn[3] = {};  // 75, 90, 100
    eng::Object* panIzqNumBolas = nullptr;
    eng::Object* presets[3] = {};
    eng::Object* btnComenZar = nullptr;
    eng::Object* btnRepiteUp = nullptr;
    eng::Object* btnRepiteArriba = nullptr;
    eng::Object* teclado = nullptr;
    eng::Object* btnRecupera = nullptr;
    eng::Text* texRecupera = nullptr;
    eng::Text* texRepetir = nullptr;
    eng::Object* looks[5] = {};
    eng::Image* imgBtnCuston = nullptr;
};

constexpr const char* kLookButtons[5][3] = {{"btnBolasColores", "lookColor", "BolasColores"},
                                            {"btnBolasABC", "lookLetters", "BolasABC"},
                                            {"btnBolasCartas", "cards", "BolasCartas"},
                                            {"btnBolasMadera", "lookWood", "BolasMadera"},
                                            {"btnBolasCuston", "lookCustom", "BolasCuston"}};
constexpr const char* kPresets[3][3] = {
    {"btn75", "75", "Bolas75"}, {"btn90", "90", "Bolas90"}, {"btn100", "100", "Todas"}};

Menu BuildMenu(eng::Scene& s) {
    Menu m;
    m.canvasBolas = &ScreenCanvas(s, "canvasBolas", 20);
    eng::Object& set = *m.canvasBolas;
    // Down the right edge: the count, the presets under it and the start button.
    m.texTotalBolas = &Label(s, set, "texTotalBolas", {1, 0.5f}, {-270, 360}, {420, 140}, "", 120);
    m.texTotalBolas->color = {1, 0.85f, 0.2f, 1};
    // The number presets, which a lettered set hides.
    m.panIzqNumBolas = &s.Create("panIzqNumBolas", &set);
    Rect(*m.panIzqNumBolas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    for (int i = 0; i < 3; ++i) {
        eng::Object& b = s.Create(kPresets[i][0], m.panIzqNumBolas);
        Rect(b, {1, 0.5f}, {-430.0f + 160 * i, 180}, {140, 110});
        Picture(b, {0.12f, 0.16f, 0.3f, 0.92f}, "button", false);
        m.texBtn[i] = &Label(s, b, "texto", {0.5f, 0.5f}, {0, 0}, {140, 110}, kPresets[i][1], 60);
        m.presets[i] = &b;
    }
    m.btnComenZar = &s.Create("btnComenZar", &set);
    Rect(*m.btnComenZar, {1, 0.5f}, {-270, -40}, {230, 230});
    Picture(*m.btnComenZar, {1, 0, 0, 1}, "play");

    m.canvasBolasUI = &ScreenCanvas(s, "canvasBolasUI", 21);
    eng::Object& panel = *m.canvasBolasUI;
    // The looks, down the left edge.
    for (int i = 0; i < 5; ++i)
        m.looks[i] = &IconButton(s, kLookButtons[i][0], panel, {0, 0.5f}, {110, 360 - 180.0f * i},
                                 kLookButtons[i][1], {});
    m.imgBtnCuston = m.looks[4]->Get<eng::Image>();

    m.btnRecupera = &IconButton(s, "btnRecupera", panel, {1, 0}, {-420, 150}, "recover", {});
    m.texRecupera = &Label(s, *m.btnRecupera, "texRecupera", {0.5f, 0}, {0, -30}, {260, 50}, "Recuperar", 36);
    m.btnRepiteUp = &IconButton(s, "btnRepiteUp", panel, {1, 0}, {-180, 150}, "repeat", {});
    m.texRepetir = &Label(s, *m.btnRepiteUp, "texRepetir", {0.5f, 0}, {0, -30}, {260, 50}, "Repetir", 36);
    m.btnRepiteArriba = &s.Create("btnRepiteArriba", &panel);
    Rect(*m.btnRepiteArriba, {1, 1}, {-200, -150}, {240, 120});
    Picture(*m.btnRepiteArriba, Color::Clear());
    m.teclado = &s.Create("teclado", &panel);
    Rect(*m.teclado, {0.5f, 0}, {0, -400}, {800, 700});
    Picture(*m.teclado, {0.1f, 0.1f, 0.1f, 0.9f});  // below the screen until called
    return m;
}

// The board's pictures, templates, materials and textures.
void DressBoard(Tablero& t, const BallSets& b, const BoardParts& board) {
    const BallArt& numbers = BallArt::Get(BallSet::Numbers);
    const BallArt& letters = BallArt::Get(BallSet::Letters);
    t.imgCartas = CardArt::Get(false).Pictures();
    t.imgCartasOro = CardArt::Get(true).Pictures();
    t.imgBolasColor = numbers.Pictures(Look::Color);
    t.imgBolasMadera = numbers.Pictures(Look::Wood);
    t.imgCuston = numbers.Pictures(Look::Custom);
    t.imgBolasColorABC = letters.Pictures(Look::Color);
    t.imgBolasMaderaABC = letters.Pictures(Look::Wood);
    t.imgCustonABC = letters.Pictures(Look::Custom);
    t.tableroABC = board.tableroABC;
    // A recovery lays out the same sets as a new game.
    t.instBolaColor = t.instBolaColorR = b.instBolaColor;
    t.instBolaABC = t.instBolaABCR = b.instBolaABC;
    t.instBolaCarta = t.instBolaCartaR = b.instBolaCarta;
    t.instBolaCus = t.instBolaCusR = b.instBolaCus;
    t.instBolaABCcus = b.instBolaABCcus;
    t.matBolasColor = b.matBolasColor;
    t.matBolasColorEmi = b.matBolasColorEmi;
    t.matBolasABC = b.matBolasABC;
    t.matBolasABCemi = b.matBolasABCemi;
    t.textuColor = b.textuColor;
    t.textuColorMadera = b.textuColorMadera;
    t.textuColorCus = b.textuColorCus;
    t.textuColorABC = b.textuColorABC;
    t.textuMaderaABC = b.textuMaderaABC;
    t.textuCusABC = b.textuCusABC;
}

}  // namespace

void BuildJuego(eng::Scene& scene) {
    RegisterComponents();
    reg::Registry& registry = reg::Registry::Instance();
    scene.System<eng::PhysicsWorld>().SetSubsteps(drum::kSubsteps);

    DrumParts d = BuildDrum(scene);
    TubeParts tubos = BuildTubes(scene);
    BallSets sets = BuildBallSets(scene);
    BoardParts board = BuildBoard(scene);
    Menu menu = BuildMenu(scene);

    // Shown while the camera travels.
    eng::Object& banner = ScreenCanvas(scene, "canvasBanner", 5);
    {
        eng::Object& bar = scene.Create("banner", &banner);
        auto& r = bar.Add<eng::RectTransform>();
        r.anchorMin = {0, 0};
        r.anchorMax = {1, 0};
        r.anchoredPosition = {0, 60};
        r.sizeDelta = {0, 120};
        Picture(bar, {0, 0, 0, 0.6f});
    }

    // Viewpoints; the menu's and the tubes' face straight ahead (+z), as the camera's moves
    // leave it there.
    eng::Object& targetMenu = Place(scene, "targetMenu", {0.6f, 1.3f, -11.8f});
    eng::Object& targetBolaCae = Place(scene, "targetBolaCae", {0, 3.4f, -6.5f});
    eng::Object& targetDefault = Place(scene, "targetDefault", {1.1f, -0.95f, -7.0f});
    eng::Object& targetDefaultRotar = Place(scene, "targetDefaultRotar", {1.1f, -1.0f, 0});
    eng::Object& targetBolaCuenco = Place(scene, "targetBolaCuenco", {0.1f, -2.8f, -2.6f});

    eng::Object& targetBola1 = Place(scene, "targetBola1", kWaypoint);
    eng::Object& targetBola2 = Place(scene, "targetBola2", kStand);
    targetBola2.transform().SetLocalScale(kStandScale);
    eng::Object& soporte = Place(scene, "soporte", kStand - Vec3{0, kShowDiameter * 0.5f + 0.06f, 0});
    {
        auto& r = soporte.Add<eng::MeshRenderer>();
        r.mesh = eng::meshes::Cylinder(0.14f, 0.08f);
        r.material = std::make_shared<eng::Material>();
        r.material->name = "soporte";
        r.material->color = {0.55f, 0.34f, 0.17f, 1};
        r.material->glossiness = 0.25f;
    }

    // Components of the draw.
    auto& bombo = d.bombo->Add<Bombo>();
    d.bombo->Add<eng::AudioSource>(Clip(scene, "fx/bombo"));
    auto& cuentaVueltas = d.cuentaVueltas->Add<CuentaVueltas>();
    d.sacaBola->Add<SacaBola>();
    auto& tobera = d.toberaBola->Add<ToberaBola>();
    auto& toberaAudio = d.toberaBola->Add<eng::AudioSource>(Clip(scene, "fx/tobera"));
    auto& cuenco = d.cuenco->Add<Cuenco>();
    auto& cuencoAudio = d.cuenco->Add<eng::AudioSource>();

    eng::Object& camObject = Place(scene, "camara", targetMenu.transform().localPosition());
    camObject.Add<eng::Camera>();
    auto& camara = camObject.Add<CamaraMove>();

    auto& tapasTubos = tubos.tapasTubos->Add<TapasTubos>();
    eng::Object& targetRecupera = Place(scene, "targetRecupera", {0, 0.8f, 0});
    eng::Object& recupera = Place(scene, "recuperaBola", {0, -8, 0});
    {
        auto& t = recupera.Add<eng::BoxCollider>();
        t.SetSize({60, 2, 60});
        t.SetTrigger(true);
    }
    auto& recuperaBola = recupera.Add<RecuperaBola>();

    // The board and the ball-set panel with its keypad, editor and letters.
    auto& tablero = board.tablero->Add<Tablero>();
    auto& panelBolas = tubos.panel->Add<PanelBolas>();
    tubos.panel->Add<eng::AudioSource>(Clip(scene, "fx/error"));
    auto& destruir = menu.teclado->Add<DestruirBolas>();
    auto& teclado = menu.teclado->Add<eng::Animator>();
    auto& botonesEdit = tubos.panel->Add<BotonesEdit>();
    auto& letras = scene.Create("panelLetras", menu.canvasBolasUI).Add<TodosBtnPanelLetras>();
    auto& audioBolas = scene.Create("audioBolas").Add<AudioBolas>();
    scene.Create("publicidadOn").Add<PublicidadOn>();
    scene.Create("controlAnuncios").Add<ControlAnuncios>();

    // The HUD, once everything it points at exists.
    HudLinks links;
    links.bombo = &bombo;
    links.cuenco = &cuenco;
    links.cuentaVueltas = &cuentaVueltas;
    links.camara = &camara;
    links.panelBolas = &panelBolas;
    links.drum = &d;
    links.tablero = board.tablero;
    links.slotSize = board::kSlot;
    links.cuentaPosicion = kCuenta;
    links.btnRecupera = menu.texRecupera;
    links.btnRepetir = menu.texRepetir;
    eng::Object& cantaObject = scene.Create("cantaNumeros");
    links.cantaNume = &cantaObject.Add<eng::Animator>();
    BuildHud(scene, links);
    cantaObject.SetParent(links.hud, false);

    // What hangs on the HUD and on the settings panel (always shown, so these start).
    auto& cantaNumeros = cantaObject.Add<CantaNumeros>();
    auto& ultimas = scene.Create("ultimasDiezBolas", links.hud).Add<UltimasDiezBolas>();
    auto& textoCartas = scene.Create("textoCartas", links.hud).Add<TextoCartas>();
    eng::Text& texCartas = Label(scene, *links.hud, "texCartas", {0.5f, 0}, {0, 330}, {1400, 140}, "", 56);
    scene.Create("audio", links.ajustes).Add<Audio>();
    auto& colorCuston = scene.Create("colorCuston", links.ajustes).Add<ColorCuston>();
    auto& cambioCartas = scene.Create("cambioCartas", links.ajustes).Add<CambioCartas>();
    scene.Create("urlPelmar", links.ajustes).Add<UrlPelmar>();
    scene.Create("ayuda", links.ajustes).Add<Ayuda>();

    // References.
    bombo.palas = &d.palas->transform();
    bombo.palasInte = &d.palasInte->transform();
    bombo.sacaBolas = d.sacaBola->Get<eng::BoxCollider>();

    cuentaVueltas.scrBombo = &bombo;
    cuentaVueltas.tobera = d.toberaBola->Get<eng::BoxCollider>();
    cuentaVueltas.cuenco = d.cuenco->Get<eng::MeshCollider>();
    cuentaVueltas.scrCamaraMove = &camara;

    tobera.scrBombo = &bombo;
    tobera.scrCuenco = &cuenco;
    tobera.cuenco = d.cuenco->Get<eng::MeshCollider>();
    tobera.audMi = &toberaAudio;
    tobera.scrCamaraMove = &camara;

    cuenco.scrCantaNumeros = &cantaNumeros;
    cuenco.audLanzar = Clip(scene, "fx/lanzar");
    cuenco.audBola = Clip(scene, "fx/cuenco");
    cuenco.audTablero = Clip(scene, "fx/tablero");
    cuenco.audMi = &cuencoAudio;
    cuenco.bolaCuenco = std::make_shared<eng::PhysicMaterial>();
    cuenco.bolaCuenco->friction = 0.8f;
    cuenco.bolaCuenco->bounciness = 0.05f;
    cuenco.scrCamaraMove = &camara;
    cuenco.targetBola1 = &targetBola1.transform();
    cuenco.targetBola2 = &targetBola2.transform();

    camara.scrBombo = &bombo;
    camara.scrCuenco = &cuenco;
    camara.scrPanelBolas = &panelBolas;
    camara.canvasBanner = banner.Get<eng::Canvas>();
    camara.targetDefault = &targetDefault.transform();
    camara.targetDefaultRotar = &targetDefaultRotar.transform();
    camara.targetMenu = &targetMenu.transform();
    camara.targetBolaCae = &targetBolaCae.transform();
    camara.targetBolaCuenco = &targetBolaCuenco.transform();

    tapasTubos.scrPanelBolas = &panelBolas;
    recuperaBola.scrPanelBolas = &panelBolas;
    recuperaBola.target = &targetRecupera.transform();

    tablero.scrCantaNumeros = &cantaNumeros;
    tablero.scrPanelBolas = &panelBolas;
    DressBoard(tablero, sets, board);
    tablero.panIzqNumBolas = menu.panIzqNumBolas;
    ultimas.scrTextoCartas = &textoCartas;
    ultimas.scrCantaNumeros = &cantaNumeros;
    panelBolas.scrBombo = &bombo;
    panelBolas.scrCamaraMove = &camara;
    panelBolas.scrBtnPaLe = &letras;
    panelBolas.scrCantaNumeros = &cantaNumeros;
    panelBolas.tubos = tubos.tubos;
    for (int p = 0; p < tubes::kTubes; ++p) {
        panelBolas.tapaTubo[p] = tubos.tapaTubo[p];
        panelBolas.tapaTuboSelec[p] = tubos.tapaTuboSelec[p];
    }
    panelBolas.cuentaVueltas = d.cuentaVueltas->Get<eng::BoxCollider>();
    panelBolas.tapaBombo = &d.tapaBombo->transform();
    panelBolas.canvasBolas = menu.canvasBolas;
    panelBolas.canvasBolasUI = menu.canvasBolasUI;
    panelBolas.canvasUI = links.canvaUI;
    panelBolas.texBtn75 = menu.texBtn[0];
    panelBolas.texBtn90 = menu.texBtn[1];
    panelBolas.texBtn100 = menu.texBtn[2];
    panelBolas.texTotalBolas = menu.texTotalBolas;
    panelBolas.btnComenZar = menu.btnComenZar->Get<eng::Image>();
    panelBolas.btnRepiteUp = menu.btnRepiteUp->Get<eng::Button>();
    destruir.scrPanelBolas = &panelBolas;
    destruir.aniTeclado = &teclado;
    botonesEdit.scrPanelBolas = &panelBolas;
    botonesEdit.btnRepiteArriba = &Press(*menu.btnRepiteArriba, {});
    letras.scrPanelBolas = &panelBolas;
    audioBolas.scrPanelBolas = &panelBolas;
    audioBolas.scrTextoCartas = &textoCartas;
    cantaNumeros.scrTextoCartas = &textoCartas;
    colorCuston.imgBtnCuston = menu.imgBtnCuston;
    textoCartas.texCartas = &texCartas;
    cambioCartas.scrPanelBolas = &panelBolas;
    cambioCartas.scrTexCartas = &textoCartas;

    // Controls.
    for (int i = 0; i < 5; ++i)
        menu.looks[i]->Get<eng::Button>()->onClick = registry.Bind(tablero, kLookButtons[i][2]);
    menu.btnRecupera->Get<eng::Button>()->onClick = registry.Bind(tablero, "BtnRecuperarPartida");
    for (int i = 0; i < 3; ++i) Press(*menu.presets[i], registry.Bind(panelBolas, kPresets[i][2]));
    Press(*menu.btnComenZar, registry.Bind(panelBolas, "Comenzar"));
    // A tap on a tube switches it.
    for (int p = 0; p < tubes::kTubes; ++p)
        tubos.frente[p]->Add<eng::Tappable>().onTap = registry.Bind(panelBolas, "BtnSelecTubo", {p});
    // A tap on the ball on show: the ball itself has no collider then, so the stand takes it.
    eng::Object& toque = Place(scene, "toqueBola", kStand);
    toque.Add<eng::SphereCollider>().SetRadius(kShowDiameter * 0.6f);
    toque.Add<eng::Tappable>().onTap = registry.Bind(cuenco, "btnToqueBola");
}

}  // namespace scenes
