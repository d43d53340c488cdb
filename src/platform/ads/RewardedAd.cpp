/*
 * Loads a rewarded ad through MobileAds and shows it with the creative's watch time. The reward
 * travels in the callback that the full-screen flow runs just before the closed signal.
 */
#include "platform/ads/RewardedAd.h"

#include <utility>

#include "platform/ads/MobileAds.h"

namespace engine {

void RewardedAd::Load(const std::string& adUnitId, const AdRequest&, LoadCallback onLoaded) {
    MobileAds::RequestFill(
        adUnitId, AdFormat::Rewarded,
        [adUnitId, onLoaded = std::move(onLoaded)](std::optional<HouseAd> ad, const LoadAdError* error) {
            if (!onLoaded) return;
            if (!ad) {
                onLoaded(nullptr, error);
                return;
            }
            onLoaded(std::shared_ptr<RewardedAd>(new RewardedAd(adUnitId, std::move(*ad))), nullptr);
        });
}

void RewardedAd::Show(std::function<void(Reward)> onUserEarnedReward) {
    // Copied into the callback, so granting the reward does not read the ad again.
    Reward reward = creative().reward;
    ShowFullScreen(creative().seconds, [reward, onUserEarnedReward = std::move(onUserEarnedReward)] {
        if (onUserEarnedReward) onUserEarnedReward(reward);
    });
}

}  // namespace engine
