#include "scenes/Juego.h"
#include "scenes/Building.h"

#include <iterator>
#include <memory>
#include <string>
#include <vector>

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
#include "caller/CantoGrande.h"
#include "control/CanvasUI.h"
#include "control/PantallaTablero.h"
#include "control/Tablero.h"
#include "control/UltimasDiezBolas.h"
#include "draw/CamaraMove.h"
#include "draw/Cuenco.h"
#include "draw/RecuperaBola.h"
#include "draw/TapasTubos.h"
#include "game/Partida.h"
#include "looks/CambioCartas.h"
#include "looks/ColorCuston.h"
#include "looks/TextoCartas.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Weak.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "scenes/BallSetPanel.h"
#include "scenes/BallSets.h"
#include "scenes/BigCall.h"
#include "scenes/Board.h"
#include "scenes/BoardWindow.h"
#include "scenes/CallerPanel.h"
#include "scenes/DrawCycle.h"
#include "scenes/Drum.h"
#include "scenes/DrumLayout.h"
#include "scenes/EditorPanels.h"
#include "scenes/HistoryPanel.h"
#include "scenes/Hud.h"
#include "scenes/HudParts.h"
#include "scenes/Keyboard.h"
#include "scenes/KeypadPanel.h"
#include "scenes/LastTenPanel.h"
#include "scenes/LetterPanel.h"
#include "scenes/LooksPanel.h"
#include "scenes/OutsideWorld.h"
#include "scenes/Scenes.h"
#include "scenes/Viewpoints.h"
#include "state/Registry.h"

