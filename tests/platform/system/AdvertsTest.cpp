/*
 * Checks the advert service twice: first the recording service a test engine gives, through its
 * log of calls, then the house service, through the pixels it draws and the taps it takes. In
 * both, an advert is created, loaded and only then shown, and the handle from the create call
 * names it from then on. The house tests share a fixture that puts a full-screen game button under
 * the adverts, so a tap ends up in one of two places: the opener's list of addresses or the count
 * of plays. Time moves only as the tests run frames.
 */
#include "platform/system/Adverts.h"

#include <gtest/gtest.h>

#include "../render/RenderKit.h"
#include "platform/system/HouseAdverts.h"
#include "platform/system/Opener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/TestEngine.h"

namespace {

using eng::Adverts;
using Kind = Adverts::Call::Kind;
using render_kit::PixelIs;

TEST(RecordingAdverts, AnswersOnALaterFrameShowsAtOnceAndKeepsEveryCall) {
    testing_support::TestEngine te;
    te.Load([](eng::Scene&) {});
    Adverts& ads = te.adverts();
    int answered = 0;
    ads.Initialize([&] { ++answered; });
    EXPECT_EQ(answered, 0);
    te.Frames(1);
    EXPECT_EQ(answered, 1);
    EXPECT_TRUE(ads.initialized());
    // Further frames must not repeat the answer: the callback belongs to one Initialize call and
    // runs once.
    te.Frames(3);
    EXPECT_EQ(answered, 1);

    Adverts::Handle banner =
        ads.CreateBanner(ads.AnchoredAdaptiveSize(Adverts::Size::kFullWidth), Adverts::Position::Top);
    EXPECT_FALSE(ads.BannerShown(banner));
    ads.LoadBanner(banner);
    EXPECT_TRUE(ads.BannerShown(banner));

    Adverts::Handle card = ads.CreateInterstitial();
    EXPECT_FALSE(ads.IsLoaded(card));
    ads.ShowInterstitial(card);  // not loaded: nothing
    ads.LoadInterstitial(card);
    EXPECT_TRUE(ads.IsLoaded(card));
    ads.ShowInterstitial(card);
    // Shown and closed at once; an interstitial is shown only once.
    EXPECT_EQ(ads.showing(), 0);
    EXPECT_FALSE(ads.IsLoaded(card));
    // A handle serves for one showing. Loading it again after the show is refused and logged with
    // done false, so another showing needs a new CreateInterstitial.
    ads.LoadInterstitial(card);
    EXPECT_FALSE(ads.IsLoaded(card));
    ads.DestroyInterstitial(card);
    ads.DestroyBanner(banner);
    EXPECT_FALSE(ads.BannerShown(banner));
    ads.LoadBanner(banner);  // destroyed: nothing

    // The whole log in call order. Refused calls are kept too, with done false: the show before
    // the load, the load after the show and the load after the destroy. CloseInterstitial is in
    // the list though the test never asks for it, because the show closes the card itself. Handle
    // 0 stands where no advert is concerned, and queries such as IsLoaded leave no entry.
    const struct {
        Kind kind;
        Adverts::Handle ad;
        bool done;
    } want[] = {
        {Kind::Initialize, 0, true},
        {Kind::Initialized, 0, true},
        {Kind::CreateBanner, banner, true},
        {Kind::LoadBanner, banner, true},
        {Kind::CreateInterstitial, card, true},
        {Kind::ShowInterstitial, card, false},
        {Kind::LoadInterstitial, card, true},
        {Kind::ShowInterstitial, card, true},
        {Kind::CloseInterstitial, card, true},
        {Kind::LoadInterstitial, card, false},
        {Kind::DestroyInterstitial, card, true},
        {Kind::DestroyBanner, banner, true},
        {Kind::LoadBanner, banner, false},
    };
    // Must stop the test on a mismatch, since the loop and the checks after it index the log by
    // position.
    ASSERT_EQ(ads.log().size(), std::size(want));
    for (std::size_t i = 0; i < std::size(want); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ads.log()[i].kind, want[i].kind);
        EXPECT_EQ(ads.log()[i].ad, want[i].ad);
        EXPECT_EQ(ads.log()[i].done, want[i].done);
    }
    // Entry 3 is the first LoadBanner, which was called with the handle alone: the size and
    // position come from what CreateBanner was given.
    EXPECT_EQ(ads.log()[3].position, Adverts::Position::Top);
    EXPECT_TRUE(ads.log()[3].size.fullWidth());
}

