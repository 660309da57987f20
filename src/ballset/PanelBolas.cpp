/*
 * Lets the player choose a set of balls by preset, single tubes, letters or keypad, and carries
 * the game from that choice through the filling to the restart or repeat. A choice changes two
 * things that must agree, the tube flags and the ball count kept in partida, which Seguir copies
 * here. Starting hands the choice to partida and clears the menu; then the chosen tubes open in
 * random order, and the balls that leave are counted until the last one ends the filling.
 * Reiniciar puts everything back and either loads the stored choice for a repeat or returns to the
 * menu.
 */
#include "ballset/PanelBolas.h"

#include <string>

#include "ballset/BotonesEdit.h"
#include "ballset/DestruirBolas.h"
#include "ballset/Publicidad.h"
#include "ballset/TodosBtnPanelLetras.h"
#include "caller/AudioBolas.h"
#include "caller/CantaNumeros.h"
#include "control/CanvasUI.h"
#include "control/Tablero.h"
#include "control/UltimasDiezBolas.h"
#include "draw/Bombo.h"
#include "draw/CamaraMove.h"
#include "game/Partida.h"
#include "looks/ColorCuston.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Random.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Weak.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "state/Keys.h"
#include "state/Registry.h"
#include "state/Textos.h"

namespace {

const eng::Color kRojo{1, 0, 0, 1};
// Also a mark: SeleccionLetras finds the chosen preset by comparing the labels with this exact
// colour.
const eng::Color kVerde{0, 1, 0, 1};
const eng::Color kBlanco{1, 1, 1, 1};

void Tinte(eng::Text* t, const eng::Color& c) {
    if (t) t->color = c;
}

}  // namespace

PanelBolas::~PanelBolas() {
    if (partida) partida->Baja(diario_);
}

void PanelBolas::Start() {
    // A game taken up again puts the menu away.
    diario_ = partida->Suscribir(
        [this](const juego::Evento& e) {
            if (e.que == juego::Suceso::Recuperada) RecuperarPartida();
        },
        eng::LifeOf(*this));
    // 1 after tubes were tapped by hand, 0 otherwise; Elegir uses it to tell a preset from tubes
    // that add up to the same count.
    toqueTubo = keys::GetInt(store(), keys::GuardaToqueTubo);
    MostrarTotal(-1);
    BotonComenzar(false);
    PonerBolas(0);
    cuentaCiclos = 0;
    tecladoOnOk = false;
    cuentaVueltas->SetEnabled(false);
    canvasUI->SetEnabled(false);
}

void PanelBolas::ActualizarTexNuBolas() {
    scrBotonesEdit->ActualizarTexNuBolas();
}

bool PanelBolas::TecladoColoca() const {
    return scrDestruirBolas && scrDestruirBolas->btnIntroOk;
}

void PanelBolas::EnBombo(int n) {
    scrTablero->EnBombo(n);
}

void PanelBolas::AjusteLetras() {
    if (scrBtnPaLe) scrBtnPaLe->BtnAjusteAbc();
}

void PanelBolas::EditarOn() {
    scrBotonesEdit->editarOn = true;
}

bool PanelBolas::TecladoAbierto() const {
    const DestruirBolas* teclado = scrDestruirBolas;
    return teclado && teclado->aniTeclado && teclado->aniTeclado->GetBool("teclado");
}

void PanelBolas::CerrarTeclado() {
    scrDestruirBolas->OcultarTecladoNoIntro();
}

void PanelBolas::AbrirTeclado() {
    if (DestruirBolas* teclado = scrDestruirBolas) {
        // With the flag already up SacarTeclado takes its second-press branch and enters the range
        // at once, without Ninguna clearing the selection.
        teclado->aniTeclado->SetBool("teclado", true);
        teclado->SacarTeclado();
    }
}

