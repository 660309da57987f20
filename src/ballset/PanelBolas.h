#pragma once
#include <array>

#include "control/Tablero.h"
#include "draw/CamaraMove.h"
#include "draw/RecuperaBola.h"
#include "draw/TapasTubos.h"
#include "game/Partida.h"
#include "platform/scene/Component.h"

namespace reg {
class Registry;
}
namespace eng {
class BoxCollider;
class Button;
class Canvas;
class Collider;
class Image;
class Object;
class Text;
class Transform;
}  // namespace eng

class Bombo;
class CamaraMove;
class CantaNumeros;
class TodosBtnPanelLetras;

class AudioBolas;
class BotonesEdit;
class CanvasUI;
class ColorCuston;
class DestruirBolas;
class UltimasDiezBolas;

// The ball set panel: presets, tubes, the start through the advert gate and the filling of the
// drum. It sits on the trigger volume round the tubes: a ball leaving it has fallen into the drum.
// It is the menu the camera, the tube lids, the stray-ball recovery, the board and the HUD below
// it tell.
class PanelBolas : public eng::Behaviour<PanelBolas>,
                   public CamaraMove::Panel,
                   public TapasTubos::Panel,
                   public RecuperaBola::Panel,
                   public Tablero::Menu {
public:
    static constexpr int kTubos = 10;

    // The scene's one of each, set from the registry's declaration.
    AudioBolas* scrAudioBolas = nullptr;
    BotonesEdit* scrBotonesEdit = nullptr;
    CanvasUI* scrCanvasUI = nullptr;
    ColorCuston* scrColorCuston = nullptr;
    DestruirBolas* scrDestruirBolas = nullptr;
    Tablero* scrTablero = nullptr;
    UltimasDiezBolas* scrUltimasDiezBolas = nullptr;
    juego::Partida* partida = nullptr;  // the game whose set the panel chooses and pours
    Bombo* scrBombo = nullptr;
    CamaraMove* scrCamaraMove = nullptr;
    TodosBtnPanelLetras* scrBtnPaLe = nullptr;
    // The caller, whose language a new game selects again.
    CantaNumeros* scrCantaNumeros = nullptr;
    eng::Object* tubos = nullptr;
    std::array<eng::Object*, kTubos> tapaTubo{};
    std::array<eng::Object*, kTubos> tapaTuboSelec{};
    std::array<int, kTubos> tapaTuboOn{};
    eng::BoxCollider* cuentaVueltas = nullptr;
    eng::Transform* tapaBombo = nullptr;
    eng::Object* canvasBolas = nullptr;
    eng::Object* canvasBolasUI = nullptr;
    eng::Canvas* canvasUI = nullptr;
    // Views of the game's set: its balls, and those poured into the drum so far.
    int numeroBolas = 0;
    int numeroBolasSalen = 0;
    eng::Text* texBtn75 = nullptr;
    eng::Text* texBtn90 = nullptr;
    eng::Text* texBtn100 = nullptr;
    eng::Text* texTotalBolas = nullptr;
    // Says, after the first of the two presses, what the next one does; empty otherwise.
    eng::Text* texOtraVez = nullptr;
    eng::Image* btnComenZar = nullptr;
    bool tecladoOnOk = false;
    bool repetirOn = false;
    eng::Button* btnRepiteUp = nullptr;
    int toqueTubo = 0;
    int cuentaCiclos = 0;

    ~PanelBolas() override;
    void Start() override;
    void OnTriggerExit(eng::Collider& other) override;

    void Todas();
    void Bolas75();
    void Bolas90();
    void BolasABC() override;
    void Ninguna() override;
    void BtnSelecTubo(int valor);
    void Comenzar();
    void ComenzarRepetirAndNormal();
    void ComenzarDeTeclado(int nBolas);
    eng::Routine SacarBolas() override;
    void CompruebaTapas();
    void ComienzaElJuego();
    void CuentaLasBolasDeTuboOf() override;
    eng::Routine RetardoPuerta();
    void Reiniciar() override;
    void RecuperarPartida();
    void EditBolaOff();
    void CuentaLasBolasDeTuboOn();

    // The set's count changed by the editor or the letter panel; its views follow.
    void PonerBolas(int n);
    void SumarBolas(int d);

    // A change between numbered and lettered balls. The letters take their own set, their count
    // and their tubes; `recordar` keeps the numbered choice they replace, which the numbered balls
    // get back (or no choice, when none was kept).
    void SeleccionLetras(bool recordar) override;
    void SeleccionNumeros() override;

    // What the others below ask of the menu, passed to the part of it that answers: the editor,
    // the letter panel, the keypad, the board.
    void ActualizarTexNuBolas() override;
    bool TecladoColoca() const override;
    void EnBombo(int n) override;
    void AjusteLetras() override;
    void EditarOn() override;
    bool TecladoAbierto() const override;
    void CerrarTeclado() override;
    void AbrirTeclado() override;

    // Repeating a game with the same set.
    void RepetirPartida();
    void RepetirPartidaDeInicio();
    void RepetirPartidaCarga();
    eng::Routine RetardoRepetir();

    static void Register(reg::Registry& r);

private:
    // The views of the set, from the game.
    void Seguir();
    // How the set of the game now starting was chosen, from the panel's choice.
    void Elegir(bool teclado);
    // A lettered ball type is chosen (1 or 4).
    bool Letras() const;
    void Preset(int bolas, int tubosHasta, int etiqueta, bool letrasFuera);
    void Seleccionar(int p, bool on);
    void Tapa(int p, bool abierta);
    void Widgets(bool on);      // the panel's two groups of widgets
    void Etiquetas(int verde);  // 75, 90, 100: which label is green; 0 for none
    void BotonComenzar(bool verde);
    void MostrarTotal(int n);
    void EditorFuera();
    void MezcladorFuera();
    // The advert gate of a repeat: true when it is open; at 0 it arms the advert.
    bool PuertaAbierta();

    // The numbered choice kept while lettered balls are chosen: the preset in force (75, 90, 100),
    // else the tubes switched by hand; no tube at all when nothing is kept.
    struct Numerada {
        int preset = 0;
        std::array<int, kTubos> tubos{};
        int toque = 0;
    };
    Numerada numerada_;
    juego::Suscripcion diario_;
};