// Heights are in canvas units, not pixels. A width of 400 gives 63; the same proportion would give
// about 32 for a width of 200, but the height stops at 50. Full width gives 90 in landscape and
// portrait alike.
TEST(RecordingAdverts, BannerHeightsFollowTheWidthWithinTheirBounds) {
    testing_support::TestEngine te;
    te.Load([](eng::Scene&) {});
    eng::UiSystem& ui = te.scene().System<eng::UiSystem>();
    const struct {
        eng::Vec2 screen;
        float width, height;
    } cases[] = {
        {{1920, 1080}, Adverts::Size::kFullWidth, 90},
        {{1080, 1920}, Adverts::Size::kFullWidth, 90},
        {{1920, 1080}, 400, 63},
        {{1920, 1080}, 200, 50},
        // A letterbox strip of a window keeps the banner's height in units of its short side.
        {{1920, 300}, Adverts::Size::kFullWidth, 90},
    };
    for (const auto& c : cases) {
        ui.SetScreenSize(c.screen.x, c.screen.y);
        Adverts::Size s = te.adverts().AnchoredAdaptiveSize(c.width);
        EXPECT_EQ(s.width, c.width);
        EXPECT_EQ(s.height, c.height) << c.screen.x << "x" << c.screen.y << " width " << c.width;
    }
}

// The house service in a headless window: plain colours for the pictures, so pixels tell them apart.
class HouseAdvertsTest : public render_kit::RenderTest {
protected:
    static constexpr eng::Color kCard{0.8f, 0.1f, 0.1f, 1}, kClose{0.1f, 0.8f, 0.1f, 1};
    static constexpr eng::Color kBackdrop{0.1f, 0.1f, 0.7f, 1}, kStrip{0.9f, 0.8f, 0.1f, 1};
    static constexpr eng::Color kGame{1, 1, 1, 1};
    static constexpr const char* kAddress = "https://example.org/sister-game";

    // One flat colour per picture lets a single pixel tell which part of the advert is on top at
    // that point.
    static std::shared_ptr<eng::Sprite> Plain(int w, int h, eng::Color c) {
        auto t = std::make_shared<eng::Texture>(w, h);
        t->Fill(c);
        auto s = std::make_shared<eng::Sprite>();
        s->texture = t;
        return s;
    }

    void SetUp() override {
        RenderTest::SetUp();
        eng::HouseArt art;
        art.interstitial = Plain(160, 90, kCard);
        art.banner = Plain(160, 10, kStrip);
        art.close = Plain(8, 8, kClose);
        art.closeRing = Plain(8, 8, kClose);
        art.backdrop = kBackdrop;
        // Same colour as the banner picture, so the pixel checks see one strip from edge to edge,
        // whether a point falls on the picture or beside it.
        art.bannerBackdrop = kStrip;
        art.address = kAddress;
        // Provided before the scene loads, so that ads() reaches the house service from the first
        // frame of the game scene.
        te.engine().Provide<Adverts>(Adverts::MakeHouse(te.engine(), art));
        // A game canvas with a button over the whole screen.
        te.Load([&](eng::Scene& s) {
            AddCamera(s);
            auto& game = s.Create("game").Add<eng::Canvas>();
            // The adverts have to appear above a game canvas that has a raised order of its own.
            game.sortOrder = 20;
            eng::Object& o = s.Create("play", &game.object());
            auto& r = o.Add<eng::RectTransform>();
            // Anchors at opposite corners with no extra size stretch the button over the whole
            // canvas, so a tap that gets past an advert anywhere counts as a play.
            r.anchorMin = {0, 0};
            r.anchorMax = {1, 1};
            r.sizeDelta = {0, 0};
            o.Add<eng::Image>().color = kGame;
            o.Add<eng::Button>().onClick = [&] { ++plays; };
        });
        ui = &te.scene().System<eng::UiSystem>();
        // With a short side of 180 pixels for 1080 units, one pixel is 6 units.
        ui->SetScreenSize(320, 180);
    }