void PanelBolas::Seguir() {
    // Both are copies of what partida holds, so a change of its counts in this class is followed
    // by this call.
    numeroBolas = partida->bolas();
    numeroBolasSalen = partida->vertidas();
}

void PanelBolas::PonerBolas(int n) {
    partida->PonerBolas(n);
    Seguir();
}

void PanelBolas::SumarBolas(int d) {
    partida->SumarBolas(d);
    Seguir();
}

void PanelBolas::Elegir(bool teclado) {
    juego::Eleccion e;
    if (teclado) {
        e.forma = juego::Forma::Teclado;
        e.desde = keys::GetInt(store(), keys::DesdeMin);
        e.hasta = keys::GetInt(store(), keys::HastaMax);
    } else {
        for (int p = 0; p < kTubos; ++p)
            if (tapaTuboOn[p] == 1) e.tubos.push_back(p);
        // Nine tubes tapped by hand also make 90, but toqueTubo is then 1 and the choice goes out
        // as tubes.
        const bool preset = toqueTubo == 0 && (numeroBolas == 75 || numeroBolas == 90 || numeroBolas == 100);
        e.forma = Letras() ? juego::Forma::Letras : preset ? juego::Forma::Preset : juego::Forma::Tubos;
        if (preset && !Letras()) e.preset = numeroBolas;
        // A stored 1 means the letter is switched off; index 0 goes out as ball 1.
        if (Letras())
            for (int i = 0; i < TodosBtnPanelLetras::kLetras; ++i)
                if (keys::GetInt(store(), keys::EliminaLetra, i) == 1) e.fuera.push_back(i + 1);
    }
    partida->Elegir(std::move(e));
}

bool PanelBolas::Letras() const {
    return partida->letras();
}

void PanelBolas::Seleccionar(int p, bool on) {
    // 1 means chosen and not yet opened, since Tapa puts it back to 0 when it opens the lid.
    tapaTuboOn[p] = on ? 1 : 0;
    tapaTuboSelec[p]->SetActive(on);
}

// Open: the lid's collider lets balls through and the lid is not drawn; closed, the other way.
void PanelBolas::Tapa(int p, bool abierta) {
    tapaTuboOn[p] = 0;
    if (auto* c = tapaTubo[p]->Get<eng::Collider>()) c->SetTrigger(abierta);
    if (auto* r = tapaTubo[p]->Get<eng::MeshRenderer>()) r->SetEnabled(!abierta);
}

void PanelBolas::Widgets(bool on) {
    canvasBolas->SetActive(on);
    canvasBolasUI->SetActive(on);
}

void PanelBolas::Etiquetas(int verde) {
    // A value that matches no label, such as 0, turns all three white.
    Tinte(texBtn75, verde == 75 ? kVerde : kBlanco);
    Tinte(texBtn90, verde == 90 ? kVerde : kBlanco);
    Tinte(texBtn100, verde == 100 ? kVerde : kBlanco);
}

void PanelBolas::BotonComenzar(bool verde) {
    btnComenZar->color = verde ? kVerde : kRojo;
}

void PanelBolas::MostrarTotal(int n) {
    texTotalBolas->text = n < 0 ? std::string() : std::to_string(n);
}

void PanelBolas::EditorFuera() {
    if (BotonesEdit* e = scrBotonesEdit) {
        e->editarOn = false;
        e->BorradoTotal();
    }
}

void PanelBolas::MezcladorFuera() {
    scrColorCuston->EsconderColores();
}

// The presets share their steps; `tubosHasta` is the last tube selected.
void PanelBolas::Preset(int bolas, int tubosHasta, int etiqueta, bool letrasFuera) {
    toqueTubo = 0;
    // tubosHasta is included: 7 selects tubes 0 to 7, eight tubes or 80 places for the 75 balls.
    for (int p = 0; p < kTubos; ++p) Seleccionar(p, p <= tubosHasta);
    PonerBolas(bolas);
    EditorFuera();
    Etiquetas(etiqueta);
    BotonComenzar(true);
    DestruirBolas* d = scrDestruirBolas;
    if (d) d->OcultarTecladoNoIntro();
    // Comes after PonerBolas, whose count it shows. With 75 the cut takes away the five balls by
    // which eight full tubes exceed it.
    if (d) d->BtnSelecBolas(bolas);
    if (letrasFuera && scrAudioBolas) scrAudioBolas->DesactibarBtnLetras();
    MezcladorFuera();
}

