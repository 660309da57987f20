#pragma once
#include "platform/scene/Component.h"

namespace reg {
class Registry;
}

// The advert controller: banner and interstitial adverts and the advert side of the advert gate.
class ControlAnuncios : public eng::Behaviour<ControlAnuncios> {
public:
    static inline ControlAnuncios* instancia = nullptr;

    ~ControlAnuncios() override;
    void Start() override;

    void RequestAndLoadInterstitialAd();
    void RequestBannerAd();

    static void Register(reg::Registry& r);
};
