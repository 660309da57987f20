#pragma once
#include <map>

#include "platform/scene/Weak.h"
#include "platform/system/Adverts.h"

namespace eng {

class Button;
class Image;
class Object;
class RectTransform;

// The maker's own adverts, drawn from local pictures in the engine's current scene. The card is a
// screen canvas above every other whose backdrop shields all input below it; its close control
// and the card's own tap become usable only after kCloseAfter seconds of real time, so the tap
// that asked for the advert, or a quick second one, cannot dismiss or follow it. A tap on the
// card or the banner opens the art's address. A scene load takes the views with it; they are
// made again in the next scene the service is used in.
class HouseAdverts : public Adverts {
public:
    static constexpr int kCardSortOrder = 32000;
    static constexpr int kBannerSortOrder = 31000;
    // Scene object names: the card's canvas ("/card", "/card/close" below it) and a banner's.
    static constexpr const char* kCardName = "advertCard";
    static constexpr const char* kBannerName = "advertBanner";

    HouseAdverts(Engine& engine, HouseArt art);

protected:
    void BannerLoaded(Handle h, const Banner& b) override;
    void BannerDestroyed(Handle h) override;
    void InterstitialShown(Handle h) override;
    void InterstitialClosed(Handle h) override;
    void Frame() override;
    void ViewsGone() override;

private:
    void MakeBanner(Handle h, const Banner& b);
    void MakeCard();
    void FitCard();
    // Destroys a view if it is still in the current scene (a scene being left frees its own).
    void Drop(Weak<Object>& view);
    void OpenAddress();
    void Close();  // the close control

    HouseArt art_;
    std::map<Handle, Weak<Object>> bannerViews_;
    Weak<Object> card_;
    Weak<RectTransform> cardRect_;
    Weak<Button> cardButton_, close_;
    Weak<Image> ring_;
    double shownAt_ = 0;  // real time
};

}  // namespace eng