void PanelBolas::Todas() {
    Preset(100, 9, 100, true);
}

void PanelBolas::Bolas75() {
    toqueTubo = 0;
    if (Letras()) return;
    Preset(75, 7, 75, false);
}

void PanelBolas::Bolas90() {
    Preset(90, 8, 90, true);
}

void PanelBolas::BolasABC() {
    toqueTubo = 0;
    EditorFuera();
    // Three tubes of ten have room for the 27 letters. The count is not set here, so numeroBolas
    // must already hold the letters switched on.
    for (int p = 0; p < kTubos; ++p) Seleccionar(p, p <= 2);
    MostrarTotal(numeroBolas);
    Etiquetas(0);
    BotonComenzar(true);
    scrDestruirBolas->OcultarTecladoNoIntro();
    scrAudioBolas->DesactibarBtnLetras();
    MezcladorFuera();
}

void PanelBolas::Ninguna() {
    toqueTubo = 0;
    Etiquetas(0);
    BotonComenzar(false);
    if (DestruirBolas* d = scrDestruirBolas) {
        d->OcultarTecladoNoIntro();
        d->BtnSelecBolas(0);
    }
    MezcladorFuera();
    // Comes after BtnSelecBolas, which may have written a count into the same label.
    MostrarTotal(-1);
    PonerBolas(0);
    for (int p = 0; p < kTubos; ++p) Seleccionar(p, false);
}

void PanelBolas::BtnSelecTubo(int valor) {
    if (valor < 0 || valor >= kTubos) return;
    if (!Letras()) {
        scrDestruirBolas->OcultarTecladoNoIntro();
        const bool on = tapaTuboOn[valor] == 0;
        // Set ahead of the editor's call, so it finds the new flag together with the old count.
        tapaTuboOn[valor] = on ? 1 : 0;
        // The editor sees the count of the set before the switch.
        if (BotonesEdit* e = scrBotonesEdit; e && e->editarOn) e->PanelEditSelect(valor);
        Seleccionar(valor, on);
        // The preset of 75 has eight tubes selected, 80 balls without its cut, so one more tube
        // makes 90 and one less makes 70.
        if (on)
            PonerBolas(numeroBolas == 75 ? 90 : numeroBolas + 10);
        else
            PonerBolas(numeroBolas == 75 ? 70 : numeroBolas - 10);
        BotonComenzar(numeroBolas > 0);
        // Lifts the preset's cut, so the balls it had hidden come back into view.
        scrDestruirBolas->BtnSelecBolas(0);
        MostrarTotal(numeroBolas);
        if (numeroBolas > 75 && scrAudioBolas) scrAudioBolas->DesactibarBtnLetras();
    }
    // From here the set is one made by hand, even if its count comes to 90 or 100.
    toqueTubo = 1;
    Etiquetas(0);
}