namespace scenes {

namespace {

using namespace building;

using eng::Vec3;
using pictures::BallArt;
using pictures::BallSet;
using pictures::CardArt;
using pictures::Look;

// The ball count turns above the board, in the default view.
constexpr Vec3 kCuenta{2.25f, -0.6f, -1.6f};

// The board's pictures, templates, materials and textures.
void DressBoard(Tablero& t, const BallSets& b, const BoardParts& board) {
    // Two ball sets times three looks give six picture lists, and the ABC fields take the lettered
    // ones. The calls return the same type whatever the set or look, so the compiler will not
    // notice a swapped pair. The card pictures vary by a flag instead: true fills the Oro list.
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
    // From here on the fields are taken from BallSets as they stand at this moment, so whatever
    // fills that struct has to run before DressBoard.
    t.instBolaColor = b.instBolaColor;
    t.instBolaColorR = b.instBolaColorR;
    t.instBolaABC = b.instBolaABC;
    t.instBolaABCR = b.instBolaABCR;
    t.instBolaCarta = b.instBolaCarta;
    t.instBolaCartaR = b.instBolaCartaR;
    t.instBolaCus = b.instBolaCus;
    t.instBolaCusR = b.instBolaCusR;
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

// What the scene is made of, filled part by part in the order the parts are created.
struct Partes {
    DrumParts d;
    TubeParts tubos;
    BallSets sets;
    BoardParts board;
    BallSetPanel menu;
    DrawCycle draw;
    CamaraMove* camara = nullptr;
    // The catchers under the tubes and below the playfield.
    TapasTubos* tapasTubos = nullptr;
    RecuperaBola* recuperaBola = nullptr;
    eng::Object* targetRecupera = nullptr;
    // The board and the ball-set panel with its keypad, editor and letters; the caller.
    Tablero* tablero = nullptr;
    PanelBolas* panelBolas = nullptr;
    Keypad keypad;
    BotonesEdit* botonesEdit = nullptr;
    AudioBolas* audioBolas = nullptr;
    // The HUD and what hangs on it.
    HudLinks links;
    CantaNumeros* cantaNumeros = nullptr;
    LastTenPanel diez;
    TextoCartas* textoCartas = nullptr;
    eng::Text* texCartas = nullptr;
    // What goes on the settings panel.
    CantoGrande* canto = nullptr;
    Audio* audio = nullptr;
    ColorCuston* colorCuston = nullptr;
    CambioCartas* cambioCartas = nullptr;
};

// The tube lids' trigger, and the catcher below the playfield with where it puts a ball back.
void BuildCatchers(eng::Scene& scene, Partes& p) {
    p.tapasTubos = &p.tubos.tapasTubos->Add<TapasTubos>();
    p.targetRecupera = &Place(scene, "targetRecupera", {0, 0.8f, 0});
    eng::Object& recupera = Place(scene, "recuperaBola", {0, -8, 0});
    auto& t = recupera.Add<eng::BoxCollider>();
    t.SetSize({60, 2, 60});
    t.SetTrigger(true);
    p.recuperaBola = &recupera.Add<RecuperaBola>();
}

// The board, the ball-set panel with its keypad, editor and letters, and the caller.
void BuildMenu(eng::Scene& scene, Partes& p) {
    p.tablero = &p.board.tablero->Add<Tablero>();
    p.panelBolas = &p.tubos.panel->Add<PanelBolas>();
    p.tubos.panel->Add<eng::AudioSource>(Clip(scene, "fx/error"));
    p.keypad = BuildKeypad(scene, {.menu = p.menu.canvasBolasUI, .set = p.menu.canvasBolas});
    WireKeypad(scene, p.keypad);
    p.botonesEdit = &p.tubos.panel->Add<BotonesEdit>();
    BuildLetterPanel(scene, {.menu = p.menu.canvasBolasUI, .set = p.menu.canvasBolas});
    p.audioBolas = &scene.Create("audioBolas").Add<AudioBolas>();
}

// The HUD, once everything it points at exists, with the caller panel on it.
void BuildHudFor(eng::Scene& scene, Partes& p) {
    HudLinks& links = p.links;
    links.bombo = p.draw.bombo;
    links.cuenco = p.draw.cuenco;
    links.cuentaVueltas = p.draw.cuentaVueltas;
    links.camara = p.camara;
    links.panelBolas = p.panelBolas;
    links.drum = &p.d;
    links.tablero = p.board.tablero;
    links.slotSize = board::kSlot;
    links.cuentaPosicion = kCuenta;
    links.btnRecupera = p.menu.texRecupera;
    links.btnRepetir = p.menu.texRepetir;
    eng::Object& cantaObject = scene.Create("cantaNumeros");
    links.cantaNume = &cantaObject.Add<eng::Animator>();
    BuildHud(scene, links);
    cantaObject.SetParent(links.hud, false);
    p.cantaNumeros = &cantaObject.Add<CantaNumeros>();
}

// What hangs on the HUD (always shown, so these start): the last ten and the cards' captions.
void BuildOnHud(eng::Scene& scene, Partes& p) {
    auto& ultimas = scene.Create("ultimasDiezBolas", p.links.hud).Add<UltimasDiezBolas>();
    p.diez = BuildLastTenPanel(scene, {.hud = p.links.hud, .ultimas = &ultimas});
    p.textoCartas = &scene.Create("textoCartas", p.links.hud).Add<TextoCartas>();
    // The game's model, one for the scene, which the registry hands to every component that
    // declares it; a drawn card carries its caption as the screen says it.
    juego::Partida& partida = reg::ModeloDe<juego::Partida>(scene);
    partida.Leyendas([texto = eng::Weak<TextoCartas>(p.textoCartas)](int n) {
        return texto ? texto->TextoDeCarta(n) : std::string();
    });
    // The caller panel puts the caption back at its resting place (-55, 410) after a run; the zone
    // sets that place under the stand and the board, or held upright above the drum.
    eng::Object& zonaCartas = scene.Create("zonaTexCartas", p.links.avisos);
    Rect(zonaCartas, {0, 0}, {1, 1}, {55, -340}, {0, 0}).portrait =
        eng::Placement{{0, 0}, {1, 1}, {0, 0}, {0, 0}};
    p.texCartas = &MakeLabel(scene, {.name = "texCartas",
                                     .parent = &zonaCartas,
                                     .at = {.anchor = kBottom,
                                            .pos = {-55, 410},
                                            .size = {1000, 120},
                                            .upright = Upright{.anchor = kTop, .pos = {0, -470}}},
                                     .fontSize = 56});
}

// The settings panel's screens, sound and looks.
void BuildOnSettings(eng::Scene& scene, Partes& p) {
    PantallaTablero& pantalla = BuildBoardWindow(scene, p.board.tablero, p.textoCartas);
    p.canto = &BuildBigCall(scene);
    hud::BuildSettingsScreens(scene, *p.links.ajustes,
                              {.pantalla = &pantalla, .canto = p.canto, .ocultos = p.links.ocultosAjustes});
    p.audio = &scene.Create("audio", p.links.ajustes).Add<Audio>();
    p.colorCuston = &scene.Create("colorCuston", p.links.ajustes).Add<ColorCuston>();
    p.cambioCartas = &scene.Create("cambioCartas", p.links.ajustes).Add<CambioCartas>();
}

// The references between the parts that the registry does not wire from their declarations.
void WireParts(const Partes& p) {
    Cuenco& cuenco = *p.draw.cuenco;
    cuenco.scrCantaNumeros = p.cantaNumeros;
    // As a drawn ball goes on, the caller says it again, the board shows it, then the HUD follows.
    cuenco.oyentes = {p.audioBolas, p.tablero, p.links.canvasUI};
    p.recuperaBola->target = &p.targetRecupera->transform();

    p.tablero->ranuras = p.board.ranuras;
    for (eng::Object* ranura : p.board.ranuras) p.cantaNumeros->imgFTablero.push_back(ranura->Child("imgF"));
    for (eng::Object* ranura : p.board.ranuras) cuenco.ranuras.push_back(&ranura->transform());
    DressBoard(*p.tablero, p.sets, p.board);
    p.tablero->panIzqNumBolas = p.menu.panIzqNumBolas;
}

// The editor, the looks and the caller's panels on the menu.
void BuildMenuPanels(eng::Scene& scene, const Partes& p) {
    BuildEditorPanels(
        scene, *p.botonesEdit,
        {.menu = p.menu.canvasBolasUI, .hud = p.links.hud, .btnRepiteArriba = p.menu.btnRepiteArriba});
    p.colorCuston->imgBtnCuston = p.menu.imgBtnCuston;
    p.textoCartas->texCartas = p.texCartas;
    BuildLooksPanel(scene, {.menu = p.menu.canvasBolasUI,
                            .sets = &p.sets,
                            .colorCuston = p.colorCuston,
                            .cambioCartas = p.cambioCartas,
                            .textoCartas = p.textoCartas});
    BuildCallerPanel(scene, {.menu = p.menu.canvasBolasUI,
                             .hud = p.links.hud,
                             .ajustes = p.links.ajustes,
                             .tablero = p.board.tablero,
                             .audioBolas = p.audioBolas,
                             .cantaNumeros = p.cantaNumeros,
                             .audio = p.audio,
                             .texCartas = p.texCartas,
                             .texMenuRecu = p.menu.texRecupera,
                             .texMenuRepi = p.menu.texRepetir,
                             .ultimasDiez = p.diez.ultimasDiez,
                             .texBtnCartas = p.diez.texBtnCartas});
}

// The buttons bound across the parts: the repeat of a game, the menu's, the editor's, the restart.
void BindControls(eng::Scene& scene, Partes& p) {
    p.links.btnRepetirPartida->Get<eng::Button>()->onClick =
        reg::Registry::Instance().Bind(*p.panelBolas, "RepetirPartida");
    WireBallSetPanel(
        p.menu,
        {.panel = p.panelBolas, .tablero = p.tablero, .tubos = &p.tubos, .drum = &p.d, .hud = p.links.hud});
    const BallSetPanel& menu = p.menu;
    BindEditorControls(*p.botonesEdit, {.presets = {menu.presets[0], menu.presets[1], menu.presets[2]},
                                        .tubos = p.tubos.frente,
                                        .teclado = p.keypad.btnTeclado,
                                        .letras = menu.looks[1],
                                        .repiteUp = menu.btnRepiteUp,
                                        .nuevaPartida = p.links.hud->Find("panelrepetir/btnNuevaPartida")});
    // The restart panel opens where the call shown big stands: the call steps aside until the next.
    Antes(p.links.hud->Find("btnReinicio"), [panel = p.canto->panelCanto] {
        if (panel) panel->SetActive(false);
    });
    BuildHistoryPanel(scene, {.menu = menu.canvasBolasUI, .tablero = p.tablero});
    BuildStandTap(scene, *p.draw.cuenco);
}

// The adverts, the connection check and the help, with the panels an advert must not cover.
void BuildOutside(eng::Scene& scene, const Partes& p) {
    std::vector<eng::Object*> paneles = {p.keypad.btnTeclado, scene.Find("canvasBolas/btnAjusteAbc"),
                                         scene.Find("canvasBolasUI/btnBolasCuston"),
                                         scene.Find("canvasBolasUI/btnHistorial")};
    paneles.insert(paneles.end(), std::begin(p.tubos.frente), std::end(p.tubos.frente));
    for (int i = 0; i < 10; ++i)
        paneles.push_back(
            p.menu.canvasBolasUI->Find("zonaEditor/panelBtnEdit" + std::to_string(i) + "/btnEditar"));
    BuildOutsideWorld(scene, {.hud = p.links.hud, .menu = p.menu.canvasBolasUI, .paneles = paneles});
}

}  // namespace

void BuildJuego(eng::Scene& scene) {
    RegisterComponents();
    scene.System<eng::PhysicsWorld>().SetSubsteps(drum::kSubsteps);

    Partes p;
    p.d = BuildDrum(scene);
    p.tubos = BuildTubes(scene);
    p.sets = BuildBallSets(scene);
    BuildRecoverySets(scene, p.sets, p.d);
    p.board = BuildBoard(scene);
    p.menu = BuildBallSetPanel(scene);
    Viewpoints views = BuildViewpoints(scene);
    p.draw = BuildDrawCycle(scene, p.d);
    p.camara = &BuildCamera(scene, views);

    BuildCatchers(scene, p);
    BuildMenu(scene, p);
    BuildHudFor(scene, p);
    BuildOnHud(scene, p);
    BuildOnSettings(scene, p);
    WireParts(p);
    BuildMenuPanels(scene, p);
    BindControls(scene, p);
    BuildOutside(scene, p);
    // The scene's one component of a class and the game's model, for every component that
    // declares them.
    reg::Registry::Instance().Wire(scene);
    BindKeys(scene);
}

}  // namespace scenes
