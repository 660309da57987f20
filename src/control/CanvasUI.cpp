/*
 * Runs the draw's HUD: its counter, buttons, notices, ball limit, automatic mode, settings and
 * restart. The game in partida owns the state; the count fields are copies that Seguir refreshes,
 * both on the game's events and after calls that change it. BtnComienza starts a draw, and when
 * the ball reaches its support BolaEnSoporte either ends the stretch or, in automatic mode, leads
 * back to BtnComienza, after the voice if need be. The delayed steps are routines, so the flags
 * they read after a wait may have changed since they were started.
 */
#include "control/CanvasUI.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "caller/AudioBolas.h"
#include "control/PalabrasHud.h"
#include "control/Tablero.h"
#include "control/UltimasDiezBolas.h"
#include "draw/Bombo.h"
#include "draw/CamaraMove.h"
#include "draw/Cuenco.h"
#include "draw/CuentaVueltas.h"
#include "draw/EffectSound.h"
#include "game/Partida.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/scene/Weak.h"
#include "platform/system/Opener.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "state/Historial.h"
#include "state/Keys.h"
#include "state/Registry.h"
#include "state/Velocidades.h"

#ifndef BOMBO_OTHER_APP_URL
// Used by BtnNewApp; a build that defines the macro beforehand replaces this default.
#define BOMBO_OTHER_APP_URL ""
#endif

namespace {
constexpr eng::Color kRojo = eng::Color::Red();
constexpr eng::Color kVerde = eng::Color::Green();
constexpr eng::Color kBlanco = eng::Color::White();
constexpr float kGiroCuenta = 20;  // degrees per second of game time, times speed
constexpr int kSinLimite = juego::Partida::kSinLimite;

// Accepts null, because several of the references registered below may be absent from a HUD.
void Mostrar(eng::Object* o, bool on) {
    if (o) o->SetActive(on);
}
void Colorear(eng::Text* t, eng::Color c) {
    if (t) t->color = c;
}
}  // namespace

CanvasUI::~CanvasUI() {
    // Another CanvasUI may have taken over instancia in its own Awake; only the current holder may
    // clear it.
    if (instancia == this) instancia = nullptr;
    // The subscribed function holds `this`, so the subscription is given back before the object
    // goes.
    if (partida) partida->Baja(diario_);
}

// The count follows the game: each drawn ball is counted on screen as it is drawn.
void CanvasUI::Oir(const juego::Evento& e) {
    // Seguir refreshes the copies without touching the counter text, while SumaBolas does both. A
    // draw flagged repetido therefore leaves the text as it is.
    if (e.que == juego::Suceso::Sacada && !e.repetido)
        SumaBolas();
    else
        Seguir();
}

void CanvasUI::Awake() {
    instancia = this;
}

void CanvasUI::Start() {
    // The limit never outlives a launch.
    partida->QuitarLimite();
    // The value kept in diario_ is what the destructor needs to end the subscription.
    diario_ = partida->Suscribir([this](const juego::Evento& e) { Oir(e); }, eng::LifeOf(*this));
    if (keys::GetInt(store(), keys::GuardarPartida) == 1) Colorear(btnRecupera, kVerde);
    if (keys::GetInt(store(), keys::GuardarRepetir) == 1) Colorear(btnRepetir, kVerde);

    // Tens and units of the limit as the player sets it, each 0 to 9.
    dece = 0;
    uni = 0;
    for (eng::Text* t : {texNuLimite, texNuLimiteSalir})
        if (t) {
            t->text = "OFF";
            t->color = kRojo;
        }
    for (eng::Image* i : {imgBtnLimite, imgBtnLimiteSalir})
        if (i) i->color = kRojo;

    luzUltima->object().SetActive(false);
    Mostrar(texFinJuego, false);

    Seguir();
    btnAjusteOn = true;
    repeTeclado = false;

    // The text is set although the counter is hidden a few lines below, so that it is right when
    // ActivarCanvas shows it.
    TextoCuenta("0");
    texBolasNombre->text.clear();
    btnAutoOn = false;

    MostrarCuentaObjetos(false);
    DesActivarBtnGoo();
    Velocidad();
}

void CanvasUI::Update() {
    // At speed 1 a full turn takes 360 / 20 = 18 s of game time.
    texBolas3d->transform().Rotate(eng::Vec3::Up(), kGiroCuenta * time().deltaTime * speed);
    Avisos();
}

