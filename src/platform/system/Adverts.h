#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/scene/Math.h"
#include "platform/scene/SceneSystem.h"

namespace eng {

class Engine;

// The pictures and the address of the house adverts a desktop build shows in place of a network's.
struct HouseArt {
    std::shared_ptr<Sprite> interstitial;    // the full-screen card, kept to its proportions
    std::shared_ptr<Sprite> banner;          // the strip at the edge, kept to its proportions
    std::shared_ptr<Sprite> close;           // the card's close control
    std::shared_ptr<Sprite> closeRing;       // fills round the close control while it cannot be used yet
    Color backdrop{0.05f, 0.04f, 0.12f, 1};  // the screen around the card
    Color bannerBackdrop{0.05f, 0.04f, 0.12f, 1};  // the strip beside the banner picture
    std::string address;  // opened by a tap on the card or the banner; empty: taps do nothing
};

// An advertising service: initialised once, it shows banner adverts at an edge of the screen and
// loads and shows interstitial adverts over everything. Adverts are named by handles; a call with
// a handle that is unknown (never made, or destroyed) does nothing. Every call is kept in log(),
// so tests and headless runs can see what a player would have been shown.
//
// Sizes are in the units of a screen canvas laid out for 1920 x 1080 (eng::Canvas). The service
// works on the game thread only; its completion callbacks come on a later frame of the engine's
// current scene.
class Adverts : public EngineService {
public:
    using Handle = int;  // 0: none

    enum class Position { Top, Bottom };

    struct Size {
        static constexpr float kFullWidth = -1;
        float width = kFullWidth;
        float height = 0;
        bool fullWidth() const { return width < 0; }
    };

    // How adverts are to be chosen; a network applies it to every request.
    struct RequestConfig {
        std::string contentRating = "G";  // the most mature content allowed
        bool childDirected = false;
    };

    struct Call {
        enum class Kind {
            Configure,
            Initialize,
            Initialized,  // the completion callback ran
            CreateBanner,
            LoadBanner,
            DestroyBanner,
            CreateInterstitial,
            LoadInterstitial,
            ShowInterstitial,
            CloseInterstitial,  // the player closed it (the recording service closes at once)
            DestroyInterstitial,
        };
        Kind kind;
        Handle ad = 0;
        Position position = Position::Top;  // banners
        Size size;                          // banners
        bool done = true;                   // false: nothing happened (unknown handle, nothing loaded)
        std::uint64_t frame = 0;            // the engine's frame count when it happened
    };

    // Shows nothing: every advert "shows" and closes at once.
    static std::unique_ptr<Adverts> MakeRecording(Engine& engine);
    // The maker's own adverts from local pictures: the card as a screen canvas above every other,
    // shielding all input below it, with a close control usable only after kCloseAfter seconds of
    // real time; the banner as a thin strip at its edge.
    static std::unique_ptr<Adverts> MakeHouse(Engine& engine, HouseArt art);

    ~Adverts() override;
    Adverts(const Adverts&) = delete;
    Adverts& operator=(const Adverts&) = delete;

    void Configure(const RequestConfig& config);
    // `done` runs on a later frame; calling again (a new scene's controller) is answered again.
    void Initialize(std::function<void()> done);
    bool initialized() const { return initialized_; }

    // The banner size whose height suits `width` (kFullWidth: the screen's width), as anchored
    // adaptive banners are sized: from 50 to 90 units, never more than 15% of the screen's height.
    Size AnchoredAdaptiveSize(float width) const;

    Handle CreateBanner(Size size, Position position);
    // Loading a banner shows it.
    void LoadBanner(Handle banner);
    void DestroyBanner(Handle banner);
    bool BannerShown(Handle banner) const;

    Handle CreateInterstitial();
    void LoadInterstitial(Handle interstitial);
    // Loaded and not shown yet: an interstitial is shown once.
    bool IsLoaded(Handle interstitial) const;
    // Shows a loaded interstitial; anything else does nothing.
    void ShowInterstitial(Handle interstitial);
    // Forgets it; a card on screen stays until the player closes it.
    void DestroyInterstitial(Handle interstitial);
    // The interstitial on screen, or 0.
    Handle showing() const { return showing_; }

    const std::vector<Call>& log() const { return log_; }
    // The calls of one kind, in order.
    std::vector<Call> Calls(Call::Kind kind) const;

    // Called by the scene system the service keeps in the current scene: after every frame, and
    // as that scene goes (its objects are gone, whatever pointers to them say).
    void Tick();
    void SceneClosed() { ViewsGone(); }

    static constexpr double kCloseAfter = 2.0;

protected:
    explicit Adverts(Engine& engine);

    struct Banner {
        Size size;
        Position position;
        bool loaded = false;
    };
    enum class State { Created, Loaded, Showing, Used };

    Engine& engine() const { return *engine_; }
    // What the player sees; the bookkeeping is done before these are called.
    virtual void BannerLoaded(Handle h, const Banner& b) = 0;
    virtual void BannerDestroyed(Handle h) = 0;
    virtual void InterstitialShown(Handle h) = 0;
    virtual void InterstitialClosed(Handle h) = 0;
    virtual void Frame() {}
    // The scene holding the views is being freed: forget them without touching them.
    virtual void ViewsGone() {}
    // The card on screen was closed.
    void CloseInterstitial(Handle h);
    const std::map<Handle, Banner>& banners() const { return banners_; }
    // Reads null once the service is gone: for callbacks held by scene objects.
    std::weak_ptr<Adverts*> token() const { return self_; }

private:
    Call& Record(Call::Kind kind, Handle ad = 0, bool done = true);
    // Makes sure the current scene ticks the service.
    void Attach();

    Engine* engine_;
    std::shared_ptr<Adverts*> self_;
    RequestConfig config_;
    bool initialized_ = false;
    struct Pending {
        std::uint64_t queuedAt;
        std::function<void()> done;
    };
    std::vector<Pending> pending_;
    Handle next_ = 1;
    std::map<Handle, Banner> banners_;
    std::map<Handle, State> interstitials_;
    Handle showing_ = 0;
    std::vector<Call> log_;
};

}  // namespace eng
