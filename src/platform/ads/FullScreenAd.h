#pragma once
// FullScreenAd: what interstitial and rewarded ads share. A loaded ad moves through
// ready -> showing -> shown, or to destroyed from any state; it can be shown once.
//
// Every notification reaches its handlers on the main loop, never inside the call that caused
// it (a Show that cannot open fails on the next drain), so a handler may destroy the ad or
// load the next one freely. The ad keeps itself alive while it notifies.
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdTypes.h"
#include "platform/ads/HouseAdCatalog.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Signal.h"

namespace engine {

class AdOverlay;

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    virtual ~FullScreenAd();
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    // Loaded, not yet shown, not destroyed.
    bool CanShowAd() const { return state == State::Ready; }
    // Releases the ad; one on screen is taken down without a closed notification.
    void Destroy();
    const std::string& GetAdUnitID() const { return unitId; }
    const HouseAd& creative() const { return houseAd; }

    Signal<> OnAdFullScreenContentOpened;
    Signal<> OnAdFullScreenContentClosed;
    Signal<AdError> OnAdFullScreenContentFailed;

protected:
    FullScreenAd(std::string adUnitId, HouseAd ad) : unitId(std::move(adUnitId)), houseAd(std::move(ad)) {}
    // Opens the overlay, or fails with the reason. `beforeClosed` runs as the overlay closes,
    // ahead of OnAdFullScreenContentClosed (a rewarded ad grants its reward there).
    void ShowFullScreen(float closeAfterSeconds, std::function<void()> beforeClosed);

private:
    enum class State { Ready, Showing, Shown, Destroyed };
    void FailToShow(std::string reason);
    // Opened goes out once, before closed even when the overlay closes within the same drain.
    void NotifyOpened();

    std::string unitId;
    HouseAd houseAd;
    State state = State::Ready;
    bool openedSent = false;
    Ref<AdOverlay> overlay;
};

}  // namespace engine
