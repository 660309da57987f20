/*
 * Keeps the state of banner and interstitial adverts and leaves showing them to a derived class's
 * hooks. Public calls update the maps and the log before they call a hook. Initialize, LoadBanner
 * and ShowInterstitial also attach a clock to the current scene, whose LateFrame drives Tick: due
 * completion callbacks first, then Frame. The clock reaches the service through a shared token
 * that is cleared when the service goes.
 */
#include "platform/system/Adverts.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

namespace eng {

namespace {

// Ticks the service once a frame in the scene it was last used in. The service may go first (a
// test replacing it), so the clock holds it through a token the service clears.
class AdvertsClock : public SceneSystem {
public:
    explicit AdvertsClock(Scene&) {}
    // Runs as the scene lets go of its systems, and lets the service drop its view pointers. Until
    // Follow is called the weak pointer is empty and this does nothing.
    ~AdvertsClock() override {
        if (auto s = service_.lock(); s && *s) (*s)->SceneClosed();
    }
    void Follow(std::weak_ptr<Adverts*> service) { service_ = std::move(service); }
    void LateFrame(float) override {
        if (auto s = service_.lock(); s && *s) (*s)->Tick();
    }
    int order() const override { return 200; }

private:
    std::weak_ptr<Adverts*> service_;
};

}  // namespace

Adverts::Adverts(Engine& engine) : engine_(&engine), self_(std::make_shared<Adverts*>(this)) {}

// Nulling the token covers a caller that has already locked it; an expired weak pointer alone
// would not.
Adverts::~Adverts() {
    *self_ = nullptr;
}

// Without a current scene nothing is attached, so a queued completion waits until a later Attach
// finds a scene to tick it.
void Adverts::Attach() {
    if (Scene* s = engine_->scene()) s->System<AdvertsClock>().Follow(self_);
}

// The reference points into log_ and is good only until the next Record, which may reallocate the
// vector. Callers fill in their extra fields before running a hook that could record again.
Adverts::Call& Adverts::Record(Call::Kind kind, Handle ad, bool done) {
    Call c{kind};
    c.ad = ad;
    c.done = done;
    c.frame = engine_->time().frameCount;
    log_.push_back(c);
    return log_.back();
}

std::vector<Adverts::Call> Adverts::Calls(Call::Kind kind) const {
    std::vector<Call> out;
    for (const Call& c : log_)
        if (c.kind == kind) out.push_back(c);
    return out;
}

void Adverts::Configure(const RequestConfig& config) {
    config_ = config;
    Record(Call::Kind::Configure);
}

void Adverts::Initialize(std::function<void()> done) {
    Record(Call::Kind::Initialize);
    pending_.push_back({engine_->time().frameCount, std::move(done)});
    Attach();
}

// Due entries are moved out of pending_ before any callback runs, because a callback may call
// Initialize again and grow that vector. The strict comparison makes the answer late by at least a
// frame: queued in frame 10, it is skipped by a tick in frame 10 and runs in frame 11.
void Adverts::Tick() {
    std::uint64_t now = engine_->time().frameCount;
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();)
        if (it->queuedAt < now) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    for (Pending& p : due) {
        initialized_ = true;
        Record(Call::Kind::Initialized);
        if (p.done) p.done();
    }
    Frame();
}

Adverts::Size Adverts::AnchoredAdaptiveSize(float width) const {
    // Stands in when there is no scene or no UiSystem to ask for the real size.
    Vec2 screen{1920, 1080};
    if (Scene* s = engine_->scene())
        if (UiSystem* ui = s->FindSystem<UiSystem>()) screen = ui->screenSize();
    // The screen in the units a screen canvas has in this window.
    Vec2 units = Canvas().Size(screen.x, screen.y);
    float w = width < 0 ? units.x : width;
    Size size;
    size.width = width < 0 ? Size::kFullWidth : width;
    // A width of 480 gives 480 / 6.4 = 75 units. The 15% cap is applied last and so wins over the
    // floor of 50: on a screen 300 units high the result is 45.
    size.height = std::min(std::clamp(std::round(w / 6.4f), 50.0f, 90.0f), std::round(units.y * 0.15f));
    return size;
}