    Adverts& ads() { return te.adverts(); }
    void Tap(eng::Vec2 p) {
        ui->PointerDown(p);
        ui->PointerUp(p);
    }
    // Gives the screen point of the object at a scene path. If it is missing or has no such point,
    // the failure is recorded and the test goes on with {-1, -1}.
    eng::Vec2 PointOf(const char* path) {
        eng::Object* o = te.scene().Find(path);
        eng::Vec2 p{-1, -1};
        EXPECT_TRUE(o && ui->ScreenPoint(*o, &p)) << path;
        return p;
    }
    const std::vector<std::string>& opened() { return te.opener().opened(); }

    // Belongs to the scene SetUp loaded. After loading another scene, fetch it again before using
    // Tap or PointOf.
    eng::UiSystem* ui = nullptr;
    // Taps that reached the game's button; it must stay 0 while an advert shields the point.
    int plays = 0;
    const eng::Vec2 centre{160, 90};
};

TEST_F(HouseAdvertsTest, TheCardCoversEverythingAndOnlyItsCloseControlEndsItAfterTwoRealSeconds) {
    // A loaded banner lies at the top first, so the pixel at (160, 3) can prove that the card's
    // backdrop covers it.
    Adverts::Handle banner =
        ads().CreateBanner(ads().AnchoredAdaptiveSize(Adverts::Size::kFullWidth), Adverts::Position::Top);
    ads().LoadBanner(banner);
    Adverts::Handle card = ads().CreateInterstitial();
    ads().LoadInterstitial(card);
    ads().ShowInterstitial(card);
    EXPECT_EQ(ads().showing(), card);

    eng::Texture frame = Draw();
    EXPECT_TRUE(PixelIs(frame, 160, 90, kCard));
    EXPECT_TRUE(PixelIs(frame, 160, 3, kBackdrop)) << "over the banner too";
    EXPECT_TRUE(PixelIs(frame, 4, 90, kBackdrop));
    eng::Vec2 close = PointOf("advertCard/card/close");
    auto closeDrawn = [&](const eng::Texture& f) {
        return PixelIs(f, static_cast<int>(close.x), static_cast<int>(close.y), kClose);
    };
    EXPECT_FALSE(closeDrawn(frame)) << "faded while it cannot be used";
    // Neither the full close colour nor the bare card: the control is already drawn, but faint.
    EXPECT_FALSE(PixelIs(frame, static_cast<int>(close.x), static_cast<int>(close.y), kCard));

    // Game time runs twice as fast: the wait is in real time, so one real second is not enough.
    te.engine().SetTimeScale(2);
    te.RunFor(1.9);
    // RunFor counts game time: 1.9 seconds at scale 2 are 0.95 real seconds, and 0.95 of the 2
    // second wait fills the ring to 0.475.
    EXPECT_NEAR(te.scene().Find("advertCard/card/closeRing")->Get<eng::Image>()->fillAmount(), 0.475f, 0.02f);
    for (eng::Vec2 p : {centre, close, eng::Vec2{4, 90}, eng::Vec2{160, 3}}) {
        // No control answers at these points, yet some interface object lies there. Both are
        // needed: without the second, the tap would fall through to the game's button.
        EXPECT_EQ(ui->HitTest(p), nullptr) << p.x << "," << p.y;
        EXPECT_NE(ui->UiObjectAt(p), nullptr) << "shielded at " << p.x << "," << p.y;
        Tap(p);
    }
    EXPECT_EQ(plays, 0);
    EXPECT_TRUE(opened().empty()) << "a quick second tap must not follow the advert";
    EXPECT_EQ(ads().showing(), card);

    // Another 2.2 game seconds add 1.1 real ones, 2.05 in all.
    te.RunFor(2.2);  // a little over two real seconds since the show
    EXPECT_TRUE(closeDrawn(Draw()));
    EXPECT_EQ(ui->HitTest(close), te.scene().Find("advertCard/card/close"));
    EXPECT_FALSE(te.scene().Find("advertCard/card/closeRing")->Get<eng::Image>()->enabled());
    Tap(centre);
    EXPECT_EQ(opened(), std::vector<std::string>{kAddress});
    EXPECT_EQ(ads().showing(), card) << "following the advert does not close it";
    Tap(close);
    EXPECT_EQ(ads().showing(), 0);
    EXPECT_EQ(ads().Calls(Kind::CloseInterstitial).size(), 1u);
    EXPECT_FALSE(ads().IsLoaded(card));

    // Closing ends the showing at once, but the card's objects are looked up only after a frame
    // has been drawn.
    frame = Draw();
    EXPECT_EQ(te.scene().Find("advertCard"), nullptr);
    EXPECT_TRUE(PixelIs(frame, 160, 90, kGame));
    Tap(centre);
    EXPECT_EQ(plays, 1);
}

