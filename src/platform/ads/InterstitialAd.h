#pragma once
// InterstitialAd: a full-screen ad between screens. Load it, keep the shared pointer the
// callback hands over, Show() it once; after it closes, load a fresh one.
//
//   InterstitialAd::Load(unit, AdRequest{}, [](std::shared_ptr<InterstitialAd> ad, const LoadAdError* error) {
//       if (error) return;   // no ad; nothing to retry here
//       ad->OnAdFullScreenContentClosed.Subscribe([] { ... });
//   });
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/FullScreenAd.h"

namespace engine {

class InterstitialAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd> ad, const LoadAdError* error)>;

    // Completes on the main loop: an ad and no error, or no ad and the error.
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback onLoaded);
    void Show();

private:
    using FullScreenAd::FullScreenAd;
};

}  // namespace engine
