/*
 * Puts a newly drawn ball on a large panel with its words and takes it down when another draw
 * starts. Start reads the stored setting and subscribes Oir to the game; Oir only leaves notes in
 * pendiente_ and ocultar_, which Update acts on and clears in the next frame. Mostrar remembers
 * the lap counter's value in tiradas, and Update hides the panel once the counter has moved on
 * from it.
 */
#include "caller/CantoGrande.h"

#include "caller/AudioBolas.h"
#include "caller/NumberWords.h"
#include "draw/CuentaVueltas.h"
#include "game/Partida.h"
#include "looks/TextoCartas.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Time.h"
#include "platform/scene/Weak.h"
#include "platform/ui/Graphic.h"
#include "state/Keys.h"
#include "state/Registry.h"

CantoGrande::~CantoGrande() {
    // The listener holds this object's address, so the subscription ends with the object; partida
    // is null if no game was set.
    if (partida) partida->Baja(diario_);
}

void CantoGrande::Start() {
    // 0 means nothing is stored yet, so the default is written here once; a later start finds 1 or
    // 2 and keeps it.
    if (keys::GetInt(store(), keys::SaveCantoGrande) == 0)
        keys::SetInt(store(), keys::SaveCantoGrande, kEncendido);
    cantoOn = keys::GetInt(store(), keys::SaveCantoGrande) == kEncendido ? 1 : 0;
    diario_ = partida->Suscribir([this](const juego::Evento& e) { Oir(e); }, eng::LifeOf(*this));
    Ocultar();
    ColorBoton();
}

void CantoGrande::Oir(const juego::Evento& e) {
    contadas = partida->sacadas();
    switch (e.que) {
        case juego::Suceso::Sacada:
            // A game taken up again is not called again.
            if (!e.repetido) pendiente_ = e.bola;
            break;
        case juego::Suceso::Vertida:
        case juego::Suceso::Reiniciada:
            // A new game counts from none again.
            pendiente_.reset();
            // A replayed restart leaves the panel as it is.
            ocultar_ = !e.repetido;
            break;
        default:
            break;
    }
}

// Hiding comes before showing, so a restart and a draw told in the same frame end with the new
// ball on screen.
void CantoGrande::Update() {
    if (ocultar_) Ocultar();
    ocultar_ = false;
    if (pendiente_ && cantoOn == 1) Mostrar(*pendiente_);
    // Dropped even while the setting is off, or switching it on later would call an old ball.
    pendiente_.reset();
    // Up until the next draw begins, so a player who looks away meanwhile still finds it.
    if (mostrando && scrCuentaVueltas && scrCuentaVueltas->tiradas != tiradas) Ocultar();
}

void CantoGrande::Mostrar(const juego::Bola& bola) {
    const int numero = bola.numero;
    const keys::Tipo tipo = partida->tipo();
    const std::string& letra = bola.letra;
    const int idioma = scrAudioBolas ? scrAudioBolas->idiomaSelec : 0;

    // When the call ends, as the caller's voice will say it (in real time, while the game's clock
    // may run faster): noted for the board window and the tests; the call stays up longer.
    const eng::Audio* audio = engine().Service<eng::Audio>();
    const bool oida = audio && audio->listenerVolume() > 0 && !bola.carta;
    double largo = kSinVoz;
    // The real seconds left become game seconds: 2 left at time scale 3 give 2 * 3 + 1 = 7.
    if (oida && scrAudioBolas && scrAudioBolas->Hablando())
        largo = (scrAudioBolas->FinLlamada() - time().realTime) * engine().timeScale() + kMas;

    std::string palabras;
    if (bola.carta) {
        if (scrTextoCartas && numero >= 0 && numero < static_cast<int>(scrTextoCartas->texBolas.size()))
            palabras = scrTextoCartas->texBolas[static_cast<std::size_t>(numero)];
    } else if (tipo == keys::Tipo::Numeros || tipo == keys::Tipo::NumerosPropio) {
        palabras = NumberWords(numero, idioma);
    }
    const std::string etiqueta = BoardLabel(static_cast<int>(tipo), numero);
    // With a letter the text is like "B 12"; without one it is the label alone, or the bare number
    // where the label is empty, as for 0.
    if (texCanto)
        texCanto->text =
            letra.empty() ? (etiqueta.empty() ? std::to_string(numero) : etiqueta) : letra + " " + etiqueta;
    if (texPalabras) texPalabras->text = palabras;
    if (panelCanto) panelCanto->SetActive(true);
    mostrando = true;
    tiradas = scrCuentaVueltas ? scrCuentaVueltas->tiradas : 0;
    desde = time().time;
    // Only a record: Update takes the panel down by tiradas, not by this time.
    hasta = desde + largo;
}

void CantoGrande::Ocultar() {
    mostrando = false;
    if (panelCanto) panelCanto->SetActive(false);
}

void CantoGrande::ColorBoton() {
    if (imgBtnCanto) imgBtnCanto->color = cantoOn == 1 ? eng::Color::Green() : eng::Color::Red();
}

void CantoGrande::BtnCantoGrande() {
    cantoOn = cantoOn == 1 ? 0 : 1;
    // Off is stored as 2, since Start would take a 0 for a new store and switch the call on again.
    keys::SetInt(store(), keys::SaveCantoGrande, cantoOn == 1 ? kEncendido : kApagado);
    if (cantoOn == 0) Ocultar();
    ColorBoton();
}

// The caption fields read as empty text while their component is unset.
void CantoGrande::Register(reg::Registry& r) {
    r.Class<CantoGrande>("CantoGrande")
        .Modelo("partida", &CantoGrande::partida)
        .Unica("scrAudioBolas", &CantoGrande::scrAudioBolas)
        .Unica("scrTextoCartas", &CantoGrande::scrTextoCartas, "a scene without picture cards")
        .Unica("scrCuentaVueltas", &CantoGrande::scrCuentaVueltas,
               "without the lap counter a call stays up until the next")
        .Op("BtnCantoGrande", &CantoGrande::BtnCantoGrande)
        .Field("cantoOn", &CantoGrande::cantoOn)
        .Field("mostrando", &CantoGrande::mostrando)
        .Field("desde", [](const CantoGrande& c) -> reg::Value { return static_cast<float>(c.desde); })
        .Field("hasta", [](const CantoGrande& c) -> reg::Value { return static_cast<float>(c.hasta); })
        .Field("texCanto",
               [](const CantoGrande& c) -> reg::Value { return c.texCanto ? c.texCanto->text : ""; })
        .Field("texPalabras",
               [](const CantoGrande& c) -> reg::Value { return c.texPalabras ? c.texPalabras->text : ""; });
}
