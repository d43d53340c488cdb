/*
 * Loads an interstitial through MobileAds and shows it using the shared full-screen flow, with no
 * watch time and no step before closing.
 */
#include "platform/ads/InterstitialAd.h"

#include <utility>

#include "platform/ads/MobileAds.h"

namespace engine {

void InterstitialAd::Load(const std::string& adUnitId, const AdRequest&, LoadCallback onLoaded) {
    MobileAds::RequestFill(
        adUnitId, AdFormat::Interstitial,
        [adUnitId, onLoaded = std::move(onLoaded)](std::optional<HouseAd> ad, const LoadAdError* error) {
            if (!onLoaded) return;
            if (!ad) {
                onLoaded(nullptr, error);
                return;
            }
            // Uses new because the inherited constructor is protected, out of make_shared's reach.
            onLoaded(std::shared_ptr<InterstitialAd>(new InterstitialAd(adUnitId, std::move(*ad))), nullptr);
        });
}

void InterstitialAd::Show() { ShowFullScreen(0, nullptr); }

}  // namespace engine
