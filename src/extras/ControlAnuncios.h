#pragma once
#include <cassert>
#include "platform/scene/Component.h"
#include "platform/system/Adverts.h"

namespace reg {
class Registry;
}

// The advert controller: banner and interstitial adverts and the advert side of the advert gate.
class ControlAnuncios : public eng::Behaviour<ControlAnuncios> {
public:
    static inline ControlAnuncios* instancia = nullptr;
    // The one published, where the game reaches it so; asking before it is there is a mistake.
    static ControlAnuncios& Instancia() {
        assert(instancia && "the component is not in the scene");
        return *instancia;
    }

    // The current adverts (0: none); each new request destroys the previous one of its kind.
    eng::Adverts::Handle banner = 0;
    eng::Adverts::Handle interstitial = 0;

    ~ControlAnuncios() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void RequestAndLoadInterstitialAd();
    void RequestBannerAd();
    void ShowInterstitialAd();

    static void Register(reg::Registry& r);

private:
    eng::Adverts* adverts() const;
    void Initialized();
};
