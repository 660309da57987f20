/*
 * Tests the advert controller against a service that logs each call with its kind, advert and
 * frame. At the start the controller initialises the service, then loads an interstitial and a
 * banner. After that it reads the stored Publicidad value each frame as a gate: 1 shows the
 * interstitial, 3 replaces it, other values leave the adverts alone. Tests note the length of the
 * log, take a step, and compare only the entries added since.
 */
#include "extras/ControlAnuncios.h"

#include <gtest/gtest.h>

#include <vector>

#include "scenes/Scenes.h"
#include "state/Keys.h"
#include "state/Registry.h"
#include "support/TestEngine.h"

namespace {

using Kind = eng::Adverts::Call::Kind;

// A scene with only the advert controller, on the test engine's recording advert service.
struct ControlAnunciosTest : ::testing::Test {
    testing_support::TestEngine te;
    ControlAnuncios* ads = nullptr;

    void Load() {
        te.Load([&](eng::Scene& s) { ads = &s.Create("controlAnuncios").Add<ControlAnuncios>(); });
    }
    eng::Adverts& service() { return te.adverts(); }
    // Runs frames until the controller has its first banner.
    void Settle() {
        Load();
        // The banner is the last of the opening requests, so once it exists the interstitial does
        // too.
        ASSERT_TRUE(te.RunUntil([&] { return ads->banner != 0; }, 1.0));
    }
    int Gate() { return keys::GetInt(te.store(), keys::Publicidad); }
    void SetGate(int v) { keys::SetInt(te.store(), keys::Publicidad, v); }
    // The log only grows, so the entries from an earlier size onwards are those of the steps taken
    // since then.
    std::vector<Kind> KindsSince(std::size_t from) {
        std::vector<Kind> out;
        for (std::size_t i = from; i < service().log().size(); ++i) out.push_back(service().log()[i].kind);
        return out;
    }
};

TEST_F(ControlAnunciosTest, InitialisationLoadsAnInterstitialAtOnceAndATopBannerOnTheNextFrame) {
    Load();
    te.Frames(1);
    // The static instance is set by the end of the first frame, before the service has answered.
    EXPECT_EQ(ControlAnuncios::instancia, ads);
    ASSERT_EQ(service().Calls(Kind::Initialize).size(), 1u);
    EXPECT_EQ(service().Calls(Kind::Configure).size(), 1u);
    // The service answers on a later frame; nothing is requested before it has.
    EXPECT_EQ(ads->interstitial, 0);
    ASSERT_TRUE(te.RunUntil([&] { return service().initialized(); }, 1.0));
    std::uint64_t done = service().Calls(Kind::Initialized).at(0).frame;
    EXPECT_GT(done, service().Calls(Kind::Initialize)[0].frame);

    ASSERT_EQ(service().Calls(Kind::LoadInterstitial).size(), 1u);
    // Same frame as the answer: the interstitial is requested on completion and does not wait for
    // the next update.
    EXPECT_EQ(service().Calls(Kind::LoadInterstitial)[0].frame, done);
    EXPECT_TRUE(service().IsLoaded(ads->interstitial));
    // The banner handle is still 0 here, which proves the one frame gap between the two requests.
    EXPECT_EQ(ads->banner, 0);

    te.Frames(1);
    auto banners = service().Calls(Kind::LoadBanner);
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0].frame, done + 1);
    EXPECT_EQ(banners[0].position, eng::Adverts::Position::Top);
    EXPECT_TRUE(banners[0].size.fullWidth());
    // The banner spans the width, but its height may vary, so only the range from 50 to 90 is
    // fixed.
    EXPECT_GE(banners[0].size.height, 50);
    EXPECT_LE(banners[0].size.height, 90);
    EXPECT_TRUE(service().BannerShown(ads->banner));

    // Nothing more comes on its own.
    std::size_t before = service().log().size();
    te.Frames(10);
    EXPECT_EQ(service().log().size(), before);
}

TEST_F(ControlAnunciosTest, TheGateShowsOnOneAndLoadsTheNextInterstitialOnThree) {
    Settle();
    // Kept so that the later checks can tell this advert from its replacement.
    eng::Adverts::Handle first = ads->interstitial;

    // 1: the next frame stores 2 and shows the loaded advert.
    SetGate(1);
    std::size_t from = service().log().size();
    te.Frames(1);
    EXPECT_EQ(Gate(), 2);
    // This service closes the advert as soon as it is shown, so both entries arrive within one
    // frame.
    EXPECT_EQ(KindsSince(from), (std::vector<Kind>{Kind::ShowInterstitial, Kind::CloseInterstitial}));
    EXPECT_EQ(service().log()[from].ad, first);
    EXPECT_TRUE(service().log()[from].done);

    // 2 and 0 are left alone.
    for (int idle : {2, 0}) {
        // Three frames rather than one, to show that an idle value is neither rewritten nor acted
        // on later.
        SetGate(idle);
        from = service().log().size();
        te.Frames(3);
        EXPECT_EQ(Gate(), idle);
        EXPECT_TRUE(KindsSince(from).empty()) << idle;
    }

    // 3: the next frame stores 0, and the used advert gives way to a new one.
    SetGate(3);
    from = service().log().size();
    te.Frames(1);
    EXPECT_EQ(Gate(), 0);
    // The old advert is destroyed before the new one is created, so two interstitials never exist
    // side by side.
    EXPECT_EQ(KindsSince(from), (std::vector<Kind>{Kind::DestroyInterstitial, Kind::CreateInterstitial,
                                                   Kind::LoadInterstitial}));
    EXPECT_EQ(service().log()[from].ad, first);
    EXPECT_NE(ads->interstitial, first);
    EXPECT_TRUE(service().IsLoaded(ads->interstitial));
}

