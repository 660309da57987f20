/*
 * Checks the connection after a countdown and shows a notice when the check fails. AvisoExit
 * closes the notice and starts the countdown, Update counts it down and starts Sondeo, and Sondeo
 * either starts a new countdown or shows the notice and stops. Each close also schedules a banner
 * request and, after it, an interstitial one through ControlAnuncios.
 */
#include "extras/PublicidadOn.h"

#include "extras/ControlAnuncios.h"
#include "extras/PorIdioma.h"
#include "platform/net/HttpProbe.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/system/DeviceLanguage.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "state/Registry.h"

namespace {

constexpr PorIdioma kAviso{
    "ATENCION: Esta App necesita conexión de datos , en caso contrario puede que la App no funcione "
    "correctamente.",
    "ATENÇÃO: Este aplicativo precisa de uma conexão de dados, caso contrário, o aplicativo pode não "
    "funcionar corretamente.",
    "ATTENTION: cette application nécessite une connexion de données, sinon l'application risque de ne "
    "pas fonctionner correctement.",
    "ATTENTION: This App needs a data connection, otherwise the App may not work correctly.",
};

}  // namespace

PublicidadOn::~PublicidadOn() {
    if (instancia == this) instancia = nullptr;
}

void PublicidadOn::Awake() {
    instancia = this;
    mostraOn = false;
    miCanva = object().Get<eng::Canvas>();
    // If the object or its text is not found, texExplica stays null and TextoInvitacion does
    // nothing.
    if (eng::Object* o = scene().Find("TexAviso")) texExplica = o->Get<eng::Text>();
    MostrarAviso(false);
    // The text is filled in while the notice is hidden, so it is ready when a probe fails.
    TextoInvitacion(eng::DeviceLanguage::Of(engine()));
}

void PublicidadOn::TextoInvitacion(std::string idioma) {
    if (texExplica) texExplica->text = kAviso.Para(idioma);
}

void PublicidadOn::MostrarAviso(bool visible) {
    // The canvas, not the object, is hidden: the countdown and the probe run on this object.
    if (miCanva) miCanva->SetEnabled(visible);
}

bool PublicidadOn::avisoVisible() const {
    return miCanva && miCanva->enabled();
}

void PublicidadOn::Update() {
    // False from Awake until AvisoExit is called, so no probe runs before that.
    if (!mostraOn) return;
    // Game time: at a time scale of 2, the 25 seconds after a close pass in 12.5 real ones.
    tiempo -= time().deltaTime;
    if (tiempo <= 0) {
        StartRoutine(Sondeo());
        mostraOn = false;
    }
}

eng::Routine PublicidadOn::Sondeo() {
    bool conectado = false;
    // Without a probe service conectado stays false, and the notice shows as it does for a failed
    // request.
    if (eng::HttpProbe* probe = engine().Service<eng::HttpProbe>()) {
        eng::HttpProbe::Request peticion = probe->Get(urlWeb);
        while (peticion.Poll() == eng::HttpProbe::State::Running) co_await eng::Wait(0);
        conectado = peticion.state() == eng::HttpProbe::State::Reached;
    }
    if (!conectado) {
        // No countdown until the notice is closed.
        MostrarAviso(true);
        co_return;
    }
    MostrarAviso(false);
    tiempo = kTrasConexion;
    mostraOn = true;
}

void PublicidadOn::AvisoExit() {
    MostrarAviso(false);
    tiempo = kTrasAviso;
    mostraOn = true;
    // The ids are kept so the first step to run can cancel the others: closes at 0 and 3 seconds
    // set steps for 5 and 8, and the one at 5 cancels the one at 8. The interstitial step follows
    // at 7.
    banners_.push_back(Invoke([this] { RetardoBanner(); }, kBanner));
}

void PublicidadOn::RetardoBanner() {
    if (ControlAnuncios::instancia) ControlAnuncios::instancia->RequestBannerAd();
    intertis_.push_back(Invoke([this] { RetardoInterti(); }, kInterti));
    // Several closes within a few seconds make a single banner request.
    for (eng::TaskId id : banners_) CancelInvoke(id);
    banners_.clear();
}

void PublicidadOn::RetardoInterti() {
    // A direct call of RetardoBanner can leave several of these pending; the first to run drops
    // the rest and makes the one request.
    for (eng::TaskId id : intertis_) CancelInvoke(id);
    intertis_.clear();
    if (ControlAnuncios::instancia) ControlAnuncios::instancia->RequestAndLoadInterstitialAd();
}

void PublicidadOn::Register(reg::Registry& r) {
    r.Class<PublicidadOn>("PublicidadOn")
        .Op("AvisoExit", &PublicidadOn::AvisoExit)
        .Op("TextoInvitacion", &PublicidadOn::TextoInvitacion)
        .Op("RetardoBanner", &PublicidadOn::RetardoBanner)
        .Op("RetardoInterti", &PublicidadOn::RetardoInterti)
        .Field("mostraOn", &PublicidadOn::mostraOn)
        .Field("tiempo", &PublicidadOn::tiempo)
        .Field("urlWeb", &PublicidadOn::urlWeb)
        .Field("aviso", [](const PublicidadOn& p) -> reg::Value { return p.avisoVisible(); })
        .Field("texExplica",
               [](const PublicidadOn& p) -> reg::Value { return p.texExplica ? p.texExplica->text : ""; });
}