Adverts::Handle Adverts::CreateBanner(Size size, Position position) {
    // Banners and interstitials draw from one counter that starts at 1 and is not wound back, so 0
    // stays free for "none" and a destroyed handle does not come to mean a newer advert.
    Handle h = next_++;
    banners_[h] = Banner{size, position, false};
    Call& c = Record(Call::Kind::CreateBanner, h);
    c.size = size;
    c.position = position;
    return h;
}

void Adverts::LoadBanner(Handle h) {
    auto it = banners_.find(h);
    // Recorded before the early return, so a call with an unknown handle still appears in the log,
    // with done false.
    Call& c = Record(Call::Kind::LoadBanner, h, it != banners_.end());
    if (it == banners_.end()) return;
    c.size = it->second.size;
    c.position = it->second.position;
    it->second.loaded = true;
    Attach();
    BannerLoaded(h, it->second);
}

void Adverts::DestroyBanner(Handle h) {
    auto it = banners_.find(h);
    Record(Call::Kind::DestroyBanner, h, it != banners_.end());
    if (it == banners_.end()) return;
    // Erased before the hook, so banners() no longer lists it there. The hook also runs for a
    // banner that was created but not loaded.
    banners_.erase(it);
    BannerDestroyed(h);
}

bool Adverts::BannerShown(Handle h) const {
    auto it = banners_.find(h);
    return it != banners_.end() && it->second.loaded;
}

Adverts::Handle Adverts::CreateInterstitial() {
    Handle h = next_++;
    interstitials_[h] = State::Created;
    Record(Call::Kind::CreateInterstitial, h);
    return h;
}

void Adverts::LoadInterstitial(Handle h) {
    // Local pictures: loading is done at once; a second load of a shown one does not refill it.
    auto it = interstitials_.find(h);
    bool fresh = it != interstitials_.end() && it->second == State::Created;
    Record(Call::Kind::LoadInterstitial, h, fresh);
    if (fresh) it->second = State::Loaded;
}

bool Adverts::IsLoaded(Handle h) const {
    auto it = interstitials_.find(h);
    return it != interstitials_.end() && it->second == State::Loaded;
}

void Adverts::ShowInterstitial(Handle h) {
    // One card at a time, as a phone shows them.
    bool show = IsLoaded(h) && showing_ == 0;
    Record(Call::Kind::ShowInterstitial, h, show);
    if (!show) return;
    // State and showing_ are set before the hook, because a derived class may close the card from
    // inside it, and CloseInterstitial ignores a handle that is not showing_.
    interstitials_[h] = State::Showing;
    showing_ = h;
    Attach();
    InterstitialShown(h);
}

void Adverts::CloseInterstitial(Handle h) {
    // The zero test matters when nothing is showing: showing_ is then 0 and would match a handle
    // of 0.
    if (showing_ != h || h == 0) return;
    Record(Call::Kind::CloseInterstitial, h);
    // The entry may be gone if the card was destroyed while on screen; find avoids creating it
    // anew. showing_ is cleared before the hook, so the hook can show another card.
    if (auto it = interstitials_.find(h); it != interstitials_.end()) it->second = State::Used;
    showing_ = 0;
    InterstitialClosed(h);
}

// Leaves showing_ alone, so a destroyed card still on screen blocks other cards until
// CloseInterstitial runs for it.
void Adverts::DestroyInterstitial(Handle h) {
    auto it = interstitials_.find(h);
    Record(Call::Kind::DestroyInterstitial, h, it != interstitials_.end());
    if (it == interstitials_.end()) return;
    // A card on screen stays until the player closes it, as a phone's does.
    interstitials_.erase(it);
}

}  // namespace eng