// Called from each Update. It settles two separate things: the words beside the count, and the
// notice, which serves both the mixing and the pause at the limit.
void CanvasUI::Avisos() {
    // A set just poured in is mixed before the first draw can begin: up to 20 s of game time.
    const bool mezcla = scrBombo->Mezclando() && cuentaBolas == 0 && cuentaBolasFin > 0;
    // The slash in the counter text, as in "3/20", is the sign that a limit is being shown;
    // MostrarCuenta and the restart texts put it there.
    const bool rotulo =
        texBolas && texBolas->object().activeInHierarchy() && texBolas->text.find('/') != std::string::npos;
    if (texBolasRotulo) texBolasRotulo->object().SetActive(rotulo);
    // The part of the mixing already done: with a quarter of Bombo::kMezcla left it is 0.75.
    // Outside mixing it is -1, which a reader can tell from a mix just begun.
    avisoMezcla = mezcla ? std::clamp(1 - scrBombo->mezcla / Bombo::kMezcla, 0.0f, 1.0f) : -1;
    const bool aviso = mezcla || pausaLimite;
    // The panel is switched only when its state differs, not on every frame.
    if (panelAviso && panelAviso->activeSelf() != aviso) panelAviso->SetActive(aviso);
    // Nothing to write, so the language lookup and the building of texts are skipped.
    if (!aviso && !rotulo) return;
    const int idioma = keys::GetInt(store(), keys::IdiomaSelec);
    if (rotulo && texBolasRotulo) texBolasRotulo->text = palabras_hud::RotuloCuenta(idioma);
    if (!aviso) return;
    if (imgAvisoBarra) {
        // The bar belongs to the mixing only. In a limit pause it is off, and the -1 in
        // avisoMezcla is raised to 0 before it is used as a fill.
        imgAvisoBarra->SetEnabled(mezcla);
        imgAvisoBarra->SetFillAmount(std::max(avisoMezcla, 0.0f));
    }
    if (!texAviso) return;
    if (mezcla) {
        // The seconds a player waits, whatever the game speed.
        const float escala = std::max(engine().timeScale(), 0.01f);
        // Game seconds become real ones: 12 left at time scale 2 read as 6. Rounding up keeps the
        // number from reaching 0 while time is left, and the floor of 0.01 on the scale prevents a
        // division by zero.
        texAviso->text =
            palabras_hud::Mezclando(idioma, static_cast<int>(std::ceil(scrBombo->mezcla / escala)));
    } else {
        texAviso->text = palabras_hud::Pausa(idioma, cuentaBolas);
    }
}

// --- helpers -----------------------------------------------------------------------------------

void CanvasUI::Seguir() {
    // Values are copied from the game, not added up, so an extra call does no harm. Code that
    // changes the game must call this before it reads the three fields.
    cuentaBolas = partida->sacadas();
    cuentaBolasFin = partida->quedan();
    cuentaBolaLimite = partida->restantes();
}

void CanvasUI::TextoCuenta(const std::string& texto) {
    texBolas->text = texto;
}

void CanvasUI::MostrarCuenta(bool conLimite) {
    std::string t = std::to_string(cuentaBolas);
    // The second number is what the game reports through restantes(), not the limit itself.
    if (conLimite) t += "/" + std::to_string(cuentaBolaLimite);
    TextoCuenta(t);
}

void CanvasUI::MostrarCuentaObjetos(bool on) {
    Mostrar(texBolas3d, on);
    texBolas->object().SetActive(on);
}

void CanvasUI::TintarAuto(eng::Color c) {
    for (eng::Object* o : {btnAuto, btnAuto1})
        if (o)
            if (auto* img = o->Get<eng::Image>()) img->color = c;
}

// A missing animator reads as false, so a panel that is absent counts as closed.
bool CanvasUI::Parametro(eng::Animator* a, const char* nombre) const {
    return a && a->GetBool(nombre);
}

void CanvasUI::Parametro(eng::Animator* a, const char* nombre, bool valor) {
    if (a) a->SetBool(nombre, valor);
}

// --- draw control ------------------------------------------------------------------------------

