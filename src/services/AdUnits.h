#pragma once
// Build settings: the ad units of this build. The production units are the ones
// assets/ads/ads.json lists house ads for; a release for another ad account changes them
// here. The test units are the ones the ad network publishes, which always fill.
#include <string_view>

#include "platform/ads/HouseAdCatalog.h"

namespace AdUnits {

inline constexpr std::string_view Banner = "ha-app-pub-7305419288305214/1000000001";
inline constexpr std::string_view Interstitial = "ha-app-pub-7305419288305214/1000000002";
inline constexpr std::string_view Rewarded = "ha-app-pub-7305419288305214/1000000003";

inline constexpr std::string_view BannerTest = engine::HouseAdCatalog::TestBannerUnit;
inline constexpr std::string_view InterstitialTest = engine::HouseAdCatalog::TestInterstitialUnit;
inline constexpr std::string_view RewardedTest = engine::HouseAdCatalog::TestRewardedUnit;

}  // namespace AdUnits
