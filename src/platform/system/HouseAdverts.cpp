/*
 * Draws adverts as ordinary objects of the engine's current scene: canvases holding images and
 * buttons. The overridden hooks build and drop these views, while Frame rebuilds the ones a scene
 * load took, refits the card and turns its buttons on once the delay has passed. The scene owns
 * the objects, so the views are held by weak pointers. Button handlers hold the service's token
 * instead of a bare `this`, and check it before they call back.
 */
#include "platform/system/HouseAdverts.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/system/Opener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace eng {

namespace {

constexpr float kCardMargin = 0.04f;  // of the screen, round the card
constexpr float kClose = 84;          // the close control's size
constexpr float kCloseInset = 72;     // its centre from the card's top-right corner
constexpr float kRing = 106;

// Callers that set the anchors apart on an axis pass 0 as the size there, to span the parent.
RectTransform& Place(Object& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 pos, Vec2 size) {
    auto& r = o.Add<RectTransform>();
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.pivot = pivot;
    r.anchoredPosition = pos;
    r.sizeDelta = size;
    return r;
}

// Width over height of what a sprite shows.
float Aspect(const Sprite& s) {
    // A sprite without a texture, or with an empty or flipped uv range, counts as 16:9, so FitCard
    // has no zero to divide by.
    if (!s.texture) return 16.0f / 9.0f;
    // Half the width of a 1024x256 texture is 512 by 256, an aspect of 2.
    float w = (s.uvMax.x - s.uvMin.x) * s.texture->width();
    float h = (s.uvMax.y - s.uvMin.y) * s.texture->height();
    return h > 0 && w > 0 ? w / h : 16.0f / 9.0f;
}

}  // namespace

std::unique_ptr<Adverts> Adverts::MakeHouse(Engine& engine, HouseArt art) {
    return std::make_unique<HouseAdverts>(engine, std::move(art));
}

HouseAdverts::HouseAdverts(Engine& engine, HouseArt art) : Adverts(engine), art_(std::move(art)) {}

void HouseAdverts::Drop(Weak<Object>& view) {
    if (Object* o = view.get(); o && engine().scene() == &o->scene()) o->scene().Destroy(*o);
    // Cleared even when nothing was destroyed, so that Frame sees the view as missing.
    view = nullptr;
}

void HouseAdverts::OpenAddress() {
    if (art_.address.empty()) return;
    if (Opener* opener = engine().Service<Opener>()) opener->Open(art_.address);
}

void HouseAdverts::BannerLoaded(Handle h, const Banner& b) {
    // A banner loaded again under the same handle would otherwise stand twice in the scene. For a
    // new handle the map adds an empty entry, which Drop accepts.
    Drop(bannerViews_[h]);
    MakeBanner(h, b);
}

void HouseAdverts::BannerDestroyed(Handle h) {
    auto it = bannerViews_.find(h);
    if (it == bannerViews_.end()) return;
    Drop(it->second);
    bannerViews_.erase(it);
}

