#pragma once
// AdService: the one place that talks to the ad network: a banner, an interstitial shown after
// deliveries and at screen changes, and a rewarded ad. One instance for the whole run: the
// first one registers itself and survives scene loads; a later one destroys its own object.
//
// Start-up: when it starts it initialises the ad network; on completion it requests an
// interstitial and, with EnableBanner, a banner. Without an initialisation status nothing is
// ever requested. Interstitial cycle: request -> loaded (kept) -> shown -> closed or failed to
// open -> the next request. A failed load is not retried.
//
//   AdService::Instance()->ShowBanner();
//   if (AdService::Instance()->InterstitialLoaded()) AdService::Instance()->ShowInterstitial();
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ads/AdTypes.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardedAd.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Signal.h"

// Callbacks taking (rewardType, rewardAmount).
using onUserRewarded = engine::Signal<int32_t, int32_t>;

class AdService : public engine::Component {
public:
    // Scene settings.
    bool TestAds = false;
    bool EnableBanner = false;
    engine::AdPosition DefaultBannerPosition = engine::AdPosition::Top;

    // Ad units (AdUnits.h); TestAds picks the member of each pair at every request.
    static const std::string BannerID, BannerTestID;
    static const std::string InterstitialID, InterstitialTestID;
    static const std::string RewardedID, RewardTestID;

    int32_t RewardType = 0;
    int32_t Amount = 0;
    static inline onUserRewarded OnRewarded;

    // The registered instance; else the first AdService in the loaded scenes; else a new object
    // "AdService" with a fresh one. Never null.
    static AdService* Instance();

    void ShowBanner();
    void HideBanner();
    // Shows the loaded interstitial, if there is one; nothing otherwise.
    void ShowInterstitial();
    bool InterstitialLoaded() const;
    bool RewardedLoaded() const;
    // Remembers the reward, drops any loaded rewarded ad and loads a new one.
    void RequestRewarded(int32_t CurrencyAmount, int32_t CurrencyIndex);
    // Shows the loaded rewarded ad if it can be shown; earning the reward invokes
    // OnRewarded(RewardType, Amount).
    void ShowRewarded();

    // Run-time state, for the game's debug views and tests.
    engine::BannerView* bannerView() const { return banner.get(); }
    engine::InterstitialAd* interstitialAd() const { return interstitial.get(); }
    engine::RewardedAd* rewardedAd() const { return rewarded.get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void RequestBanner();
    void RequestInterstitial();
    void OnInitialized(engine::InitializationStatus* status);
    void OnInterstitialLoaded(std::shared_ptr<engine::InterstitialAd> ad);
    const std::string& BannerUnit() const { return TestAds ? BannerTestID : BannerID; }
    const std::string& InterstitialUnit() const { return TestAds ? InterstitialTestID : InterstitialID; }
    const std::string& RewardedUnit() const { return TestAds ? RewardTestID : RewardedID; }

    std::unique_ptr<engine::BannerView> banner;
    std::shared_ptr<engine::InterstitialAd> interstitial;
    std::shared_ptr<engine::RewardedAd> rewarded;
    bool duplicate = false;
    static inline engine::Ref<AdService> instance;
};
