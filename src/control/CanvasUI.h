#pragma once
#include <cassert>
#include <string>

#include "control/Tablero.h"
#include "draw/CamaraMove.h"
#include "draw/Cuenco.h"
#include "draw/Speed.h"
#include "game/Partida.h"
#include "platform/scene/Component.h"

namespace reg {
class Registry;
}
namespace eng {
class Animator;
class Canvas;
class Image;
class Text;
class Text3D;
}  // namespace eng

class AudioBolas;
class Bombo;
class CuentaVueltas;

class UltimasDiezBolas;

// The main HUD: start button, automatic mode, ball count, end and restart of a game, and the
// ball limit. It hears from the bowl, the camera and the speed control below it.
class CanvasUI : public eng::Behaviour<CanvasUI>,
                 public Cuenco::Oyente,
                 public CamaraMove::Hud,
                 public Speed::Hud {
public:
    static inline CanvasUI* instancia = nullptr;
    // The one published, where the game reaches it so; asking before it is there is a mistake.
    static CanvasUI& Instancia() {
        assert(instancia && "the component is not in the scene");
        return *instancia;
    }

    // The scene's one of each, set from the registry's declaration.
    Tablero* scrTablero = nullptr;
    UltimasDiezBolas* scrUltimasDiezBolas = nullptr;
    juego::Partida* partida = nullptr;  // the game whose count this shows
    CamaraMove* scrCamaraMove = nullptr;
    Tablero::Menu* scrPanelBolas = nullptr;
    Bombo* scrBombo = nullptr;
    Cuenco* scrCuenco = nullptr;
    eng::Object* btnGoo = nullptr;
    eng::Object* btnAuto = nullptr;
    eng::Object* btnAuto1 = nullptr;
    eng::Object* texFinJuego = nullptr;
    eng::Canvas* canvaUI = nullptr;
    eng::Canvas* canvaUIbola = nullptr;
    bool btnAutoOn = false;
    bool btnAjusteOn = true;
    bool repeTeclado = false;
    CuentaVueltas* scrCuentaVueltas = nullptr;
    AudioBolas* scrAudioBolas = nullptr;  // the voice, whose two-language call automatic mode waits for
    eng::Text3D* texBolas = nullptr;
    eng::Text* texBolasNombre = nullptr;
    eng::Object* texBolas3d = nullptr;
    eng::Animator* BtnReset = nullptr;
    eng::Animator* luzUltima = nullptr;
    eng::Animator* cantaNume = nullptr;
    // Views of the game's count: drawn, left in the drum (1 before it is filled), left to the pause.
    int cuentaBolas = 0;
    int cuentaBolasFin = 0;
    int cuentaBolaLimite = 0;
    eng::Animator* panelAjuste = nullptr;
    float speed = 1;
    eng::Text* btnRecupera = nullptr;
    eng::Text* btnRepetir = nullptr;
    eng::Text* texNuLimite = nullptr;
    eng::Text* texNuLimiteSalir = nullptr;
    eng::Object* panelrepetir = nullptr;
    eng::Image* imgBtnLimite = nullptr;
    eng::Image* imgBtnLimiteSalir = nullptr;
    int dece = 0;
    int uni = 0;
    // Words for what the count alone does not say: the drum mixing before the first draw (with
    // a bar of the time it takes) and a pause at the limit; and what "12/3" means.
    eng::Object* panelAviso = nullptr;
    eng::Text* texAviso = nullptr;
    eng::Image* imgAvisoBarra = nullptr;  // filled as the mixing goes
    eng::Text3D* texBolasRotulo = nullptr;
    bool pausaLimite = false;  // paused at the limit until the next draw
    float avisoMezcla = -1;    // how far the mixing is, 0 to 1; -1 while none is shown

    ~CanvasUI() override;
    void Awake() override;
    void Start() override;
    void Update() override;

    // Draw control.
    void BtnComienza();
    void ActivarBtnGoo() override;
    void DesActivarBtnGoo();
    void ActivarCanvas();
    void DesActivarCanvas() override;
    // The drawn ball on show, flying to the board, landed.
    void EnSoporte(const juego::Bola&) override;
    void EnVuelo(const juego::Bola&) override;
    void EnTablero(const juego::Bola&) override;

    // Counting.
    void BolasFinJuego(int valor);
    void SumaBolas();
    void TexNuBolasReinicio();

    // The drawn ball has reached the stand: the end, the pause at the limit or the next draw.
    void BolaEnSoporte();

    // End of a game.
    void CompruebaFinJuego();
    void FinJuego();
    eng::Routine RetardoFinJuego();

    // Automatic mode.
    void BtnAutoOnOff();
    void Btn2AutoOnOff();
    eng::Routine RetardoAutoComienza();
    // The next automatic draw once the voice has said the whole call.
    eng::Routine EsperaVoz();

    // Settings panel.
    void BtnAjustes();
    eng::Routine RetardoAjustesBtn();

    // Restart.
    void BtnReinicio();
    void ReinicioJuego();
    void CerrarReinicioJuego();
    void ReinicioJuego1();
    eng::Routine RetardoDestruir();
    eng::Routine RetardoRepitoTeclado();
    void DeSactivarRepetir();

    void Velocidad() override;
    void PosiAroLuz();
    void RecuperarPartida();
    void BtnNewApp();

    // The ball limit.
    void BtnLImiteDeBolas();
    void BtnLimiteDece(int d);
    void BtnLimiteUni(int u);
    void LImiteDeBolas(int d, int u);

    static void Register(reg::Registry& r);

private:
    // The views of the count, from the game.
    void Seguir();
    // The count display: the plain count, or the count and the balls left before the limit.
    void MostrarCuenta(bool conLimite);
    void TextoCuenta(const std::string& texto);
    void MostrarCuentaObjetos(bool on);
    void Avisos();
    void TintarAuto(eng::Color c);
    void PararEsperaVoz();
    void AroEn(int bola);  // the light ring over the board slot of that ball
    bool Parametro(eng::Animator* a, const char* nombre) const;
    void Oir(const juego::Evento& e);

    juego::Suscripcion diario_;
    eng::TaskId esperaVoz_ = 0;  // the draw waiting for the voice, stopped with automatic mode
    void Parametro(eng::Animator* a, const char* nombre, bool valor);
};
