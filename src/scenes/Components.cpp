/*
 * Enters the game's component classes in the one shared reg::Registry. RegisterComponents hands
 * that registry to the static Register of one class after another, so what gets entered is decided
 * inside each class and not here. The demo calls it before it registers and loads the "juego"
 * scene, and BuildStandTap later binds a Cuenco handler through the same registry.
 */
#include "ballset/BotonesEdit.h"
#include "ballset/BtnAbc.h"
#include "ballset/DestruirBolas.h"
#include "ballset/PanelBolas.h"
#include "ballset/TodosBtnPanelLetras.h"
#include "caller/Audio.h"
#include "caller/AudioBolas.h"
#include "caller/CantaNumeros.h"
#include "caller/CantoGrande.h"
#include "cards/CompruebaCarton.h"
#include "control/CanvasUI.h"
#include "control/HistorialPartidas.h"
#include "control/PantallaTablero.h"
#include "control/RotulosTablero.h"
#include "control/SalaJugadores.h"
#include "control/Tablero.h"
#include "control/UltimasDiezBolas.h"
#include "draw/AudBolasInicio.h"
#include "draw/AudGolpeBolas.h"
#include "draw/Bombo.h"
#include "draw/CamaraMove.h"
#include "draw/Cuenco.h"
#include "draw/CuencoIni.h"
#include "draw/CuentaVueltas.h"
#include "draw/Inicio.h"
#include "draw/NumeroBola.h"
#include "draw/RecuperaBola.h"
#include "draw/SacaBola.h"
#include "draw/Speed.h"
#include "draw/TapasTubos.h"
#include "draw/TipoBombo.h"
#include "draw/ToberaBola.h"
#include "extras/Ayuda.h"
#include "extras/ControlAnuncios.h"
#include "extras/PublicidadOn.h"
#include "extras/Rotulo.h"
#include "extras/UrlPelmar.h"
#include "looks/AniFotoTablero.h"
#include "looks/CambioCartas.h"
#include "looks/ColorCuston.h"
#include "looks/TextoCartas.h"
#include "scenes/Scenes.h"
#include "state/Registry.h"

namespace scenes {

// Nothing here discovers classes by itself: a new component needs its header included above, a
// static Register that accepts a reg::Registry&, and its own line below.
void RegisterComponents() {
    // The flag lives as long as the process, not the scene. Several demos run in one process each
    // call this function, and from the second call on it returns here without registering anything
    // twice.
    static bool done = false;
    if (done) return;
    // Set before the registrations, so a call made from inside one of them would return at once.
    done = true;
    reg::Registry& r = reg::Registry::Instance();

    Bombo::Register(r);
    CuentaVueltas::Register(r);
    SacaBola::Register(r);
    ToberaBola::Register(r);
    Cuenco::Register(r);
    CamaraMove::Register(r);
    Inicio::Register(r);
    CuencoIni::Register(r);
    TapasTubos::Register(r);
    RecuperaBola::Register(r);
    AudGolpeBolas::Register(r);
    AudBolasInicio::Register(r);
    TipoBombo::Register(r);
    Speed::Register(r);
    NumeroBola::Register(r);

    CanvasUI::Register(r);
    Tablero::Register(r);
    UltimasDiezBolas::Register(r);
    HistorialPartidas::Register(r);
    RotulosTablero::Register(r);
    CompruebaCarton::Register(r);
    SalaJugadores::Register(r);

    PanelBolas::Register(r);
    DestruirBolas::Register(r);
    BotonesEdit::Register(r);
    TodosBtnPanelLetras::Register(r);
    BtnAbc::Register(r);

    AudioBolas::Register(r);
    CantaNumeros::Register(r);
    Audio::Register(r);

    ColorCuston::Register(r);
    TextoCartas::Register(r);
    CambioCartas::Register(r);
    AniFotoTablero::Register(r);

    PublicidadOn::Register(r);
    ControlAnuncios::Register(r);
    UrlPelmar::Register(r);
    Ayuda::Register(r);
    Rotulo::Register(r);
    PantallaTablero::Register(r);
    CantoGrande::Register(r);
}

}  // namespace scenes
