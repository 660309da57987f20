#include "scenes/Juego.h"

#include <functional>
#include <memory>
#include <string>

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
#include "draw/Speed.h"
#include "draw/TapasTubos.h"
#include "draw/TipoBombo.h"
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
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Random.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Drum.h"
#include "scenes/DrumLayout.h"
#include "scenes/Scenes.h"
#include "state/Registry.h"

namespace scenes {

namespace {

using eng::Vec2;
using eng::Vec3;

// The ball on show is a little larger than life: Cuenco gives it a local scale of 802.962 under
// the stand, so the stand's own scale sets its size.
constexpr float kShowDiameter = 0.42f;
constexpr float kStandScale = kShowDiameter / (Cuenco::kEscalaBola * 2 * drum::kBallRadius);

// Beside the drum, low and close to the stand, so a ball's shrinking flight ends in its slot.
constexpr Vec3 kBoardCentre{2.5f, -1.7f, -1.0f};
constexpr float kBoardSize = 1.6f;  // world units across
constexpr float kBoardCanvas = 1000;
constexpr float kSlotPitch = kBoardCanvas / 10;

constexpr Vec3 kWaypoint{0.3f, -2.6f, -1.15f};
constexpr Vec3 kStand{0.85f, -2.35f, -1.55f};

std::shared_ptr<eng::AudioClip> Clip(eng::Scene& s, const char* path) {
    eng::Audio* audio = s.engine().Service<eng::Audio>();
    return audio ? audio->Load(path) : nullptr;
}

eng::Object& Place(eng::Scene& s, const std::string& name, Vec3 pos, eng::Object* parent = nullptr) {
    eng::Object& o = s.Create(name, parent);
    o.transform().SetLocalPosition(pos);
    return o;
}

eng::RectTransform& Rect(eng::Object& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 pos, Vec2 size) {
    auto& r = o.Add<eng::RectTransform>();
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.anchoredPosition = pos;
    r.sizeDelta = size;
    return r;
}

// An element filling its parent.
eng::Object& Fill(eng::Scene& s, const std::string& name, eng::Object& parent) {
    eng::Object& o = s.Create(name, &parent);
    Rect(o, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    return o;
}

eng::Image& Picture(eng::Object& o, eng::Color c) {
    auto& img = o.Add<eng::Image>();
    img.color = c;
    return img;
}

eng::Text& Label(eng::Object& o, const std::string& text, int size) {
    auto& t = o.Add<eng::Text>();
    t.text = text;
    t.fontSize = size;
    return t;
}

eng::Object& ScreenCanvas(eng::Scene& s, const std::string& name, int sortOrder) {
    eng::Object& o = s.Create(name);
    auto& c = o.Add<eng::Canvas>();
    c.sortOrder = sortOrder;
    return o;
}

eng::Button& Press(eng::Object& o, std::function<void()> action) {
    auto& b = o.Add<eng::Button>();
    b.onClick = std::move(action);
    return b;
}

std::shared_ptr<eng::Material> BallLook(int decade) {
    static const eng::Color kColours[10] = {
        {0.9f, 0.15f, 0.15f, 1}, {0.95f, 0.55f, 0.1f, 1}, {0.95f, 0.85f, 0.15f, 1}, {0.35f, 0.75f, 0.2f, 1},
        {0.15f, 0.65f, 0.6f, 1}, {0.2f, 0.45f, 0.9f, 1},  {0.45f, 0.25f, 0.8f, 1},  {0.85f, 0.3f, 0.65f, 1},
        {0.6f, 0.4f, 0.25f, 1},  {0.9f, 0.9f, 0.9f, 1}};
    auto m = std::make_shared<eng::Material>();
    m->name = "bola" + std::to_string(decade);
    m->color = kColours[decade % 10];
    m->glossiness = 0.85f;
    return m;
}

// The numbered set: balls "1" to "100" standing in their tubes above the drum (tube p holds
// 10p + 1 to 10p + 10), each with a random mass, its click source and the "Hijo" mark.
void BuildBallSet(eng::Scene& s) {
    eng::Object& set = s.CreateTemplate(kNumberedSet);
    set.SetTag("bolaPadre");
    auto mesh = eng::meshes::Sphere(drum::kBallRadius, 24);
    auto surface = std::make_shared<eng::PhysicMaterial>();
    surface->friction = 0.2f;
    surface->bounciness = 0.4f;
    auto click = Clip(s, "fx/golpe");
    for (int p = 0; p < 10; ++p) {
        auto look = BallLook(p);
        for (int k = 0; k < 10; ++k) {
            const int n = 10 * p + k + 1;
            eng::Object& ball =
                Place(s, std::to_string(n), {-1.35f + 0.3f * p, 2.6f + 0.31f * (9 - k), 0}, &set);
            ball.SetTag("bola");
            auto& body = ball.Add<eng::Rigidbody>();
            body.SetMass(s.engine().random().Range(1.0f, 3.0f));
            auto& sphere = ball.Add<eng::SphereCollider>();
            sphere.SetRadius(drum::kBallRadius);
            sphere.SetMaterial(surface);
            ball.Add<eng::AudioSource>(click);
            auto& r = ball.Add<eng::MeshRenderer>();
            r.mesh = mesh;
            r.material = look;
            s.Create("Hijo", &ball);
        }
    }
}

// The board of drawn balls: a world panel with the slots "T1" to "T100", ten to a row.
eng::Object& BuildBoard(eng::Scene& s) {
    eng::Object& board = s.Create("tablero");
    board.transform().SetLocalPosition(kBoardCentre);
    board.transform().SetLocalScale(kBoardSize / kBoardCanvas);
    auto& canvas = board.Add<eng::Canvas>();
    canvas.mode = eng::Canvas::Mode::World;
    canvas.worldSize = {kBoardCanvas, kBoardCanvas};
    Picture(board, {0.08f, 0.12f, 0.3f, 1});
    for (int n = 1; n <= 100; ++n) {
        const int row = (n - 1) / 10, col = (n - 1) % 10;
        const Vec2 centre{kSlotPitch * (col + 0.5f), kBoardCanvas - kSlotPitch * (row + 0.5f)};
        eng::Object& slot = s.Create("T" + std::to_string(n), &board);
        Rect(slot, {0, 0}, {0, 0}, centre, {kSlotPitch * 0.9f, kSlotPitch * 0.9f});
        // The slot's transform stands where it is drawn, for the ball flying into it.
        slot.transform().SetLocalPosition(
            {centre.x - kBoardCanvas * 0.5f, centre.y - kBoardCanvas * 0.5f, 0});
        Picture(Fill(s, "luces", slot), {1, 0.85f, 0.3f, 0.9f});
        eng::Object& frame = Fill(s, "imgF", slot);
        Picture(frame, {1, 1, 1, 0.15f});
        eng::Object& photo = s.Create("foto", &frame);
        Rect(photo, {0, 0}, {1, 1}, {0, 0}, {-8, -8});
        Picture(photo, eng::Color::White()).SetEnabled(false);
    }
    return board;
}

struct Hud {
    eng::Object* canvasUI = nullptr;
    eng::Canvas* banner = nullptr;
    eng::Text* texBolasNombre = nullptr;
    eng::Object* ajustes = nullptr;
    eng::Object* btnVueltas = nullptr;
    eng::Text* texNvueltas = nullptr;
    eng::Image* imgNvueltas = nullptr;
    eng::Object* btnInfinito = nullptr;
    eng::Text* texTotalBolas = nullptr;
    eng::Object* btnRepiteUp = nullptr;
    eng::Object* btnRepiteArriba = nullptr;
    eng::Object* teclado = nullptr;
    eng::Image* imgBtnCuston = nullptr;
    eng::Text* texCartas = nullptr;
};

// The interface the drum's components point at; the panels themselves come with their own
// components.
Hud BuildHud(eng::Scene& s) {
    Hud h;
    h.canvasUI = &ScreenCanvas(s, "canvasUI", 0);
    eng::Object& nombre = s.Create("texBolasNombre", h.canvasUI);
    Rect(nombre, {0.5f, 1}, {0.5f, 1}, {0, -80}, {900, 120});
    h.texBolasNombre = &Label(nombre, "", 64);
    eng::Object& total = s.Create("texTotalBolas", h.canvasUI);
    Rect(total, {0, 1}, {0, 1}, {160, -60}, {280, 90});
    h.texTotalBolas = &Label(total, "", 48);
    eng::Object& cartas = s.Create("texCartas", h.canvasUI);
    Rect(cartas, {0.5f, 0}, {0.5f, 0}, {0, 120}, {1400, 160});
    h.texCartas = &Label(cartas, "", 44);

    eng::Object& banner = ScreenCanvas(s, "canvasBanner", 5);
    h.banner = banner.Get<eng::Canvas>();
    eng::Object& bar = s.Create("banner", &banner);
    Rect(bar, {0, 0}, {1, 0}, {0, 60}, {0, 120});
    Picture(bar, {0, 0, 0, 0.6f});

    h.ajustes = &ScreenCanvas(s, "ajustes", 10);
    h.btnVueltas = &s.Create("btnNumeroVueltas", h.ajustes);
    Rect(*h.btnVueltas, {0.5f, 0.5f}, {0.5f, 0.5f}, {-300, 0}, {180, 180});
    h.imgNvueltas = &Picture(*h.btnVueltas, {1, 0, 1, 0.9f});
    eng::Object& tex = Fill(s, "texNvueltas", *h.btnVueltas);
    h.texNvueltas = &Label(tex, "1", 80);
    h.btnInfinito = &s.Create("btnInfinito", h.ajustes);
    Rect(*h.btnInfinito, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {180, 180});
    Picture(*h.btnInfinito, eng::Color::Red());
    eng::Object& custon = s.Create("btnCuston", h.ajustes);
    Rect(custon, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 0}, {180, 180});
    h.imgBtnCuston = &Picture(custon, eng::Color::White());
    // Closed, but its object stays shown: the setting components on it must start.
    h.ajustes->Get<eng::Canvas>()->SetEnabled(false);

    // The ball-set panel's buttons and keypad: places only, until the panel is drawn.
    eng::Object& panel = ScreenCanvas(s, "panelBolas", 20);
    h.btnRepiteUp = &s.Create("btnRepiteUp", &panel);
    Rect(*h.btnRepiteUp, {1, 0}, {1, 0}, {-200, 150}, {240, 120});
    Picture(*h.btnRepiteUp, eng::Color::Clear());
    h.btnRepiteArriba = &s.Create("btnRepiteArriba", &panel);
    Rect(*h.btnRepiteArriba, {1, 1}, {1, 1}, {-200, -150}, {240, 120});
    Picture(*h.btnRepiteArriba, eng::Color::Clear());
    h.teclado = &s.Create("teclado", &panel);
    Rect(*h.teclado, {0.5f, 0}, {0.5f, 0}, {0, -400}, {800, 700});
    Picture(*h.teclado, {0.1f, 0.1f, 0.1f, 0.9f});  // below the screen until called
    return h;
}

}  // namespace

void BuildJuego(eng::Scene& scene) {
    RegisterComponents();
    reg::Registry& registry = reg::Registry::Instance();
    scene.System<eng::PhysicsWorld>().SetSubsteps(drum::kSubsteps);

    DrumParts d = BuildDrum(scene);
    BuildBallSet(scene);
    eng::Object& board = BuildBoard(scene);
    Hud hud = BuildHud(scene);

    // Viewpoints; the menu's and the tubes' face straight ahead (+z), as the camera's moves
    // leave it there.
    eng::Object& targetMenu = Place(scene, "targetMenu", {0.6f, -0.3f, -9.5f});
    eng::Object& targetBolaCae = Place(scene, "targetBolaCae", {0, 3.4f, -6.5f});
    eng::Object& targetDefault = Place(scene, "targetDefault", {0.7f, -0.6f, -8.0f});
    eng::Object& targetDefaultRotar = Place(scene, "targetDefaultRotar", {0.7f, -0.7f, 0});
    eng::Object& targetBolaCuenco = Place(scene, "targetBolaCuenco", {0.3f, -2.35f, -2.4f});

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

    eng::Object& tapas = Place(scene, "tapasTubos", {0, 2.2f, 0});
    {
        auto& t = tapas.Add<eng::BoxCollider>();
        t.SetSize({3.2f, 0.12f, 0.8f});
        t.SetTrigger(true);
    }
    auto& tapasTubos = tapas.Add<TapasTubos>();
    Place(scene, "targetRecupera", {0, 0.8f, 0});
    eng::Object& recupera = Place(scene, "recuperaBola", {0, -8, 0});
    {
        auto& t = recupera.Add<eng::BoxCollider>();
        t.SetSize({60, 2, 60});
        t.SetTrigger(true);
    }
    auto& recuperaBola = recupera.Add<RecuperaBola>();

    auto& tipoBombo = hud.ajustes->Add<TipoBombo>();
    (void)tipoBombo;
    auto& speed = scene.Create("speed", hud.ajustes).Add<Speed>();

    // The HUD, the board and the panels (their own parts come with their issues).
    auto& canvasUI = hud.canvasUI->Add<CanvasUI>();
    auto& tablero = board.Add<Tablero>();
    auto& ultimas = scene.Create("ultimasDiezBolas", hud.canvasUI).Add<UltimasDiezBolas>();
    eng::Object& panelObject = *scene.Find("panelBolas");
    auto& panelBolas = panelObject.Add<PanelBolas>();
    auto& destruir = hud.teclado->Add<DestruirBolas>();
    auto& teclado = hud.teclado->Add<eng::Animator>();
    auto& botonesEdit = scene.Create("botonesEdit", &panelObject).Add<BotonesEdit>();
    auto& letras = scene.Create("panelLetras", &panelObject).Add<TodosBtnPanelLetras>();
    auto& audioBolas = scene.Create("audioBolas").Add<AudioBolas>();
    auto& cantaNumeros = scene.Create("cantaNumeros", hud.canvasUI).Add<CantaNumeros>();
    scene.Create("audio", hud.ajustes).Add<Audio>();
    auto& colorCuston = scene.Create("colorCuston", hud.ajustes).Add<ColorCuston>();
    auto& textoCartas = scene.Create("textoCartas", hud.canvasUI).Add<TextoCartas>();
    auto& cambioCartas = scene.Create("cambioCartas", hud.ajustes).Add<CambioCartas>();
    scene.Create("publicidadOn").Add<PublicidadOn>();
    scene.Create("controlAnuncios").Add<ControlAnuncios>();
    scene.Create("urlPelmar", hud.ajustes).Add<UrlPelmar>();
    scene.Create("ayuda", hud.ajustes).Add<Ayuda>();

    // References.
    bombo.palas = &d.palas->transform();
    bombo.palasInte = &d.palasInte->transform();
    bombo.sacaBolas = d.sacaBola->Get<eng::BoxCollider>();
    bombo.btnInfinito = hud.btnInfinito->Get<eng::Image>();

    cuentaVueltas.scrBombo = &bombo;
    cuentaVueltas.tobera = d.toberaBola->Get<eng::BoxCollider>();
    cuentaVueltas.cuenco = d.cuenco->Get<eng::MeshCollider>();
    cuentaVueltas.texNvueltas = hud.texNvueltas;
    cuentaVueltas.imgNvueltas = hud.imgNvueltas;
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
    camara.scrSpeed = &speed;
    camara.canvasBanner = hud.banner;
    camara.targetDefault = &targetDefault.transform();
    camara.targetDefaultRotar = &targetDefaultRotar.transform();
    camara.targetMenu = &targetMenu.transform();
    camara.targetBolaCae = &targetBolaCae.transform();
    camara.targetBolaCuenco = &targetBolaCuenco.transform();

    tapasTubos.scrPanelBolas = &panelBolas;
    recuperaBola.scrPanelBolas = &panelBolas;
    speed.scrCuenco = &cuenco;

    canvasUI.scrCamaraMove = &camara;
    canvasUI.scrPanelBolas = &panelBolas;
    canvasUI.scrBombo = &bombo;
    canvasUI.scrCuenco = &cuenco;
    canvasUI.scrCuentaVueltas = &cuentaVueltas;
    canvasUI.texBolasNombre = hud.texBolasNombre;
    tablero.scrCantaNumeros = &cantaNumeros;
    tablero.scrPanelBolas = &panelBolas;
    ultimas.scrTextoCartas = &textoCartas;
    ultimas.scrCantaNumeros = &cantaNumeros;
    panelBolas.scrBombo = &bombo;
    panelBolas.scrCamaraMove = &camara;
    panelBolas.scrBtnPaLe = &letras;
    panelBolas.texTotalBolas = hud.texTotalBolas;
    panelBolas.btnRepiteUp = &Press(*hud.btnRepiteUp, {});
    destruir.scrPanelBolas = &panelBolas;
    destruir.aniTeclado = &teclado;
    botonesEdit.scrPanelBolas = &panelBolas;
    botonesEdit.btnRepiteArriba = &Press(*hud.btnRepiteArriba, {});
    letras.scrPanelBolas = &panelBolas;
    audioBolas.scrPanelBolas = &panelBolas;
    audioBolas.scrTextoCartas = &textoCartas;
    cantaNumeros.scrTextoCartas = &textoCartas;
    colorCuston.imgBtnCuston = hud.imgBtnCuston;
    textoCartas.texCartas = hud.texCartas;
    cambioCartas.scrPanelBolas = &panelBolas;
    cambioCartas.scrTexCartas = &textoCartas;

    // Controls.
    Press(*hud.btnVueltas, registry.Bind(cuentaVueltas, "BtnNumeroVueltas"));
    Press(*hud.btnInfinito, registry.Bind(bombo, "BomboInfinito"));
    // A tap on the ball on show: the ball itself has no collider then, so the stand takes it.
    eng::Object& toque = Place(scene, "toqueBola", kStand);
    toque.Add<eng::SphereCollider>().SetRadius(kShowDiameter * 0.6f);
    toque.Add<eng::Tappable>().onTap = registry.Bind(cuenco, "btnToqueBola");
}

}  // namespace scenes
