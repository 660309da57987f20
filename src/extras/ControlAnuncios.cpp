/*
 * Loads and shows adverts through the engine's Adverts service. Start configures it before
 * initializing it, and the callback makes the first requests. From then on Update follows the
 * stored Publicidad value: 1 shows an interstitial and becomes 2, 3 loads a new one and becomes 0,
 * and other values are left alone. Without the service no advert is made, but the stored value
 * still moves on.
 */
#include "extras/ControlAnuncios.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Weak.h"
#include "state/Keys.h"
#include "state/Registry.h"

ControlAnuncios::~ControlAnuncios() {
    // If a newer controller has already taken instancia, the end of this one must not clear it.
    if (instancia == this) instancia = nullptr;
}

eng::Adverts* ControlAnuncios::adverts() const {
    return engine().Service<eng::Adverts>();
}

void ControlAnuncios::Start() {
    instancia = this;
    eng::Adverts* service = adverts();
    if (!service) return;
    // A family game: general-audience adverts only.
    eng::Adverts::RequestConfig config;
    config.contentRating = "G";
    service->Configure(config);
    // The answer may come after this controller is gone. The weak reference then gives null, where
    // a captured this would dangle.
    eng::Weak<ControlAnuncios> self(this);
    service->Initialize([self] {
        if (ControlAnuncios* c = self.get()) c->Initialized();
    });
}

void ControlAnuncios::Initialized() {
    RequestAndLoadInterstitialAd();
    Invoke([this] { RequestBannerAd(); }, 0);
}

void ControlAnuncios::OnDestroy() {
    // The adverts are this controller's; a scene that comes later asks for its own.
    if (eng::Adverts* service = adverts()) {
        if (banner) service->DestroyBanner(banner);
        if (interstitial) service->DestroyInterstitial(interstitial);
    }
    banner = interstitial = 0;
}

void ControlAnuncios::Update() {
    switch (keys::GetInt(store(), keys::Publicidad)) {
        case 1:
            // On to 2 whether or not an advert was ready: the held action runs on the next press.
            keys::SetInt(store(), keys::Publicidad, 2);
            ShowInterstitialAd();
            break;
        // Put back to 0 at once, so the load is requested a single time and not on every frame.
        case 3:
            keys::SetInt(store(), keys::Publicidad, 0);
            RequestAndLoadInterstitialAd();
            break;
        default:
            break;
    }
}

void ControlAnuncios::RequestBannerAd() {
    eng::Adverts* service = adverts();
    if (!service) return;
    // Destroyed before its handle is overwritten, or nothing could destroy it later.
    if (banner) service->DestroyBanner(banner);
    banner = service->CreateBanner(service->AnchoredAdaptiveSize(eng::Adverts::Size::kFullWidth),
                                   eng::Adverts::Position::Top);
    service->LoadBanner(banner);
}

void ControlAnuncios::RequestAndLoadInterstitialAd() {
    eng::Adverts* service = adverts();
    if (!service) return;
    if (interstitial) service->DestroyInterstitial(interstitial);
    interstitial = service->CreateInterstitial();
    service->LoadInterstitial(interstitial);
}

void ControlAnuncios::ShowInterstitialAd() {
    eng::Adverts* service = adverts();
    // An advert that is not loaded yet is skipped, with no wait or retry. After showing, the
    // handle is kept until the next request or OnDestroy destroys it.
    if (service && interstitial && service->IsLoaded(interstitial)) service->ShowInterstitial(interstitial);
}

void ControlAnuncios::Register(reg::Registry& r) {
    r.Class<ControlAnuncios>("ControlAnuncios")
        .Op("RequestAndLoadInterstitialAd", &ControlAnuncios::RequestAndLoadInterstitialAd)
        .Op("RequestBannerAd", &ControlAnuncios::RequestBannerAd)
        .Op("ShowInterstitialAd", &ControlAnuncios::ShowInterstitialAd);
}
