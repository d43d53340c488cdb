/*
 * Starts the local ad network and answers load requests. Both Initialize and RequestFill post
 * their work to the main thread, so callbacks run after the call has returned. The test flags for
 * these two are read at the call, not when the post runs, so a later change does not affect
 * requests already queued. ResetAds, registered with ProcessState, restores flags, overlay rule
 * and catalog together.
 */
#include "platform/ads/MobileAds.h"

#include <utility>

#include "platform/ads/AdOverlay.h"
#include "platform/ads/HouseAdCatalog.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/ProcessState.h"

namespace engine {

namespace {
// The ad network's state, its test hooks and the headless overlay rule start over with a new game.
void ResetAds() {
    MobileAds::Testing::Reset();
    AdOverlay::autoCloseHeadless = true;
    HouseAdCatalog::ReloadShared();
}
// A namespace-scope constant, so its initialiser registers the reset without an explicit call.
const bool registered = ProcessState::Register("MobileAds", &ResetAds);
}  // namespace

void MobileAds::Initialize(std::function<void(InitializationStatus*)> onComplete) {
    const bool withoutStatus = Testing::initWithoutStatus;
    MainThread::Post([onComplete = std::move(onComplete), withoutStatus] {
        // Lives for the rest of the run, as the SDK's status object does.
        static InitializationStatus status;
        if (withoutStatus) {
            if (onComplete) onComplete(nullptr);
            return;
        }
        status.adapters["HaulwayHouseAds"] = {AdapterState::Ready, "House ads from assets/ads", 0};
        initialized = true;
        if (onComplete) onComplete(&status);
    });
}

void MobileAds::RequestFill(std::string unitId, AdFormat format,
                            std::function<void(std::optional<HouseAd>, const LoadAdError*)> onComplete) {
    const bool fail = Testing::failLoads;
    MainThread::Post([unitId = std::move(unitId), format, onComplete = std::move(onComplete), fail] {
        LoadAdError error;
        std::optional<HouseAd> ad;
        if (fail)
            error = LoadAdError(AdErrorCode::InternalError, "Internal error: the ad request failed.");
        else
            ad = HouseAdCatalog::Shared().Fill(unitId, format, error);
        // Points at a local, so the callback must copy the error if it needs it after returning.
        const LoadAdError* reason = ad ? nullptr : &error;
        if (onComplete) onComplete(std::move(ad), reason);
    });
}

void MobileAds::Testing::Reset() {
    initWithoutStatus = false;
    failLoads = false;
    failShows = false;
    initialized = false;
}

}  // namespace engine
