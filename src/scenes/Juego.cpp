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

}  // namespace

void BuildJuego(eng::Scene& scene) {
    RegisterComponents();
    scene.System<eng::PhysicsWorld>().SetSubsteps(drum::kSubsteps);

    DrumParts d = BuildDrum(scene);
    TubeParts tubos = BuildTubes(scene);
    BallSets sets = BuildBallSets(scene);
    BuildRecoverySets(scene, sets, d);
    BoardParts board = BuildBoard(scene);
    BallSetPanel menu = BuildBallSetPanel(scene);
    Viewpoints views = BuildViewpoints(scene);
    DrawCycle draw = BuildDrawCycle(scene, d);
    CamaraMove& camara = BuildCamera(scene, views, draw);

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
    const Keypad keypad = BuildKeypad(scene, {.menu = menu.canvasBolasUI, .set = menu.canvasBolas});
    WireKeypad(scene, keypad);
    auto& botonesEdit = tubos.panel->Add<BotonesEdit>();
    BuildLetterPanel(scene, {.menu = menu.canvasBolasUI, .set = menu.canvasBolas, .panel = &panelBolas});
    auto& audioBolas = scene.Create("audioBolas").Add<AudioBolas>();

    // The HUD, once everything it points at exists.
    HudLinks links;
    links.bombo = draw.bombo;
    links.cuenco = draw.cuenco;
    links.cuentaVueltas = draw.cuentaVueltas;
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
    const LastTenPanel diez = BuildLastTenPanel(scene, {.hud = links.hud, .ultimas = &ultimas});
    auto& textoCartas = scene.Create("textoCartas", links.hud).Add<TextoCartas>();
    // The game's model, one for the scene, which the registry hands to every component that
    // declares it; a drawn card carries its caption as the screen says it.
    juego::Partida& partida = reg::ModeloDe<juego::Partida>(scene);
    partida.Leyendas([texto = eng::Weak<TextoCartas>(&textoCartas)](int n) {
        return texto ? texto->TextoDeCarta(n) : std::string();
    });
    // The caller panel puts the caption back at its resting place (-55, 410) after a run; the zone
    // sets that place under the stand and the board, or held upright above the drum.
    eng::Object& zonaCartas = scene.Create("zonaTexCartas", links.avisos);
    Rect(zonaCartas, {0, 0}, {1, 1}, {55, -340}, {0, 0}).portrait =
        eng::Placement{{0, 0}, {1, 1}, {0, 0}, {0, 0}};
    eng::Text& texCartas = MakeLabel(scene, {.name = "texCartas",
                                             .parent = &zonaCartas,
                                             .at = {.anchor = kBottom,
                                                    .pos = {-55, 410},
                                                    .size = {1000, 120},
                                                    .upright = Upright{.anchor = kTop, .pos = {0, -470}}},
                                             .fontSize = 56});
    PantallaTablero& pantalla = BuildBoardWindow(scene, &textoCartas);
    CantoGrande& canto = BuildBigCall(scene);
    hud::BuildSettingsScreens(scene, *links.ajustes,
                              {.pantalla = &pantalla, .canto = &canto, .ocultos = links.ocultosAjustes});
    auto& audio = scene.Create("audio", links.ajustes).Add<Audio>();
    auto& colorCuston = scene.Create("colorCuston", links.ajustes).Add<ColorCuston>();
    auto& cambioCartas = scene.Create("cambioCartas", links.ajustes).Add<CambioCartas>();

    // References between the parts.
    draw.cuenco->scrCantaNumeros = &cantaNumeros;
    // As a drawn ball goes on, the caller says it again, the board shows it, then the HUD follows.
    draw.cuenco->oyentes = {&audioBolas, &tablero, links.canvasUI};
    camara.scrPanelBolas = &panelBolas;
    tapasTubos.scrPanelBolas = &panelBolas;
    recuperaBola.scrPanelBolas = &panelBolas;
    recuperaBola.target = &targetRecupera.transform();

    tablero.ranuras = board.ranuras;
    for (eng::Object* ranura : board.ranuras) cantaNumeros.imgFTablero.push_back(ranura->Child("imgF"));
    for (eng::Object* ranura : board.ranuras) draw.cuenco->ranuras.push_back(&ranura->transform());
    tablero.scrPanelBolas = &panelBolas;
    DressBoard(tablero, sets, board);
    tablero.panIzqNumBolas = menu.panIzqNumBolas;
    panelBolas.scrBombo = draw.bombo;
    panelBolas.scrCamaraMove = &camara;
    BuildEditorPanels(
        scene, botonesEdit,
        {.menu = menu.canvasBolasUI, .hud = links.hud, .btnRepiteArriba = menu.btnRepiteArriba});
    colorCuston.imgBtnCuston = menu.imgBtnCuston;
    textoCartas.texCartas = &texCartas;
    BuildLooksPanel(scene, {.menu = menu.canvasBolasUI,
                            .sets = &sets,
                            .colorCuston = &colorCuston,
                            .cambioCartas = &cambioCartas,
                            .textoCartas = &textoCartas});
    BuildCallerPanel(scene, {.menu = menu.canvasBolasUI,
                             .hud = links.hud,
                             .ajustes = links.ajustes,
                             .tablero = board.tablero,
                             .audioBolas = &audioBolas,
                             .cantaNumeros = &cantaNumeros,
                             .audio = &audio,
                             .texCartas = &texCartas,
                             .texMenuRecu = menu.texRecupera,
                             .texMenuRepi = menu.texRepetir,
                             .ultimasDiez = diez.ultimasDiez,
                             .texBtnCartas = diez.texBtnCartas});

    // The repeat of a game, from the HUD's restart panel.
    links.btnRepetirPartida->Get<eng::Button>()->onClick =
        reg::Registry::Instance().Bind(panelBolas, "RepetirPartida");
    WireBallSetPanel(
        menu, {.panel = &panelBolas, .tablero = &tablero, .tubos = &tubos, .drum = &d, .hud = links.hud});
    BindEditorControls(botonesEdit, {.presets = {menu.presets[0], menu.presets[1], menu.presets[2]},
                                     .tubos = tubos.frente,
                                     .teclado = keypad.btnTeclado,
                                     .letras = menu.looks[1],
                                     .repiteUp = menu.btnRepiteUp,
                                     .nuevaPartida = links.hud->Find("panelrepetir/btnNuevaPartida")});
    // The restart panel opens where the call shown big stands: the call steps aside until the next.
    Antes(links.hud->Find("btnReinicio"), [panel = canto.panelCanto] {
        if (panel) panel->SetActive(false);
    });
    BuildHistoryPanel(scene, {.menu = menu.canvasBolasUI, .tablero = &tablero});
    BuildStandTap(scene, *draw.cuenco);
    std::vector<eng::Object*> paneles = {keypad.btnTeclado, scene.Find("canvasBolas/btnAjusteAbc"),
                                         scene.Find("canvasBolasUI/btnBolasCuston"),
                                         scene.Find("canvasBolasUI/btnHistorial")};
    paneles.insert(paneles.end(), std::begin(tubos.frente), std::end(tubos.frente));
    for (int i = 0; i < 10; ++i)
        paneles.push_back(
            menu.canvasBolasUI->Find("zonaEditor/panelBtnEdit" + std::to_string(i) + "/btnEditar"));
    BuildOutsideWorld(scene, {.hud = links.hud, .menu = menu.canvasBolasUI, .paneles = paneles});
    // The game's model, one per scene, for every component that declares it.
    reg::Registry::Instance().Wire(scene);
    BindKeys(scene);
}

}  // namespace scenes
