#pragma once
// RewardedAd: a full-screen ad the player watches for a reward. Show(onUserEarnedReward): the
// close button appears after the ad's watch time; closing then earns the reward, which is
// handed over just before OnAdFullScreenContentClosed. A headless run closes it at once and
// counts it as watched.
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/FullScreenAd.h"

namespace engine {

class RewardedAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd> ad, const LoadAdError* error)>;

    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback onLoaded);
    void Show(std::function<void(Reward)> onUserEarnedReward);
    Reward GetRewardItem() const { return creative().reward; }

private:
    using FullScreenAd::FullScreenAd;
};

}  // namespace engine
