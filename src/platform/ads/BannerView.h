#pragma once
// BannerView: a banner strip anchored to one edge or corner of the screen. Create it with a
// unit, a size and a position, then LoadAd(); once loaded it is on screen unless Hide() was
// called (mobile ad SDKs behave alike). Show()/Hide() may be called before the load completes.
//
// On screen it is a root canvas "BannerView" in the persistent scene, in screen pixels, sorted
// under the full-screen overlay, with the strip "Banner" (Image) > "Headline" (Text).
// Destroying the view (Destroy() or the destructor) removes it; a load still in flight then
// completes into nothing.
#include <memory>
#include <string>

#include "platform/ads/AdTypes.h"
#include "platform/ads/HouseAdCatalog.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Signal.h"

namespace engine {

class GameObject;

class BannerView {
public:
    static constexpr int kSortingOrder = 31000;

    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();

    Signal<> OnBannerAdLoaded;
    Signal<LoadAdError> OnBannerAdLoadFailed;

    bool IsLoaded() const { return loaded; }
    // Loaded, not hidden, not destroyed: the strip is on screen.
    bool IsVisible() const;
    const std::string& GetAdUnitID() const { return unitId; }
    AdPosition position() const { return anchor; }
    // The size in pixels, FullWidth resolved when the ad loaded.
    AdSize GetSize() const { return size; }
    const HouseAd& creative() const { return houseAd; }
    // The canvas object on screen, or null before the first load.
    GameObject* view() const { return viewObject.get(); }

private:
    void Present();
    void ApplyVisibility();

    std::string unitId;
    AdSize size;
    AdPosition anchor;
    HouseAd houseAd;
    bool loaded = false;
    bool hidden = false;
    bool destroyed = false;
    Ref<GameObject> viewObject;
    // Loads in flight hold a weak copy; the view's end expires it.
    std::shared_ptr<BannerView*> self;
};

}  // namespace engine