void CanvasUI::BtnComienza() {
    // With no balls left nothing is started, yet the settings are still locked below.
    if (cuentaBolasFin > 0) {
        pausaLimite = false;
        scrCuentaVueltas->BtnIniciaBombo();
        DesActivarBtnGoo();
        // This must come before btnAjusteOn is cleared, as BtnAjustes closes the panel only while
        // that flag is set. In automatic mode BtnAjustes calls back here, but it lowers "ajuste"
        // first, so the nesting ends there.
        if (Parametro(panelAjuste, "ajuste")) BtnAjustes();
        // A draw started by hand hides the automatic buttons while it runs.
        if (!btnAutoOn) {
            Mostrar(btnAuto, false);
            Mostrar(btnAuto1, false);
        }
    }
    btnAjusteOn = false;
}

void CanvasUI::ActivarBtnGoo() {
    // In automatic mode the draws start themselves, so the manual button stays hidden.
    Mostrar(btnGoo, !btnAutoOn);
    // A draw without automatic mode hid its button; the player may want it for the next one.
    Mostrar(btnAuto, true);
    ActivarCanvas();
    // Lifts the lock that BtnComienza put on the settings.
    btnAjusteOn = true;
}

void CanvasUI::DesActivarBtnGoo() {
    Mostrar(btnGoo, false);
}

// The counterpart of DesActivarCanvas: the two canvases trade places, and the counter is shown
// along with canvaUI.
void CanvasUI::ActivarCanvas() {
    canvaUI->SetEnabled(true);
    canvaUIbola->SetEnabled(false);
    MostrarCuentaObjetos(true);
}

void CanvasUI::DesActivarCanvas() {
    canvaUI->SetEnabled(false);
    canvaUIbola->SetEnabled(true);
    MostrarCuentaObjetos(false);
}

// --- counting ----------------------------------------------------------------------------------

void CanvasUI::BolasFinJuego(int valor) {
    // The text is written before the drum is filled, so it uses cuentaBolaLimite as the last
    // Seguir left it.
    if (partida->limite() == kSinLimite)
        TextoCuenta("0");
    else
        TextoCuenta("0/" + std::to_string(cuentaBolaLimite));
    keys::SetInt(store(), keys::Publicidad, 3);
    partida->Llena(valor, engine().random().seed());
    // BtnComienza tests cuentaBolasFin, so the copies must be taken again once the drum is full.
    Seguir();
}

void CanvasUI::SumaBolas() {
    // Goes first, because MostrarCuenta prints the copies and not the game's own values.
    Seguir();
    MostrarCuenta(partida->limite() != kSinLimite);
}

void CanvasUI::TexNuBolasReinicio() {
    // Asks the game for the limit directly, so it does not depend on an earlier Seguir. An active
    // limit of 20 reads "0/20".
    if (partida->limiteActivo())
        TextoCuenta("0/" + std::to_string(partida->limite()));
    else
        TextoCuenta("0");
}

// --- end of a game -----------------------------------------------------------------------------

void CanvasUI::BolaEnSoporte() {
    if (partida->terminada()) StartRoutine(RetardoFinJuego());
    if (partida->EnLimite()) {
        // Switched off before the test below, so reaching the limit does not start another ball.
        // The call is a toggle, hence the check in front of it.
        if (btnAutoOn) BtnAutoOnOff();
        StartRoutine(RetardoFinJuego());
    }
    if (!btnAutoOn) return;
    // A call in two languages outlasts the fastest draw: the next waits for it, or the voice
    // falls behind ball after ball.
    if (scrAudioBolas && scrAudioBolas->SegundaVoz() >= 0 && scrAudioBolas->Hablando())
        esperaVoz_ = StartRoutine(EsperaVoz());
    else
        BtnComienza();
}

// Looks again on each frame until the voice is silent. Automatic mode is tested once more at the
// end, since it may have been switched off meanwhile.
eng::Routine CanvasUI::EsperaVoz() {
    while (scrAudioBolas->Hablando()) co_await eng::Wait(0);
    // This routine is past its wait, so PararEsperaVoz must no longer find it.
    esperaVoz_ = 0;
    if (btnAutoOn) BtnComienza();
}

// In this and the next two handlers the ball passed in is not used; what they need comes from
// partida.
void CanvasUI::EnSoporte(const juego::Bola&) {
    BolaEnSoporte();
}