void PanelBolas::Comenzar() {
    bool alguno = false;
    for (int p = 0; p < kTubos; ++p) {
        // Stored ahead of the checks below; RepetirPartidaCarga reads them to select the same
        // tubes again.
        keys::SetInt(store(), keys::GuardarTapas, p, tapaTuboOn[p] == 1 ? 1 : 0);
        alguno = alguno || tapaTuboOn[p] == 1;
    }
    // A set of no balls (every ball of the chosen tubes taken out) would pour nothing and the filling
    // would never end: refused as no tube is.
    if (!alguno || numeroBolas <= 0) {
        eng::Audio* audio = engine().Service<eng::Audio>();
        auto* fuente = object().Get<eng::AudioSource>();
        if (audio && fuente && audio->listenerVolume() > 0) {
            fuente->SetVolume(keys::GetFloat(store(), keys::saveAudioFx));
            fuente->Play();
        }
        return;
    }
    // Asked after the empty set is refused, so that such a press does not reach the gate. Answer 2
    // starts the game; 1 and 3 do so just for a repeat.
    const int gate = publicidad::Pasa(*this, texOtraVez, textos::Clave::OtraVezComenzar);
    if (gate == 2 || ((gate == 1 || gate == 3) && repetirOn)) {
        if (texOtraVez) texOtraVez->text.clear();
        ComenzarRepetirAndNormal();
        // PuertaAbierta refuses a repeat while this holds 3, until 2 is stored again.
        keys::SetInt(store(), keys::Publicidad, 3);
    }
}

void PanelBolas::ComenzarRepetirAndNormal() {
    // Used up by this start; left on, the next Reiniciar would repeat the game instead of
    // returning to the menu.
    repetirOn = false;
    Elegir(false);
    partida->Jugar();
    keys::SetInt(store(), keys::GuardaToqueTubo, toqueTubo);
    if (Letras() && scrBtnPaLe) scrBtnPaLe->DestruirBolasABC();
    scrTablero->BorraPartida();
    scrUltimasDiezBolas->BorrarNumeros();
    scrCamaraMove->CamaraBolaCae();
    Widgets(false);
    if (numeroBolas > 75 && keys::GetInt(store(), keys::IdiomaLetras) == 1 && scrAudioBolas)
        scrAudioBolas->BtnLetras();
    // With these at 0 a later repeat takes the tube path, and DestruirBolas::Start falls back to
    // the full range.
    keys::SetInt(store(), keys::HastaMax, 0);
    keys::SetInt(store(), keys::DesdeMin, 0);
    keys::SetInt(store(), keys::TecladoActivo, 0);
    scrTablero->GuardarPartida();
    scrAudioBolas->GuardarLetrasBolas();
    MezcladorFuera();
    if (scrCantaNumeros) scrCantaNumeros->RecuperraPartida(keys::GetInt(store(), keys::IdiomaSelec));
}

void PanelBolas::ComenzarDeTeclado(int nBolas) {
    // nBolas is what was laid out, which may be fewer than the range asks for: the filling waits
    // for this count.
    PonerBolas(nBolas);
    // The balls of a range may lie in whichever tubes, so all of them are to open.
    for (int& on : tapaTuboOn) on = 1;
    // Tells SacarBolas to make no cut, as the keypad has already removed the other balls.
    tecladoOnOk = true;
    Elegir(true);
    scrTablero->BorraPartida();
    // Playback reads the letters choice from the store, whichever way the game was started.
    scrAudioBolas->GuardarLetrasBolas();
    scrCamaraMove->CamaraBolaCae();
    Widgets(false);
    MezcladorFuera();
}

eng::Routine PanelBolas::SacarBolas() {
    // The set is reduced before the first lid opens. When CompruebaTapas starts this again the cut
    // is already back at 0, so nothing more is destroyed by it.
    scrBotonesEdit->SacarBolas();
    if (!tecladoOnOk && scrDestruirBolas) scrDestruirBolas->DestruirBolasNoSelec();
    for (int pick = 0; pick < 10; ++pick) {
        co_await eng::Wait(0.1);
        // The draw may repeat a tube: 3, 3 and 7 open two lids, so ten draws can leave some
        // closed.
        const int p = random().Range(0, kTubos);
        if (tapaTuboOn[p] == 1) Tapa(p, true);
    }
    CompruebaTapas();
}

