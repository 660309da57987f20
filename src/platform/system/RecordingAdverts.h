#pragma once
#include "platform/system/Adverts.h"

namespace eng {

// The advert service of headless runs and tests: nothing is drawn, every interstitial closes as
// soon as it is shown, and the log keeps what a player would have seen.
class RecordingAdverts : public Adverts {
public:
    explicit RecordingAdverts(Engine& engine) : Adverts(engine) {}

protected:
    void BannerLoaded(Handle, const Banner&) override {}
    void BannerDestroyed(Handle) override {}
    void InterstitialShown(Handle h) override { CloseInterstitial(h); }
    void InterstitialClosed(Handle) override {}
};

}  // namespace eng