// The name of the previous ball is wiped while the next one is in flight.
void CanvasUI::EnVuelo(const juego::Bola&) {
    texBolasNombre->text.clear();
}

void CanvasUI::EnTablero(const juego::Bola&) {
    PosiAroLuz();
}

void CanvasUI::CompruebaFinJuego() {
    // For an end that no landing ball announces, such as a recovered game that was already over.
    if (partida->terminada()) StartRoutine(RetardoFinJuego());
}

void CanvasUI::FinJuego() {
    StartRoutine(RetardoFinJuego());
}

eng::Routine CanvasUI::RetardoFinJuego() {
    co_await eng::Wait(1);
    // The sign's source plays as the sign is shown, at the effects volume set here.
    if (fx::ListenerOn(*this))
        if (auto* s = texFinJuego->Get<eng::AudioSource>())
            s->SetVolume(keys::GetFloat(store(), keys::saveAudioFx));
    // The game decides which kind of end this is: true means it has opened a new stretch after a
    // limit, false that the game is over and the sign is due.
    if (partida->NuevoTramo()) {
        // Only a pause at the limit: a new stretch of the same length begins.
        btnAjusteOn = true;
        // The new stretch changes the remaining count, so the copies are refreshed before the
        // counter is written.
        Seguir();
        MostrarCuenta(true);
        pausaLimite = true;
    } else {
        scrBombo->ParaBomboFin();
        Mostrar(texFinJuego, true);
    }
    // BolaEnSoporte has usually switched it off already at a limit; without this test the toggle
    // would turn it on again.
    if (btnAutoOn) BtnAutoOnOff();
    scrCuenco->btnToqueBola();
}

// --- automatic mode ----------------------------------------------------------------------------

void CanvasUI::BtnAutoOnOff() {
    btnAutoOn = !btnAutoOn;
    if (btnAutoOn) {
        Mostrar(btnAuto1, true);
        TintarAuto(kVerde);
        DesActivarBtnGoo();
        // The first draw comes from a short routine, not from this call; later ones follow from
        // BolaEnSoporte.
        StartRoutine(RetardoAutoComienza());
    } else {
        TintarAuto(kRojo);
        // Brings back the main canvas and unlocks the settings as well as showing the button.
        // Btn2AutoOnOff is the way to switch off without these effects.
        ActivarBtnGoo();
        PararEsperaVoz();
    }
}

// Sets the mode off instead of toggling it, and leaves the canvases, the manual button and the
// settings lock as they are.
void CanvasUI::Btn2AutoOnOff() {
    btnAutoOn = false;
    TintarAuto(kRojo);
    PararEsperaVoz();
}

// Turned on again, automatic mode starts its own draw: the waiting one would be a second.
void CanvasUI::PararEsperaVoz() {
    // Zero means that no routine is waiting for the voice.
    if (esperaVoz_) StopRoutine(esperaVoz_);
    esperaVoz_ = 0;
}

eng::Routine CanvasUI::RetardoAutoComienza() {
    co_await eng::Wait(0.2);
    BtnComienza();
}

// --- settings panel ----------------------------------------------------------------------------

void CanvasUI::BtnAjustes() {
    // While a limit is active or the game is over, the settings open even if BtnComienza had
    // locked them.
    if (partida->limiteActivo() || partida->terminada()) btnAjusteOn = true;
    if (btnAjusteOn) {
        if (Parametro(panelAjuste, "ajuste")) {
            // Opening the panel put the clock at normal speed; closing it returns to the stored
            // one.
            Velocidad();
            Parametro(panelAjuste, "ajuste", false);
            // The restart and caller panels are closed together with the settings they belong to.
            Parametro(BtnReset, "btnReset", false);
            Parametro(cantaNume, "cantaNumero", false);
            // Automatic mode was held while the panel was open and goes on with a new draw.
            if (btnAutoOn) BtnComienza();
            scrBombo->ActivaBomboDeMenu();
        } else {
            scrBombo->ParaBomboDeMenu();
            // The panel runs at normal speed, whatever the speed of the game.
            engine().SetTimeScale(1);
            Parametro(panelAjuste, "ajuste", true);
            StartRoutine(RetardoAjustesBtn());
        }
    }
    // Runs even when the panel is locked. Once the stored 2 has become 3, DeSactivarRepetir no
    // longer clears repeTeclado.
    if (keys::GetInt(store(), keys::Publicidad) == 2) keys::SetInt(store(), keys::Publicidad, 3);
}