void PanelBolas::CompruebaTapas() {
    bool cerrada = false;
    for (int on : tapaTuboOn) cerrada = cerrada || on == 1;
    if (cerrada) {
        // The counter goes to 1 and 2, each starting another round, and at 3 the game begins,
        // after thirty draws in three rounds.
        ++cuentaCiclos;
        if (cuentaCiclos <= 2) {
            StartRoutine(SacarBolas());
            return;
        }
    }
    ComienzaElJuego();
}

void PanelBolas::ComienzaElJuego() {
    // Lids that the draws missed open together here, so no chosen tube stays closed.
    for (int p = 0; p < kTubos; ++p)
        if (tapaTuboOn[p] == 1) Tapa(p, true);
    cuentaCiclos = 0;
    // Lets RepetirPartidaDeInicio run, which does nothing until a game has got this far.
    keys::SetInt(store(), keys::GuardarRepetir, 1);
}

void PanelBolas::OnTriggerExit(eng::Collider& other) {
    eng::Object& bola = other.object();
    if (bola.tag() != "bola") return;
    eng::Object* hijo = bola.Child("Hijo");
    if (!hijo) return;
    // Hijo marks a ball not yet counted; without it a ball that leaves the trigger a second time
    // is passed over.
    scene().Destroy(*hijo);
    CuentaLasBolasDeTuboOf();
}

void PanelBolas::CuentaLasBolasDeTuboOf() {
    const bool vertida = partida->Vertida();
    // Comes before the test, so numeroBolasSalen follows each ball and not just the last.
    Seguir();
    if (!vertida) return;
    scrBombo->DesActivarPalas();
    scrCamaraMove->CamaraDefault();
    StartRoutine(RetardoPuerta());
    scrCanvasUI->BolasFinJuego(numeroBolas);
}

eng::Routine PanelBolas::RetardoPuerta() {
    co_await eng::Wait(5);
    // 0 degrees closes the drum; Reiniciar turns the lid to 180 for the next filling.
    tapaBombo->SetLocalRotation(eng::Quat::Euler(0, 0, 0));
    tubos->SetActive(false);
    canvasUI->SetEnabled(true);
    // The balls that never left the tubes go with their set; those in the drum left it at the lids.
    if (eng::Object* set = scene().FindWithTag("bolaPadre")) scene().Destroy(*set);
}

void PanelBolas::Reiniciar() {
    numerada_ = {};
    for (int p = 0; p < kTubos; ++p) Tapa(p, false);
    tapaBombo->SetLocalRotation(eng::Quat::Euler(0, 180, 0));
    cuentaVueltas->SetEnabled(false);
    tubos->SetActive(true);
    Widgets(true);
    Ninguna();
    // New balls come before RepetirPartidaCarga, whose cut hides balls of the set that is there.
    scrTablero->InstaBolas();
    partida->NuevaRonda();
    Seguir();
    cuentaCiclos = 0;
    // Left on, it would make SacarBolas play a later preset without its cut.
    tecladoOnOk = false;
    Etiquetas(0);
    MostrarTotal(-1);
    // The repeat from the start locks its button while it runs; a new round frees it.
    btnRepiteUp->interactable = true;
    if (repetirOn)
        RepetirPartidaCarga();
    else if (Letras() && scrBtnPaLe)
        scrBtnPaLe->InicioTableroABC();
    // The menu comes back with the flag list closed: the game's start opened it (the caller took
    // its language again), and open it would lie over the presets of an upright screen.
    scrAudioBolas->btnIdiomaOff();
}

void PanelBolas::RecuperarPartida() {
    // Puts the lid and the tubes where RetardoPuerta leaves them, without a filling or its five
    // seconds.
    scrCamaraMove->CamaraDefault();
    tapaBombo->SetLocalRotation(eng::Quat::Euler(0, 0, 0));
    Widgets(false);
    tubos->SetActive(false);
}

void PanelBolas::EditBolaOff() {
    BotonesEdit* e = scrBotonesEdit;
    if (toqueTubo != 0 || (e && e->editarOn)) return;
    if (e) e->BorradoTotal();
    keys::SetInt(store(), keys::GuardaToqueTubo, 0);
}

