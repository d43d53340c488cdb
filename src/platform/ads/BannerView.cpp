/*
 * Loads a banner creative and shows it as a strip on a canvas of its own. LoadAd requests a fill
 * from MobileAds; the reply stores the creative, fixes the size and has Present build the canvas
 * before the loaded signal fires. The flags loaded, hidden and destroyed together decide
 * visibility, and ApplyVisibility carries them to the object. Replies reach the view through a
 * weak handle that Destroy expires.
 */
#include "platform/ads/BannerView.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/MobileAds.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UIFactory.h"

namespace engine {

AdSize AdSize::GetLandscapeAnchoredAdaptiveBannerAdSizeWithWidth(int width) { return AdSize{width, 0}.Resolved(); }

AdSize AdSize::Resolved() const {
    AdSize out = *this;
    if (out.width == FullWidth || out.width <= 0) out.width = std::max(1, Screen::width());
    // A missing height is a twelfth of the width, kept within 50 to 90: width 320 gives 27, raised
    // to 50; 800 gives 67; 1200 gives 100, cut to 90.
    if (out.height <= 0) out.height = std::clamp(static_cast<int>(std::lround(out.width / 12.0)), 50, 90);
    return out;
}

BannerView::BannerView(std::string adUnitId, AdSize adSize, AdPosition position)
    : unitId(std::move(adUnitId)), size(adSize), anchor(position), self(std::make_shared<BannerView*>(this)) {}

BannerView::~BannerView() { Destroy(); }

void BannerView::LoadAd(const AdRequest&) {
    if (destroyed) return;
    std::weak_ptr<BannerView*> weak = self;
    MobileAds::RequestFill(unitId, AdFormat::Banner, [weak](std::optional<HouseAd> ad, const LoadAdError* error) {
        auto alive = weak.lock();
        if (!alive) return;
        BannerView& view = **alive;
        if (!ad) {
            // A failed reload leaves the previous creative and strip in place.
            view.OnBannerAdLoadFailed.Invoke(error ? *error : LoadAdError());
            return;
        }
        view.houseAd = std::move(*ad);
        // Stored back, so later reloads keep these pixels even if the screen width has changed
        // since.
        view.size = view.size.Resolved();
        view.loaded = true;
        view.Present();
        view.OnBannerAdLoaded.Invoke();
    });
}

void BannerView::Show() {
    hidden = false;
    ApplyVisibility();
}

void BannerView::Hide() {
    hidden = true;
    ApplyVisibility();
}

void BannerView::Destroy() {
    // Never cleared again, so LoadAd does nothing from here on.
    destroyed = true;
    self.reset();
    // Qualified because the member Destroy hides the free function.
    if (viewObject) engine::Destroy(viewObject.get());
    viewObject.Reset();
}

bool BannerView::IsVisible() const { return loaded && !hidden && !destroyed && viewObject && viewObject->activeSelf(); }

void BannerView::Present() {
    if (viewObject) engine::Destroy(viewObject.get());  // a reload replaces the strip
    Canvas* canvas = UIFactory::CreateCanvas(Engine::Get().PersistentScene(), "BannerView", kSortingOrder);
    if (auto* scaler = canvas->GetComponent<CanvasScaler>()) {
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
        scaler->scaleFactor = 1;
    }
    // x runs from 0 at the left to 1 at the right, y from 0 at the bottom to 1 at the top.
    Vector2 corner{0.5f, 1};
    switch (anchor) {
        case AdPosition::Top:
            corner = {0.5f, 1};
            break;
        case AdPosition::Bottom:
            corner = {0.5f, 0};
            break;
        case AdPosition::TopLeft:
            corner = {0, 1};
            break;
        case AdPosition::TopRight:
            corner = {1, 1};
            break;
        case AdPosition::BottomLeft:
            corner = {0, 0};
            break;
        case AdPosition::BottomRight:
            corner = {1, 0};
            break;
        case AdPosition::Center:
            corner = {0.5f, 0.5f};
            break;
    }
    Vector2 pixels{static_cast<float>(size.width), static_cast<float>(size.height)};
    Image* strip = UIFactory::CreatePanel(canvas->transform(), "Banner", UIFactory::Place::At(corner, {0, 0}, pixels),
                                          houseAd.color);
    // The text size is half the strip's height but at least 12: a 50 pixel strip gets 25.
    UIFactory::CreateText(strip->transform(), "Headline", houseAd.headline, std::max(12, size.height / 2),
                          UIFactory::Place::Stretch(4));
    viewObject = Ref<GameObject>(&canvas->gameObject());
    // Applies a Hide() made before the load finished to the new object.
    ApplyVisibility();
}

void BannerView::ApplyVisibility() {
    if (viewObject) viewObject->SetActive(loaded && !hidden && !destroyed);
}

}  // namespace engine