eng::Routine CanvasUI::RetardoAjustesBtn() {
    co_await eng::Wait(0.3);
    Mostrar(btnAuto, true);
    Mostrar(btnAuto1, true);
    Mostrar(btnGoo, true);
}

// --- restart -----------------------------------------------------------------------------------

void CanvasUI::BtnReinicio() {
    if (!Parametro(BtnReset, "btnReset")) {
        // The flag is raised before ReinicioJuego because the two methods call each other. If
        // panelrepetir is already showing, ReinicioJuego hides it and calls back here, and the
        // raised flag sends that call to the other branch, where it ends.
        Parametro(BtnReset, "btnReset", true);
        ReinicioJuego();
    } else {
        Parametro(BtnReset, "btnReset", false);
    }
    Velocidad();
}

void CanvasUI::ReinicioJuego() {
    // A toggle: it shows the panel when hidden. Hiding it also drops repeTeclado and lowers
    // "btnReset" if that is still up.
    if (panelrepetir->activeSelf()) {
        panelrepetir->SetActive(false);
        repeTeclado = false;
        if (Parametro(BtnReset, "btnReset")) BtnReinicio();
    } else {
        panelrepetir->SetActive(true);
    }
}

void CanvasUI::CerrarReinicioJuego() {
    // Acts only while a saved game is on record, and then toggles the panel like any other call.
    if (keys::GetInt(store(), keys::GuardarPartida) == 1) ReinicioJuego();
}

void CanvasUI::ReinicioJuego1() {
    // The game is reset first; the label colours, counts and texts below all read its new state or
    // the store.
    partida->Reiniciar();
    pausaLimite = false;
    if (scrUltimasDiezBolas) scrUltimasDiezBolas->BorrarTextos();
    // Being a toggle, this hides panelrepetir only if it is showing on entry.
    ReinicioJuego();
    // Unlike Start, this also sets white, since a label may be green from before.
    Colorear(btnRecupera, keys::GetInt(store(), keys::GuardarPartida) == 1 ? kVerde : kBlanco);
    Colorear(btnRepetir, keys::GetInt(store(), keys::GuardarRepetir) == 1 ? kVerde : kBlanco);

    luzUltima->object().SetActive(false);
    Mostrar(texFinJuego, false);
    Parametro(BtnReset, "btnReset", false);
    // The settings panel is closed through its animator and not through BtnAjustes, which would
    // start a draw in automatic mode. That is why Velocidad is called below: the clock may still
    // be at the panel's normal speed.
    Parametro(panelAjuste, "ajuste", false);
    Parametro(cantaNume, "cantaNumero", false);

    scrCamaraMove->CamaraMenu();
    canvaUI->SetEnabled(false);

    // The copies must be fresh before the counter text is built from them.
    Seguir();
    if (partida->limiteActivo()) {
        TextoCuenta("0/" + std::to_string(cuentaBolaLimite));
    } else {
        TextoCuenta("0");
    }

    MostrarCuentaObjetos(false);
    Velocidad();
    StartRoutine(RetardoDestruir());
    keys::SetInt(store(), keys::Publicidad, 3);
    // Switched off without bringing the display back: the camera is on its way to the menu, where
    // the HUD stays off.
    if (btnAutoOn) Btn2AutoOnOff();
}

eng::Routine CanvasUI::RetardoDestruir() {
    // The last game's balls, taken now: the camera may reach the menu within the wait, and the
    // panel's reset lays out the next game's set in the tubes, which must stay.
    std::vector<eng::Weak<eng::Object>> ultimas;
    // Weak references, because a ball may be destroyed by other code during the wait; such an
    // entry then reads as null and is skipped.
    for (eng::Object* bola : scene().FindAllWithTag("bola")) ultimas.emplace_back(bola);
    co_await eng::Wait(0.3);
    for (eng::Object* bola : ultimas)
        if (bola) scene().Destroy(*bola);
    scrTablero->ActivarLuces();
    // With TecladoActivo other than 1 the panel opens at once and the request is used up. With 1
    // the request is kept, 2 is stored in Publicidad, and the panel opens after one more second.
    if (repeTeclado && keys::GetInt(store(), keys::TecladoActivo) != 1) {
        if (scrPanelBolas) scrPanelBolas->AbrirTeclado();
        repeTeclado = false;
    } else if (repeTeclado) {
        keys::SetInt(store(), keys::Publicidad, 2);
        StartRoutine(RetardoRepitoTeclado());
    }
}