void PanelBolas::CuentaLasBolasDeTuboOn() {
    if (numeroBolas < 100) SumarBolas(1);
}

// --- numbered and lettered balls ---------------------------------------------------------------

void PanelBolas::SeleccionLetras(bool recordar) {
    // Read before Ninguna, which whitens the labels and clears the flags and toqueTubo. Without
    // recordar the selection remembered earlier is kept.
    if (recordar) {
        numerada_ = {};
        if (texBtn75->color == kVerde) numerada_.preset = 75;
        if (texBtn90->color == kVerde) numerada_.preset = 90;
        if (texBtn100->color == kVerde) numerada_.preset = 100;
        numerada_.tubos = tapaTuboOn;
        numerada_.toque = toqueTubo;
    }
    Ninguna();
    // The letters switched on are the set; counted afresh, as a new round counts them.
    if (scrBtnPaLe) scrBtnPaLe->InicioTableroABC();
}

void PanelBolas::SeleccionNumeros() {
    const Numerada antes = numerada_;
    // Used once: a second call without a new SeleccionLetras finds nothing to bring back.
    numerada_ = {};
    if (scrBtnPaLe) scrBtnPaLe->CerrarPanel();
    Ninguna();
    switch (antes.preset) {
        case 75:
            // Bolas75 turns back while Letras() is true, so the game must be on numbers before
            // this method is called.
            Bolas75();
            return;
        case 90:
            Bolas90();
            return;
        case 100:
            Todas();
            return;
        default:
            break;
    }
    // Tubes by hand hold ten balls each; balls the editor had taken out came back with the letters.
    for (int p = 0; p < kTubos; ++p) {
        // Tubes 0, 3 and 4 bring the count to 30, since Ninguna left it at 0.
        Seleccionar(p, antes.tubos[p] == 1);
        SumarBolas(antes.tubos[p] == 1 ? 10 : 0);
    }
    if (numeroBolas == 0) return;
    // Ninguna has set it to 0, which would let 90 balls in nine tapped tubes pass for the preset.
    toqueTubo = antes.toque;
    BotonComenzar(true);
    MostrarTotal(numeroBolas);
}

// --- repeating a game --------------------------------------------------------------------------

bool PanelBolas::PuertaAbierta() {
    // Only 2 opens. 0 becomes 1 and is refused, while 1 and 3 are refused and left as they are.
    const int gate = keys::GetInt(store(), keys::Publicidad);
    if (gate == 0) keys::SetInt(store(), keys::Publicidad, 1);
    return gate == 2;
}

void PanelBolas::RepetirPartida() {
    CanvasUI* hud = scrCanvasUI;
    if (!hud) return;
    hud->repeTeclado = true;
    if (!PuertaAbierta()) return;
    scrBotonesEdit->BtnRepetirPartidaAbajo();
    if (keys::GetInt(store(), keys::TecladoActivo) != 1) {
        // Raised before the restart, because Reiniciar reads it to choose between the repeat and
        // the menu.
        repetirOn = true;
        hud->ReinicioJuego1();
    } else {
        hud->ReinicioJuego1();
        hud->repeTeclado = true;  // the restart clears it when it closes its panel
        keys::SetInt(store(), keys::Publicidad, 3);
    }
}

