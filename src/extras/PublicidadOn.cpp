/*
 * Checks from time to time that a web page can be reached, and puts up a notice when it cannot.
 * Update first follows the game, then shows a waiting notice, then runs the countdown that starts
 * Sondeo. A probe that succeeds sets the next countdown itself; one that fails only marks the
 * notice as waiting, and Cerrar is what sets the cycle going again. A close can also queue the
 * advert steps, the banner first and the interstitial after it, which do without their request
 * when the scene has no advert controller.
 */
#include "extras/PublicidadOn.h"

#include <utility>

#include "extras/ControlAnuncios.h"
#include "platform/net/HttpProbe.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/system/DeviceLanguage.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "state/Keys.h"
#include "state/Registry.h"
#include "state/Textos.h"

PublicidadOn::~PublicidadOn() {
    // Another component may have published itself in Awake since; only the one still published
    // clears the pointer.
    if (instancia == this) instancia = nullptr;
}

void PublicidadOn::Awake() {
    instancia = this;
    mostraOn = false;
    miCanva = object().Get<eng::Canvas>();
    MostrarAviso(false);
    if (texExplica)
        texExplica->text = textos::Texto(textos::Clave::AvisoConexion,
                                         textos::FilaElegida(store(), eng::DeviceLanguage::Of(engine())));
}

void PublicidadOn::TextoInvitacion(std::string idioma) {
    if (texExplica) texExplica->text = textos::Texto(textos::Clave::AvisoConexion, textos::FilaDe(idioma));
}

void PublicidadOn::MostrarAviso(bool visible) {
    // The canvas, not the object, is hidden: the countdown and the probe run on this object.
    if (miCanva) miCanva->SetEnabled(visible);
}

bool PublicidadOn::avisoVisible() const {
    return miCanva && miCanva->enabled();
}

bool PublicidadOn::EnJuego() const {
    return enJuego_;
}

void PublicidadOn::Update() {
    // Has to come before the test below: a game that starts in this very frame sets enJuego_ in
    // time to hold a waiting notice back.
    SeguirPartida();
    // Once the notice has shown with partidas at 3, partidaAviso is 3 as well, so another failed
    // probe at the menu stays pending until game 4 has started and ended.
    if (avisoPendiente && !enJuego_ && partidaAviso != partidas) {
        avisoPendiente = false;
        partidaAviso = partidas;
        MostrarAviso(true);
    }
    if (!mostraOn) return;
    tiempo -= time().deltaTime;
    if (tiempo <= 0) {
        // Cleared before the probe starts: a probe that answers at once sets the next countdown.
        mostraOn = false;
        StartRoutine(Sondeo());
    }
}

void PublicidadOn::SeguirPartida() {
    // Without the menu object no game is noticed: enJuego_ stays false and partidas does not rise,
    // so a failed probe's notice has no game to wait for.
    if (!canvasBolasUI) return;
    const bool menu = canvasBolasUI->activeSelf();
    const bool fin = texFinJuego && texFinJuego->activeSelf();
    if (enJuego_) {
        enJuego_ = !menu && !fin;
        return;
    }
    // A finished game's restart hides the sign before the menu shows: no balls are left then.
    if (menu || fin || keys::GetInt(store(), keys::BolasParaterminar) <= 0) return;
    enJuego_ = true;
    ++partidas;
    if (avisoVisible()) {
        Cerrar(false);
    } else if (!mostraOn && !avisoPendiente && !sondeando_) {
        // Idle: the first game begins the probes, as a close of the notice would.
        Cerrar(true);
    }
}

eng::Routine PublicidadOn::Sondeo() {
    sondeando_ = true;
    // Stays false when the engine has no probe service, which then counts as a failed probe.
    bool conectado = false;
    if (eng::HttpProbe* probe = engine().Service<eng::HttpProbe>()) {
        eng::HttpProbe::Request peticion = probe->Get(urlWeb);
        while (peticion.Poll() == eng::HttpProbe::State::Running) co_await eng::Wait(0);
        conectado = peticion.state() == eng::HttpProbe::State::Reached;
    }
    sondeando_ = false;
    if (!conectado) {
        // No countdown until the notice is closed; it shows once no game is in play.
        avisoPendiente = true;
        co_return;
    }
    avisoPendiente = false;
    MostrarAviso(false);
    tiempo = kTrasConexion;
    mostraOn = true;
}

void PublicidadOn::AvisoExit() {
    Cerrar(true);
}

void PublicidadOn::CambiaUrlWeb(std::string valor) {
    urlWeb = std::move(valor);
}

// With conAnuncios, a close at second 0 leads to the banner step at 5, the interstitial step at 7
// and the next probe at 25. A game that starts over the notice passes false and gets the countdown
// alone.
void PublicidadOn::Cerrar(bool conAnuncios) {
    MostrarAviso(false);
    avisoPendiente = false;
    tiempo = kTrasAviso;
    mostraOn = true;
    if (conAnuncios) banners_.push_back(Invoke([this] { RetardoBanner(); }, kBanner));
}

void PublicidadOn::RetardoBanner() {
    if (scrControlAnuncios) scrControlAnuncios->RequestBannerAd();
    intertis_.push_back(Invoke([this] { RetardoInterti(); }, kInterti));
    // Several closes within a few seconds make a single banner request.
    for (eng::TaskId id : banners_) CancelInvoke(id);
    banners_.clear();
}

void PublicidadOn::RetardoInterti() {
    // Banner steps that run less than two seconds apart each queue one of these; the first to run
    // drops the rest, so one request is made.
    for (eng::TaskId id : intertis_) CancelInvoke(id);
    intertis_.clear();
    if (scrControlAnuncios) scrControlAnuncios->RequestAndLoadInterstitialAd();
}

void PublicidadOn::Register(reg::Registry& r) {
    r.Class<PublicidadOn>("PublicidadOn")
        .Unica("scrControlAnuncios", &PublicidadOn::scrControlAnuncios, "a notice shown without adverts")
        .Op("AvisoExit", &PublicidadOn::AvisoExit)
        .Op("TextoInvitacion", &PublicidadOn::TextoInvitacion)
        .Op("CambiaUrlWeb", &PublicidadOn::CambiaUrlWeb)
        .Op("RetardoBanner", &PublicidadOn::RetardoBanner)
        .Op("RetardoInterti", &PublicidadOn::RetardoInterti)
        .Field("mostraOn", &PublicidadOn::mostraOn)
        .Field("tiempo", &PublicidadOn::tiempo)
        .Field("urlWeb", &PublicidadOn::urlWeb)
        .OptionalRef("texExplica", &PublicidadOn::texExplica, "a notice shown without its words")
        .OptionalRef("canvasBolasUI", &PublicidadOn::canvasBolasUI,
                     "a notice shown without the menu or the end sign")
        .OptionalRef("texFinJuego", &PublicidadOn::texFinJuego,
                     "a notice shown without the menu or the end sign")
        .Field("avisoPendiente", &PublicidadOn::avisoPendiente)
        .Field("partidas", &PublicidadOn::partidas)
        .Field("enJuego", [](const PublicidadOn& p) -> reg::Value { return p.EnJuego(); })
        .Field("aviso", [](const PublicidadOn& p) -> reg::Value { return p.avisoVisible(); })
        .Field("texExplica",
               [](const PublicidadOn& p) -> reg::Value { return p.texExplica ? p.texExplica->text : ""; });
}