eng::Routine CanvasUI::RetardoRepitoTeclado() {
    co_await eng::Wait(1);
    if (scrPanelBolas) scrPanelBolas->AbrirTeclado();
}

void CanvasUI::DeSactivarRepetir() {
    // Only while Publicidad is 2 does this cancel the repeat that RetardoDestruir left standing. A
    // stored 0 becomes 1; other values are left alone.
    if (keys::GetInt(store(), keys::Publicidad) == 2) repeTeclado = false;
    if (keys::GetInt(store(), keys::Publicidad) == 0) keys::SetInt(store(), keys::Publicidad, 1);
}

// --- other -------------------------------------------------------------------------------------

void CanvasUI::Velocidad() {
    // A stored speed with no entry gives null, and the previous speed and time scale stay in
    // force. The factor drives the animations here, the scale drives the engine's clock.
    if (const velocidades::Velocidad* v = velocidades::Para(keys::GetInt(store(), keys::SaveSpeed))) {
        speed = v->factor;
        engine().SetTimeScale(v->escala);
    }
    luzUltima->speed = speed;
}

void CanvasUI::PosiAroLuz() {
    AroEn(partida->ultima().numero);
}

void CanvasUI::AroEn(int bola) {
    luzUltima->object().SetActive(true);
    // If there is no slot for the ball, the ring is shown where it last stood.
    if (eng::Object* ranura = scrTablero ? scrTablero->Ranura(bola) : nullptr)
        luzUltima->transform().SetPosition(ranura->transform().position());
}

void CanvasUI::RecuperarPartida() {
    partida->Recuperar();
    // The recovered game brings its own counts, so they are copied before the counter is written
    // from them.
    Seguir();
    TextoCuenta(std::to_string(cuentaBolas));
    // The ring marks the last drawn ball.
    if (const int ultima = partida->ultima().numero; ultima > 0)
        AroEn(ultima);
    else if (luzUltima)
        luzUltima->object().SetActive(false);
    // The game may have been saved at its end, when no further ball would land to announce it.
    CompruebaFinJuego();
}

void CanvasUI::BtnNewApp() {
    // Does nothing where the engine offers no opener.
    if (eng::Opener* opener = engine().Service<eng::Opener>()) opener->Open(BOMBO_OTHER_APP_URL);
}

// --- the ball limit ----------------------------------------------------------------------------

void CanvasUI::BtnLImiteDeBolas() {
    if (!partida->limiteActivo()) {
        partida->ActivarLimite();
        for (eng::Image* i : {imgBtnLimite, imgBtnLimiteSalir})
            if (i) i->color = kVerde;
        // The limit is entered afresh each time it is switched on; the two digits start as "00",
        // and PonerLimite is first called when one of them is changed.
        dece = 0;
        uni = 0;
        const std::string valor = std::to_string(dece) + std::to_string(uni);
        for (eng::Text* t : {texNuLimite, texNuLimiteSalir})
            if (t) {
                t->text = valor;
                t->color = kBlanco;
            }
        Seguir();
    } else {
        partida->DesactivarLimite();
        for (eng::Image* i : {imgBtnLimite, imgBtnLimiteSalir})
            if (i) i->color = kRojo;
        for (eng::Text* t : {texNuLimite, texNuLimiteSalir})
            if (t) {
                t->text = "OFF";
                t->color = kRojo;
            }
        // Without the slash in the text, Avisos also hides the words beside the count on its next
        // pass.
        MostrarCuenta(false);
        // The pause notice belongs to the limit and goes with it.
        pausaLimite = false;
    }
}

void CanvasUI::BtnLimiteDece(int d) {
    if (!partida->limiteActivo()) return;
    // Going past 9 returns to 0 and does not carry: 9 + 1 gives 0, and so does 7 + 5.
    dece = dece + d < 10 ? dece + d : 0;
    LImiteDeBolas(dece, uni);
}

void CanvasUI::BtnLimiteUni(int u) {
    if (!partida->limiteActivo()) return;
    // Wraps by itself too, so the tens never change with the units: 19 goes to 10.
    uni = uni + u < 10 ? uni + u : 0;
    LImiteDeBolas(dece, uni);
}