void PanelBolas::RepetirPartidaDeInicio() {
    if (keys::GetInt(store(), keys::GuardarRepetir) != 1) return;
    if (!PuertaAbierta()) return;
    scrBotonesEdit->editarOn = false;
    toqueTubo = 0;
    btnRepiteUp->interactable = false;
    Tablero* tablero = scrTablero;
    if (keys::GetInt(store(), keys::TecladoActivo) == 1) {
        Ninguna();
        if (tablero) tablero->StartRoutine(tablero->BtnRepetirPartida());
    } else {
        PonerBolas(0);
        repetirOn = true;
        if (keys::GetInt(store(), keys::GuaradarNumBolas) == 75) {
            toqueTubo = 0;
            // RepetirPartidaCarga reads the mark from the store, so it is written there too; at 0
            // the 75 balls are repeated with their cut.
            keys::SetInt(store(), keys::GuardaToqueTubo, 0);
            PonerBolas(75);
        }
        scrDestruirBolas->BtnSelecBolas(numeroBolas);
        // Leaves the count at 0, from which RepetirPartidaCarga adds ten for each numbered tube.
        Ninguna();
        if (eng::Object* set = scene().FindWithTag("bolaPadre")) scene().Destroy(*set);
        if (tablero) {
            // The type is read first, as RepetirPartidaCarga asks Letras() to know how to count.
            partida->LeerTipo();
            tablero->InstaBolas();
            tablero->CambiarMaterialColor();
        }
        RepetirPartidaCarga();
    }
    keys::SetInt(store(), keys::Publicidad, 3);
}

void PanelBolas::RepetirPartidaCarga() {
    toqueTubo = keys::GetInt(store(), keys::GuardaToqueTubo);
    for (int j = 0; j < kTubos; ++j) {
        if (keys::GetInt(store(), keys::GuardarTapas, j) != 1) continue;
        Seleccionar(j, true);
        // Closed but not drawn until it opens.
        if (auto* c = tapaTubo[j]->Get<eng::Collider>()) c->SetTrigger(false);
        if (auto* r = tapaTubo[j]->Get<eng::MeshRenderer>()) r->SetEnabled(false);
        // Letters set the stored count anew at each tube; numbers add ten, so three tubes give 30.
        PonerBolas(Letras() ? keys::GetInt(store(), keys::GuaradNumBolasABC) : numeroBolas + 10);
    }
    // Eight stored tubes have added up to 80, and the preset needs 75.
    if (keys::GetInt(store(), keys::GuaradarNumBolas) == 75) PonerBolas(75);
    // A set made by hand has no cut, while a preset's cut is its own count.
    scrDestruirBolas->BtnSelecBolas(toqueTubo != 0 ? 0 : numeroBolas);
    MostrarTotal(numeroBolas);
    StartRoutine(RetardoRepetir());
}

eng::Routine PanelBolas::RetardoRepetir() {
    co_await eng::Wait(2);
    ComenzarRepetirAndNormal();
}