TEST_F(HouseAdvertsTest, TheBannerIsAThinFullWidthStripAtTheTopThatComesBackAfterASceneLoad) {
    Adverts::Size size = ads().AnchoredAdaptiveSize(Adverts::Size::kFullWidth);
    Adverts::Handle banner = ads().CreateBanner(size, Adverts::Position::Top);
    ads().LoadBanner(banner);
    eng::Texture frame = Draw();
    // 90 of 1080 units: the top 15 of 180 pixels, across the whole width.
    ASSERT_EQ(size.height, 90);
    for (int x : {1, 160, 318}) {
        EXPECT_TRUE(PixelIs(frame, x, 2, kStrip)) << x;
        EXPECT_TRUE(PixelIs(frame, x, 13, kStrip)) << x;
        EXPECT_TRUE(PixelIs(frame, x, 17, kGame)) << x;
    }
    // Inside the 15 pixel strip and close to its right end: the strip answers taps away from its
    // middle too.
    Tap({300, 7});
    EXPECT_EQ(opened(), std::vector<std::string>{kAddress});
    EXPECT_EQ(plays, 0) << "the strip shields what lies under it";
    Tap(centre);
    EXPECT_EQ(plays, 1);

    // A new scene drops the views; the service makes them again once it is used there.
    te.Load([](eng::Scene& s) { AddCamera(s); }, "next");
    te.Frames(1);
    EXPECT_EQ(te.scene().Find("advertBanner"), nullptr);
    // Any use of the service in the new scene will do; the empty callback shows that no answer is
    // needed. The banner returns under its old handle, with no second CreateBanner or LoadBanner.
    ads().Initialize({});
    te.Frames(2);
    ASSERT_NE(te.scene().Find("advertBanner"), nullptr);
    EXPECT_TRUE(PixelIs(Draw(), 160, 2, kStrip));

    ads().DestroyBanner(banner);
    frame = Draw();
    EXPECT_EQ(te.scene().Find("advertBanner"), nullptr);
    // The second scene has only a camera, so the plain background shows once the strip is gone.
    EXPECT_TRUE(PixelIs(frame, 160, 2, render_kit::kBackground));
}

}  // namespace