// Puts the two digits on both labels and makes them the game's limit, from 0 to 99.
void CanvasUI::LImiteDeBolas(int d, int u) {
    const std::string texto = std::to_string(d) + std::to_string(u);
    texNuLimite->text = texto;
    texNuLimiteSalir->text = texto;
    // Base 10 is given outright because of the leading zero: "08" must read as 8, and automatic
    // base detection would take it for octal.
    partida->PonerLimite(static_cast<int>(std::strtol(texto.c_str(), nullptr, 10)));
    Seguir();
    MostrarCuenta(true);
}

// Lists the members under text names for the registry. The names are separate strings, so renaming
// a member in C++ does not change them. Entries with a reason text are those a HUD may lack, and
// the methods above check them for null before use.
void CanvasUI::Register(reg::Registry& r) {
    // A missing label reads as an empty string, so the fields can be read on a HUD without it.
    auto texto = [](eng::Text* t) -> reg::Value { return t ? t->text : std::string(); };
    r.Class<CanvasUI>("CanvasUI")
        .Modelo("partida", &CanvasUI::partida)
        .Unica("scrTablero", &CanvasUI::scrTablero)
        .Unica("scrUltimasDiezBolas", &CanvasUI::scrUltimasDiezBolas, "a HUD shown without the last ten")
        .Unica("scrCamaraMove", &CanvasUI::scrCamaraMove)
        .Unica("scrPanelBolas", &CanvasUI::scrPanelBolas, "a HUD shown without the ball-set menu")
        .Unica("scrBombo", &CanvasUI::scrBombo)
        .Unica("scrCuenco", &CanvasUI::scrCuenco)
        .Ref("btnGoo", &CanvasUI::btnGoo)
        .Ref("btnAuto", &CanvasUI::btnAuto)
        .Ref("btnAuto1", &CanvasUI::btnAuto1)
        .Ref("texFinJuego", &CanvasUI::texFinJuego)
        .Ref("canvaUI", &CanvasUI::canvaUI)
        .Ref("canvaUIbola", &CanvasUI::canvaUIbola)
        .Unica("scrCuentaVueltas", &CanvasUI::scrCuentaVueltas)
        .Unica("scrAudioBolas", &CanvasUI::scrAudioBolas, "a HUD without the voice")
        .Ref("texBolas", &CanvasUI::texBolas)
        .Ref("texBolasNombre", &CanvasUI::texBolasNombre)
        .Ref("texBolas3d", &CanvasUI::texBolas3d)
        .Ref("BtnReset", &CanvasUI::BtnReset)
        .Ref("luzUltima", &CanvasUI::luzUltima)
        .OptionalRef("cantaNume", &CanvasUI::cantaNume, "a HUD without the caller panel")
        .OptionalRef("panelAviso", &CanvasUI::panelAviso, "a HUD without its notice")
        .OptionalRef("texAviso", &CanvasUI::texAviso, "a HUD without its notice")
        .OptionalRef("imgAvisoBarra", &CanvasUI::imgAvisoBarra, "a HUD without its notice")
        .OptionalRef("texBolasRotulo", &CanvasUI::texBolasRotulo, "a HUD without the words of the count")
        .Field("pausaLimite", &CanvasUI::pausaLimite)
        .Field("avisoMezcla", &CanvasUI::avisoMezcla)
        .Field(
            "avisoVisible",
            [](const CanvasUI& c) -> reg::Value { return c.panelAviso && c.panelAviso->activeInHierarchy(); })
        .Field("texAviso", [texto](const CanvasUI& c) -> reg::Value { return texto(c.texAviso); })
        .Field("texBolasRotulo",
               [](const CanvasUI& c) -> reg::Value {
                   // Avisos hides this label without clearing it, so the old words are reported
                   // only while it is visible.
                   return c.texBolasRotulo && c.texBolasRotulo->object().activeInHierarchy()
                              ? c.texBolasRotulo->text
                              : std::string();
               })
        .Ref("panelAjuste", &CanvasUI::panelAjuste)
        .OptionalRef("btnRecupera", &CanvasUI::btnRecupera, "a HUD without the menu's labels")
        .OptionalRef("btnRepetir", &CanvasUI::btnRepetir, "a HUD without the menu's labels")
        .Ref("texNuLimite", &CanvasUI::texNuLimite)
        .Ref("texNuLimiteSalir", &CanvasUI::texNuLimiteSalir)
        .Ref("panelrepetir", &CanvasUI::panelrepetir)
        .Ref("imgBtnLimite", &CanvasUI::imgBtnLimite)
        .Ref("imgBtnLimiteSalir", &CanvasUI::imgBtnLimiteSalir)
        .Op("ActivarBtnGoo", &CanvasUI::ActivarBtnGoo)
        .Op("BolasFinJuego", &CanvasUI::BolasFinJuego)
        .Op("BtnAutoOnOff", &CanvasUI::BtnAutoOnOff)
        .Op("BtnComienza", &CanvasUI::BtnComienza)
        .Op("DesActivarCanvas", &CanvasUI::DesActivarCanvas)
        .Op("PosiAroLuz", &CanvasUI::PosiAroLuz)
        .Op("RecuperarPartida", &CanvasUI::RecuperarPartida)
        .Op("ReinicioJuego1", &CanvasUI::ReinicioJuego1)
        .Op("RetardoFinJuego", &CanvasUI::RetardoFinJuego)
        .Op("SumaBolas", &CanvasUI::SumaBolas)
        .Op("BolaEnSoporte", &CanvasUI::BolaEnSoporte)
        .Op("TexNuBolasReinicio", &CanvasUI::TexNuBolasReinicio)
        .Op("Velocidad", &CanvasUI::Velocidad)
        .Op("DesActivarBtnGoo", &CanvasUI::DesActivarBtnGoo)
        .Op("ActivarCanvas", &CanvasUI::ActivarCanvas)
        .Op("CompruebaFinJuego", &CanvasUI::CompruebaFinJuego)
        .Op("FinJuego", &CanvasUI::FinJuego)
        .Op("Btn2AutoOnOff", &CanvasUI::Btn2AutoOnOff)
        .Op("RetardoAutoComienza", &CanvasUI::RetardoAutoComienza)
        .Op("BtnAjustes", &CanvasUI::BtnAjustes)
        .Op("RetardoAjustesBtn", &CanvasUI::RetardoAjustesBtn)
        .Op("BtnReinicio", &CanvasUI::BtnReinicio)
        .Op("ReinicioJuego", &CanvasUI::ReinicioJuego)
        .Op("CerrarReinicioJuego", &CanvasUI::CerrarReinicioJuego)
        .Op("RetardoDestruir", &CanvasUI::RetardoDestruir)
        .Op("RetardoRepitoTeclado", &CanvasUI::RetardoRepitoTeclado)
        .Op("DeSactivarRepetir", &CanvasUI::DeSactivarRepetir)
        .Op("BtnNewApp", &CanvasUI::BtnNewApp)
        .Op("BtnLImiteDeBolas", &CanvasUI::BtnLImiteDeBolas)
        .Op("BtnLimiteDece", &CanvasUI::BtnLimiteDece)
        .Op("BtnLimiteUni", &CanvasUI::BtnLimiteUni)
        .Op("LImiteDeBolas", &CanvasUI::LImiteDeBolas)
        .Field("btnAutoOn", &CanvasUI::btnAutoOn)
        .Field("btnAjusteOn", &CanvasUI::btnAjusteOn)
        .Field("repeTeclado", &CanvasUI::repeTeclado)
        .Field("cuentaBolas", &CanvasUI::cuentaBolas)
        .Field("cuentaBolasFin", &CanvasUI::cuentaBolasFin)
        .Field("cuentaBolaLimite", &CanvasUI::cuentaBolaLimite)
        .Field("speed", &CanvasUI::speed)
        .Field("dece", &CanvasUI::dece)
        .Field("uni", &CanvasUI::uni)
        .Field("texBolasNombre", [texto](const CanvasUI& c) { return texto(c.texBolasNombre); })
        .Field("texBolas",
               [](const CanvasUI& c) -> reg::Value { return c.texBolas ? c.texBolas->text : std::string(); })
        .Field("texNuLimite", [texto](const CanvasUI& c) { return texto(c.texNuLimite); })
        .Field("texNuLimiteSalir", [texto](const CanvasUI& c) { return texto(c.texNuLimiteSalir); });
}