void PanelBolas::Register(reg::Registry& r) {
    // numeroBolas and numeroBolasSalen are read from partida itself and not from the copies here,
    // so they are right between two calls of Seguir.
    r.Class<PanelBolas>("PanelBolas")
        .Modelo("partida", &PanelBolas::partida)
        .Unica("scrAudioBolas", &PanelBolas::scrAudioBolas)
        .Unica("scrBotonesEdit", &PanelBolas::scrBotonesEdit)
        .Unica("scrCanvasUI", &PanelBolas::scrCanvasUI)
        .Unica("scrColorCuston", &PanelBolas::scrColorCuston)
        .Unica("scrDestruirBolas", &PanelBolas::scrDestruirBolas)
        .Unica("scrTablero", &PanelBolas::scrTablero)
        .Unica("scrUltimasDiezBolas", &PanelBolas::scrUltimasDiezBolas)
        .Unica("scrBombo", &PanelBolas::scrBombo)
        .Unica("scrCamaraMove", &PanelBolas::scrCamaraMove)
        .Unica("scrBtnPaLe", &PanelBolas::scrBtnPaLe, "a panel without the letter panel")
        .Unica("scrCantaNumeros", &PanelBolas::scrCantaNumeros, "a panel without the caller panel")
        .Ref("tubos", &PanelBolas::tubos)
        .OptionalRef("texOtraVez", &PanelBolas::texOtraVez, "a panel without its hint")
        .Ref("tapaTubo", &PanelBolas::tapaTubo)
        .Ref("tapaTuboSelec", &PanelBolas::tapaTuboSelec)
        .Ref("cuentaVueltas", &PanelBolas::cuentaVueltas)
        .Ref("tapaBombo", &PanelBolas::tapaBombo)
        .Ref("canvasBolas", &PanelBolas::canvasBolas)
        .Ref("canvasBolasUI", &PanelBolas::canvasBolasUI)
        .Ref("canvasUI", &PanelBolas::canvasUI)
        .Ref("texBtn75", &PanelBolas::texBtn75)
        .Ref("texBtn90", &PanelBolas::texBtn90)
        .Ref("texBtn100", &PanelBolas::texBtn100)
        .Ref("texTotalBolas", &PanelBolas::texTotalBolas)
        .Ref("btnComenZar", &PanelBolas::btnComenZar)
        .Ref("btnRepiteUp", &PanelBolas::btnRepiteUp)
        .Op("Todas", &PanelBolas::Todas)
        .Op("Bolas75", &PanelBolas::Bolas75)
        .Op("Bolas90", &PanelBolas::Bolas90)
        .Op("BolasABC", &PanelBolas::BolasABC)
        .Op("Ninguna", &PanelBolas::Ninguna)
        .Op("BtnSelecTubo", &PanelBolas::BtnSelecTubo)
        .Op("Comenzar", &PanelBolas::Comenzar)
        .Op("ComenzarRepetirAndNormal", &PanelBolas::ComenzarRepetirAndNormal)
        .Op("ComenzarDeTeclado", &PanelBolas::ComenzarDeTeclado)
        .Op("SacarBolas", &PanelBolas::SacarBolas)
        .Op("CompruebaTapas", &PanelBolas::CompruebaTapas)
        .Op("ComienzaElJuego", &PanelBolas::ComienzaElJuego)
        .Op("CuentaLasBolasDeTuboOf", &PanelBolas::CuentaLasBolasDeTuboOf)
        .Op("RetardoPuerta", &PanelBolas::RetardoPuerta)
        .Op("Reiniciar", &PanelBolas::Reiniciar)
        .Op("RecuperarPartida", &PanelBolas::RecuperarPartida)
        .Op("EditBolaOff", &PanelBolas::EditBolaOff)
        .Op("CuentaLasBolasDeTuboOn", &PanelBolas::CuentaLasBolasDeTuboOn)
        .Op("SeleccionLetras", &PanelBolas::SeleccionLetras)
        .Op("SeleccionNumeros", &PanelBolas::SeleccionNumeros)
        .Op("RepetirPartida", &PanelBolas::RepetirPartida)
        .Op("RepetirPartidaDeInicio", &PanelBolas::RepetirPartidaDeInicio)
        .Op("RepetirPartidaCarga", &PanelBolas::RepetirPartidaCarga)
        .Op("RetardoRepetir", &PanelBolas::RetardoRepetir)
        .Field("numeroBolas", [](const PanelBolas& c) -> reg::Value { return c.partida->bolas(); })
        .Field("numeroBolasSalen", [](const PanelBolas& c) -> reg::Value { return c.partida->vertidas(); })
        .Field("cuentaCiclos", &PanelBolas::cuentaCiclos)
        .Field("tecladoOnOk", &PanelBolas::tecladoOnOk)
        .Field("repetirOn", &PanelBolas::repetirOn)
        .Field("toqueTubo", &PanelBolas::toqueTubo)
        .Field("texTotalBolas",
               [](const PanelBolas& c) -> reg::Value {
                   return c.texTotalBolas ? c.texTotalBolas->text : std::string();
               })
        .Field("tubosSeleccionados", [](const PanelBolas& c) -> reg::Value {
            // The number falls during the filling, because Tapa clears a flag as it opens the lid.
            int n = 0;
            for (int on : c.tapaTuboOn) n += on == 1;
            return n;
        });
}
