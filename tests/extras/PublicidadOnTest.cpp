#include "extras/PublicidadOn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "extras/ControlAnuncios.h"
#include "extras/OutsideKit.h"
#include "extras/UrlPelmar.h"
#include "platform/net/LocalHttpServer.h"
#include "platform/system/Adverts.h"
#include "platform/ui/Graphic.h"

namespace {

using Kind = eng::Adverts::Call::Kind;
using testing_support::LocalHttpServer;
using testing_support::OutsideKit;

// Expected twice: for German, which has no text of its own, and for a language the device cannot
// name.
constexpr const char* kAvisoEnglish =
    "ATTENTION: This App needs a data connection, otherwise the App may not work correctly.";

TEST(PublicidadOn, TheNoticeAndTheInvitationAreInTheDeviceLanguageAndEnglishForAnyOtherNamed) {
    const struct {
        const char* language;
        const char* notice;
        const char* invitation;
    } cases[] = {
        {"French",
         "ATTENTION : cette application nécessite une connexion de données, sinon elle risque de ne pas "
         "fonctionner correctement.",
         "Je veux vous inviter à visiter mon nouveau jeu Vornex. J'espère qu'il vous plaira."},
        {"German", kAvisoEnglish, "I want to invite you to visit my new game Vornex. I hope you like it."},
        {"Spanish",
         "ATENCIÓN: esta App necesita conexión de datos; sin ella puede que la App no funcione "
         "correctamente.",
         "Quiero invitaros a visitar mi nuevo juego Vornex. Espero que os guste."},
        {"Portuguese",
         "ATENÇÃO: Este aplicativo precisa de uma conexão de dados, caso contrário, o aplicativo pode não "
         "funcionar corretamente.",
         "Quero convidá-lo a visitar meu novo jogo Vornex. Espero que goste."},
        // No device language known: the game's own, as its labels read on a first start.
        {"Unknown",
         "ATENCIÓN: esta App necesita conexión de datos; sin ella puede que la App no funcione "
         "correctamente.",
         "Quiero invitaros a visitar mi nuevo juego Vornex. Espero que os guste."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        OutsideKit kit(c.language);
        kit.Load();
        PublicidadOn& p = *kit.parts.publicidadOn;
        EXPECT_EQ(PublicidadOn::instancia, &p);
        ASSERT_NE(p.texExplica, nullptr);
        EXPECT_EQ(p.texExplica->object().name(), "TexAviso");
        EXPECT_EQ(p.texExplica->text, c.notice);
        ASSERT_NE(kit.parts.urlPelmar, nullptr);
        EXPECT_EQ(kit.parts.urlPelmar->texExplica->text, c.invitation);
        // Hidden from the start, and no probe before the first close.
        EXPECT_FALSE(p.avisoVisible());
        EXPECT_FALSE(p.mostraOn);
    }
}

// The panels on a device without network, once the advert controller has its first banner.
PublicidadOn& LoadOffline(OutsideKit& kit) {
    kit.Load();
    PublicidadOn& p = *kit.parts.publicidadOn;
    // Set after Load, which creates the component, and before the first close, so no probe goes to
    // the usual address. Nothing listens at a closed URL, so a probe there fails quickly.
    p.urlWeb = LocalHttpServer::ClosedUrl();
    eng::Adverts& ads = kit.te.adverts();
    // Waiting for this banner gives the tests a fixed starting point: exactly one banner request
    // before any close.
    EXPECT_TRUE(kit.te.RunUntil([&] { return ads.Calls(Kind::LoadBanner).size() == 1; }, 1));
    return p;
}

TEST(PublicidadOn, WithoutNetworkEachCloseAsksForOneAdvertOfEachKindAndTheNoticeShowsOnceAGame) {
    OutsideKit kit;
    PublicidadOn& p = LoadOffline(kit);
    eng::Adverts& ads = kit.te.adverts();
    const eng::HttpProbe& probe = *kit.te.engine().Service<eng::HttpProbe>();
    // The advert controller's own first banner and interstitial.
    const std::size_t banners = 1, interstitials = ads.Calls(Kind::LoadInterstitial).size();

    // Nothing is probed, and nothing is asked for, until the notice is first closed.
    kit.te.RunFor(90);
    EXPECT_FALSE(p.avisoVisible());
    EXPECT_EQ(probe.requested().size(), 0u);

    // Each close: one banner 5 s later, one interstitial 2 s after it, a probe 25 s later.
    const auto close = [&](int n) {
        SCOPED_TRACE(n);
        p.AvisoExit();
        EXPECT_FALSE(p.avisoVisible());
        EXPECT_TRUE(p.mostraOn);
        EXPECT_FLOAT_EQ(p.tiempo, 25);
        const double start = kit.te.engine().time().time;
        kit.te.RunFor(4.9);
        EXPECT_EQ(ads.Calls(Kind::LoadBanner).size(), banners + n - 1);
        kit.te.RunFor(0.2);
        EXPECT_EQ(ads.Calls(Kind::LoadBanner).size(), banners + n);
        EXPECT_EQ(ads.Calls(Kind::LoadInterstitial).size(), interstitials + n - 1);
        kit.te.RunFor(2);
        EXPECT_EQ(ads.Calls(Kind::LoadInterstitial).size(), interstitials + n);
        ASSERT_TRUE(kit.RunUntilReal([&] { return p.avisoPendiente || p.avisoVisible(); }));
        EXPECT_NEAR(kit.te.engine().time().time - start, 25, 0.2);
        EXPECT_EQ(probe.requested().size(), static_cast<std::size_t>(n));
        // No countdown: nothing more is probed or asked for until the notice is closed.
        EXPECT_FALSE(p.mostraOn);
    };
    const auto stays = [&](bool visible) {
        kit.te.RunFor(70);
        EXPECT_EQ(p.avisoVisible(), visible);
        EXPECT_FALSE(p.mostraOn);
    };

    close(1);
    stays(true);
    // Shown once outside a game, it waits for a game to be played before it shows again.
    close(2);
    stays(false);
    EXPECT_TRUE(p.avisoPendiente);
    kit.EmpiezaPartida(30);
    EXPECT_TRUE(p.EnJuego());
    stays(false);
    kit.FinPartida();
    EXPECT_FALSE(p.EnJuego());
    EXPECT_TRUE(p.avisoVisible());
    // Closed at that game's end sign, it does not come back before the next game.
    close(3);
    stays(false);
    kit.Menu();
    stays(false);
    EXPECT_EQ(ads.Calls(Kind::LoadBanner).size(), banners + 3);
    EXPECT_EQ(ads.Calls(Kind::LoadInterstitial).size(), interstitials + 3);
}

TEST(PublicidadOn, TheFirstGameStartsTheProbesAndAGameThatStartsUnderTheNoticePutsItAway) {
    OutsideKit kit;
    PublicidadOn& p = LoadOffline(kit);
    eng::Adverts& ads = kit.te.adverts();
    const std::size_t interstitials = ads.Calls(Kind::LoadInterstitial).size();
    // The game counts down to the probe, which fails; its notice is held while the game is played.
    const auto held = [&] {
        EXPECT_TRUE(p.mostraOn);
        EXPECT_NEAR(p.tiempo, 25, 0.1);
        ASSERT_TRUE(kit.RunUntilReal([&] { return p.avisoPendiente; }));
        kit.te.RunFor(60);
        EXPECT_FALSE(p.avisoVisible());
        EXPECT_EQ(ads.Calls(Kind::LoadBanner).size(), 2u);
    };
    // The first game starts the probes as a close would, with the advert steps.
    kit.EmpiezaPartida(10);
    held();
    EXPECT_EQ(ads.Calls(Kind::LoadInterstitial).size(), interstitials + 1);
    kit.FinPartida();
    EXPECT_TRUE(p.avisoVisible());
    // Left up into the menu; the next game puts it away, with the probe's countdown but no advert.
    kit.Menu();
    EXPECT_TRUE(p.avisoVisible());
    kit.EmpiezaPartida(10);
    EXPECT_FALSE(p.avisoVisible());
    held();
    kit.FinPartida();
    EXPECT_TRUE(p.avisoVisible());
    EXPECT_EQ(p.partidas, 2);
}

TEST(PublicidadOn, AProbeThatIsAnsweredAtOnceStillCountsDownToTheNext) {
    // The headless probe answers within the frame that asks.
    OutsideKit kit;
    kit.te.engine().Provide<eng::HttpProbe>(eng::HttpProbe::MakeRecording());
    kit.Load();
    PublicidadOn& p = *kit.parts.publicidadOn;
    const eng::HttpProbe& probe = *kit.te.engine().Service<eng::HttpProbe>();
    p.AvisoExit();
    for (std::size_t n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const double from = kit.te.engine().time().time;
        ASSERT_TRUE(kit.te.RunUntil([&] { return probe.requested().size() == n; }, 61));
        EXPECT_NEAR(kit.te.engine().time().time - from, n == 1 ? 25 : 60, 0.1);
        EXPECT_TRUE(p.mostraOn);
        EXPECT_FALSE(p.avisoVisible());
    }
}

TEST(PublicidadOn, ClosesWithinTheBannerDelayMakeOneBannerAndOneInterstitial) {
    OutsideKit kit;
    PublicidadOn& p = LoadOffline(kit);
    eng::Adverts& ads = kit.te.adverts();
    const std::size_t interstitials = ads.Calls(Kind::LoadInterstitial).size();
    // The closes fall at 0, 1, 2 and 3 s, all before the first one's 5 s are over, so they share
    // one pending banner step. The test leaves open whether a later close restarts the wait.
    for (int i = 0; i < 4; ++i) {
        p.AvisoExit();
        kit.te.RunFor(1);
    }
    kit.te.RunFor(15);
    // The controller's own banner plus one for all four closes. Only 19 s have passed since the
    // first, so no countdown has ended yet.
    EXPECT_EQ(ads.Calls(Kind::LoadBanner).size(), 2u);
    EXPECT_EQ(ads.Calls(Kind::LoadInterstitial).size(), interstitials + 1);
    // The banner step's delays count game time: at double speed they pass in half the frames.
    kit.te.engine().SetTimeScale(2);
    p.AvisoExit();
    const std::uint64_t from = kit.te.engine().time().frameCount;
    ASSERT_TRUE(kit.te.RunUntil([&] { return ads.Calls(Kind::LoadBanner).size() == 3; }, 6));
    // 5 s at 60 frames a second are 300 frames, and 150 at double speed.
    EXPECT_NEAR(static_cast<double>(kit.te.engine().time().frameCount - from), 5 * 60 / 2.0, 2);
}

TEST(PublicidadOn, AnAnswerWithAnErrorStatusCountsAsConnectedAndTheNextProbeComesAMinuteLater) {
    // The status is 500: even a server error proves that the network was reached, and only that
    // matters here.
    LocalHttpServer server(500);
    OutsideKit kit;
    kit.Load();
    PublicidadOn& p = *kit.parts.publicidadOn;
    p.urlWeb = server.Url();
    const eng::HttpProbe& probe = *kit.te.engine().Service<eng::HttpProbe>();
    p.AvisoExit();
    ASSERT_TRUE(kit.te.RunUntil([&] { return probe.requested().size() == 1; }, 26));
    // The engine's clock starts near zero and the close came one frame after loading, so the
    // absolute time serves as the countdown.
    EXPECT_NEAR(kit.te.engine().time().time, 25, 0.1);
    // The answer comes in real time, while frames go on.
    ASSERT_TRUE(kit.RunUntilReal([&] { return p.mostraOn; }));
    // mostraOn is true again once the answer has been handled. The wait stops in that very frame,
    // so the new countdown still reads its full 60.
    EXPECT_EQ(server.requests(), 1);
    EXPECT_FALSE(p.avisoVisible());
    EXPECT_FLOAT_EQ(p.tiempo, 60);
    const double answered = kit.te.engine().time().time;
    ASSERT_TRUE(kit.te.RunUntil([&] { return probe.requested().size() == 2; }, 61));
    // The minute runs from the answer, not from the moment the first probe was sent.
    EXPECT_NEAR(kit.te.engine().time().time - answered, 60, 0.1);
    ASSERT_TRUE(kit.RunUntilReal([&] { return p.mostraOn; }));
    EXPECT_EQ(server.requests(), 2);
    EXPECT_FALSE(p.avisoVisible());
}

TEST(PublicidadOn, AServerThatNeverAnswersFailsTheProbeWhileFramesGoOn) {
    LocalHttpServer server(LocalHttpServer::kHang);
    // The one second of real time given here is what ends the probe, since the server never
    // replies.
    OutsideKit kit("English", 1);
    kit.Load();
    PublicidadOn& p = *kit.parts.publicidadOn;
    p.urlWeb = server.Url();
    p.AvisoExit();
    ASSERT_TRUE(kit.te.RunUntil(
        [&] { return kit.te.engine().Service<eng::HttpProbe>()->requested().size() == 1; }, 26));
    // Frames run while the probe waits; the longest of them is printed.
    int frames = 0;
    double longest = 0;
    const auto start = std::chrono::steady_clock::now();
    // The notice becoming visible marks the failed probe. The 10 s limit in real time keeps the
    // loop from running on if it never does.
    while (!p.avisoVisible() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
        const auto before = std::chrono::steady_clock::now();
        kit.te.Frames(1);
        // Keeps the slowest frame: a probe that blocked the loop would appear as one frame of
        // about a second.
        longest = std::max(longest,
                           std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count());
        ++frames;
    }
    std::printf("probe of a silent server: %d frames until it failed, longest frame %.2f ms\n", frames,
                longest * 1000);
    EXPECT_TRUE(p.avisoVisible());
    EXPECT_FALSE(p.mostraOn);
    // About a second of real time passed in frames, each a small part of it.
    EXPECT_GT(frames, 50);
    // Well below the one second timeout, so no single frame can have waited for the probe to fail.
    EXPECT_LT(longest, 0.25);
}

}  // namespace
