#pragma once
// MobileAds: the entry point of the local ad network. Initialize completes on the main loop
// (never inside the call), like a mobile ad SDK's; loads of every ad type also complete there.
//
// Testing hooks make the failure paths reachable: a test sets them, runs, and calls Reset().
#include <functional>
#include <optional>
#include <string>

#include "platform/ads/AdTypes.h"
#include "platform/ads/HouseAdCatalog.h"

namespace engine {

class MobileAds {
public:
    // Starts the network. `onComplete` runs on the main loop with the adapters' status, which
    // lives for the rest of the run; null when initialisation failed.
    static void Initialize(std::function<void(InitializationStatus*)> onComplete);
    static bool IsInitialized() { return initialized; }

    // Used by the ad types: asks the catalog for an ad on the main loop and hands over the
    // creative, or the reason for no ad.
    static void RequestFill(std::string unitId, AdFormat format,
                            std::function<void(std::optional<HouseAd> ad, const LoadAdError* error)> onComplete);

    struct Testing {
        // Initialize completes with no status.
        static inline bool initWithoutStatus = false;
        // Loads started while set fail with an internal error.
        static inline bool failLoads = false;
        // Show calls made while set fail to open (OnAdFullScreenContentFailed).
        static inline bool failShows = false;
        static void Reset();
    };

private:
    static inline bool initialized = false;
};

}  // namespace engine
