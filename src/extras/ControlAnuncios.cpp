#include "extras/ControlAnuncios.h"

#include "state/Registry.h"

ControlAnuncios::~ControlAnuncios() {
    if (instancia == this) instancia = nullptr;
}

void ControlAnuncios::Start() {
    instancia = this;
}

void ControlAnuncios::RequestAndLoadInterstitialAd() {}
void ControlAnuncios::RequestBannerAd() {}

void ControlAnuncios::Register(reg::Registry& r) {
    r.Class<ControlAnuncios>("ControlAnuncios")
        .Op("RequestAndLoadInterstitialAd", &ControlAnuncios::RequestAndLoadInterstitialAd)
        .Op("RequestBannerAd", &ControlAnuncios::RequestBannerAd);
}