void HouseAdverts::MakeBanner(Handle h, const Banner& b) {
    Scene* s = engine().scene();
    // Without a scene the banner waits: Frame tries again for each loaded banner that has no view.
    if (!s) return;
    Object& root = s->Create(kBannerName);
    root.Add<Canvas>().sortOrder = kBannerSortOrder;
    // Serves as both anchor and pivot: 1 lays the bar's top edge on the top of the screen, 0 its
    // bottom edge on the bottom.
    float edge = b.position == Position::Top ? 1.0f : 0.0f;
    Object& bar = s->Create("bar", &root);
    if (b.size.fullWidth())
        Place(bar, {0, edge}, {1, edge}, {0.5f, edge}, {0, 0}, {0, b.size.height});
    else
        Place(bar, {0.5f, edge}, {0.5f, edge}, {0.5f, edge}, {0, 0}, {b.size.width, b.size.height});
    bar.Add<Image>().color = art_.bannerBackdrop;
    auto token = this->token();
    bar.Add<Button>().onClick = [token] {
        if (auto t = token.lock(); t && *t) static_cast<HouseAdverts*>(*t)->OpenAddress();
    };
    if (art_.banner) {
        Object& picture = s->Create("picture", &bar);
        Place(picture, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        auto& img = picture.Add<Image>();
        img.sprite = art_.banner;
        img.preserveAspect = true;
        // The picture covers the bar and must leave the tap to the bar's button.
        img.raycastTarget = false;
    }
    bannerViews_[h] = &root;
}

void HouseAdverts::InterstitialShown(Handle) {
    // The delay counts from here and not from MakeCard, so a card rebuilt after a scene load does
    // not start it again.
    shownAt_ = engine().time().realTime;
    Drop(card_);
    MakeCard();
}

void HouseAdverts::InterstitialClosed(Handle) {
    Drop(card_);
}

void HouseAdverts::MakeCard() {
    Scene* s = engine().scene();
    if (!s) return;
    Object& root = s->Create(kCardName);
    root.Add<Canvas>().sortOrder = kCardSortOrder;
    // The backdrop catches every tap that misses the card: nothing below gets one.
    Object& backdrop = s->Create("backdrop", &root);
    Place(backdrop, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    backdrop.Add<Image>().color = art_.backdrop;

    auto token = this->token();
    Object& card = s->Create("card", &root);
    // Only a starting size; FitCard sets the real one at the end.
    cardRect_ = &Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1600, 900});
    auto& picture = card.Add<Image>();
    picture.sprite = art_.interstitial;
    auto& follow = card.Add<Button>();
    // Both buttons start off, and Frame turns them on.
    follow.interactable = false;
    follow.disabledTint = Color::White();  // the card looks the same before its tap is usable
    follow.pressedTint = {0.92f, 0.92f, 0.92f, 1};
    follow.onClick = [token] {
        if (auto t = token.lock(); t && *t) static_cast<HouseAdverts*>(*t)->OpenAddress();
    };
    cardButton_ = &follow;

    Vec2 corner{-kCloseInset, -kCloseInset};
    if (art_.closeRing) {
        Object& ring = s->Create("closeRing", &card);
        Place(ring, {1, 1}, {1, 1}, {0.5f, 0.5f}, corner, {kRing, kRing});
        auto& img = ring.Add<Image>();
        img.sprite = art_.closeRing;
        img.fillMethod = Image::Fill::Radial360;
        img.SetFillAmount(0);
        img.raycastTarget = false;
        ring_ = &img;
    }
    Object& close = s->Create("close", &card);
    Place(close, {1, 1}, {1, 1}, {0.5f, 0.5f}, corner, {kClose, kClose});
    auto& cross = close.Add<Image>();
    cross.sprite = art_.close;
    // Without a picture the control is a dark rectangle, so there is still something to see and
    // tap.
    if (!art_.close) cross.color = {0.1f, 0.1f, 0.1f, 0.85f};
    auto& shut = close.Add<Button>();
    shut.interactable = false;
    shut.onClick = [token] {
        if (auto t = token.lock(); t && *t) static_cast<HouseAdverts*>(*t)->Close();
    };
    close_ = &shut;
    card_ = &root;
    // Needs card_ and cardRect_, so it comes after both are set.
    FitCard();
}

void HouseAdverts::Close() {
    // The card is not dropped here; InterstitialClosed does that.
    CloseInterstitial(showing());
}

void HouseAdverts::FitCard() {
    RectTransform* r = cardRect_.get();
    Canvas* canvas = card_ ? card_->Get<Canvas>() : nullptr;
    if (!r || !canvas) return;
    // The margin is taken off both sides, leaving 92% each way. On a 1000x1000 canvas the room is
    // 920x920: an aspect of 2 gives 920x460, while 0.5 would be 1840 high and is therefore fitted
    // by height, 460x920.
    Vec2 room = canvas->size() * (1 - 2 * kCardMargin);
    float aspect = art_.interstitial ? Aspect(*art_.interstitial) : 16.0f / 9.0f;
    Vec2 size{room.x, room.x / aspect};
    if (size.y > room.y) size = {room.y * aspect, room.y};
    r->sizeDelta = size;
}

void HouseAdverts::ViewsGone() {
    // A scene being freed does not mark its objects destroyed: weak pointers to them would not
    // read null.
    for (auto& [h, view] : bannerViews_) view = nullptr;
    card_ = nullptr;
    cardRect_ = nullptr;
    cardButton_ = close_ = nullptr;
    ring_ = nullptr;
}

// Banners come first because the rest is skipped when no interstitial is showing.
void HouseAdverts::Frame() {
    // A scene load took the views: make them again in this one.
    for (const auto& [h, b] : banners())
        if (b.loaded && !bannerViews_[h]) MakeBanner(h, b);
    if (!showing()) return;
    // A rebuilt card has its buttons off; if the delay has already passed, the lines below turn
    // them on in this same call.
    if (!card_) MakeCard();
    FitCard();
    double shown = engine().time().realTime - shownAt_;
    // The small allowance keeps rounding from holding the buttons back one more frame.
    bool usable = shown + 1e-6 >= kCloseAfter;
    if (Button* b = close_.get()) b->interactable = usable;
    if (Button* b = cardButton_.get()) b->interactable = usable;
    if (Image* ring = ring_.get()) {
        // The ring is full at the moment the buttons become usable, and is hidden from then on.
        ring->SetFillAmount(static_cast<float>(shown / kCloseAfter));
        ring->SetEnabled(!usable);
    }
}

}  // namespace eng