TEST_F(ControlAnunciosTest, WithNoAdvertReadyTheGateStillMovesOnAndNothingIsShown) {
    Settle();
    SetGate(1);
    // Uses up the only loaded interstitial; just a 3 in the gate would bring another.
    te.Frames(1);
    // The gated action ran and stored 2 again without a 3 in between: the advert is used up.
    SetGate(1);
    std::size_t from = service().log().size();
    te.Frames(1);
    // The gate advances even though nothing can be shown, so whatever waits for the 2 is not held
    // up.
    EXPECT_EQ(Gate(), 2);
    EXPECT_TRUE(KindsSince(from).empty());
    // The single show is the one from the first pass.
    EXPECT_EQ(service().Calls(Kind::ShowInterstitial).size(), 1u);
}

TEST_F(ControlAnunciosTest, EachRequestDestroysThePreviousAdvertOfItsKind) {
    Settle();
    eng::Adverts::Handle banner = ads->banner, interstitial = ads->interstitial;
    std::size_t from = service().log().size();
    ads->RequestBannerAd();
    ads->RequestAndLoadInterstitialAd();
    EXPECT_EQ(KindsSince(from), (std::vector<Kind>{Kind::DestroyBanner, Kind::CreateBanner, Kind::LoadBanner,
                                                   Kind::DestroyInterstitial, Kind::CreateInterstitial,
                                                   Kind::LoadInterstitial}));
    EXPECT_EQ(service().log()[from].ad, banner);
    // The banner's three calls fill entries 0 to 2 of this slice, so entry 3 is the destruction of
    // the old interstitial.
    EXPECT_EQ(service().log()[from + 3].ad, interstitial);
    EXPECT_FALSE(service().BannerShown(banner));
    EXPECT_TRUE(service().BannerShown(ads->banner));
    EXPECT_FALSE(service().IsLoaded(interstitial));
    EXPECT_TRUE(service().IsLoaded(ads->interstitial));
    for (const auto& c : service().log()) EXPECT_TRUE(c.done) << static_cast<int>(c.kind);
}

TEST_F(ControlAnunciosTest, ControlsReachTheOperationsByName) {
    // Fills the registry first, since the operations below are looked up in it by name.
    scenes::RegisterComponents();
    Settle();
    const reg::Registry& r = reg::Registry::Instance();
    std::size_t from = service().log().size();
    r.Bind(*ads, "ShowInterstitialAd")();
    r.Bind(*ads, "RequestAndLoadInterstitialAd")();
    r.Bind(*ads, "RequestBannerAd")();
    // Shows that each name leads to its own operation: show, then a new interstitial, then a new
    // banner, in the order called.
    EXPECT_EQ(KindsSince(from),
              (std::vector<Kind>{Kind::ShowInterstitial, Kind::CloseInterstitial, Kind::DestroyInterstitial,
                                 Kind::CreateInterstitial, Kind::LoadInterstitial, Kind::DestroyBanner,
                                 Kind::CreateBanner, Kind::LoadBanner}));
}

TEST_F(ControlAnunciosTest, WithoutAnAdvertServiceTheGateStillRuns) {
    // Removed before Load, so the controller starts without a service and never gets an advert.
    te.engine().Provide<eng::Adverts>(nullptr);
    Load();
    te.Frames(2);
    // The same moves as with a service: 1 becomes 2, 3 becomes 0, and 2 and 0 stay.
    const struct { int stored, next; } cases[] = {{1, 2}, {2, 2}, {3, 0}, {0, 0}};
    for (const auto& c : cases) {
        SetGate(c.stored);
        te.Frames(1);
        EXPECT_EQ(Gate(), c.next) << c.stored;
    }
    ads->RequestBannerAd();
    ads->ShowInterstitialAd();
    // Requests without a service do nothing and leave both handles at 0, the value for no advert.
    EXPECT_EQ(ads->banner, 0);
    EXPECT_EQ(ads->interstitial, 0);
}

}  // namespace
