/*
 * Runs the one-time show of a full-screen ad. ShowFullScreen checks the state, opens an AdOverlay
 * and posts the opened notification; the overlay's close callback then moves the ad to Shown and
 * notifies. Failures are posted to the main thread too, and leave the state as it was.
 */
#include "platform/ads/FullScreenAd.h"

#include <utility>

#include "platform/ads/AdOverlay.h"
#include "platform/ads/MobileAds.h"
#include "platform/engine/MainThread.h"

namespace engine {

FullScreenAd::~FullScreenAd() {
    if (overlay) overlay->Dismiss();
}

void FullScreenAd::Destroy() {
    state = State::Destroyed;
    if (overlay) overlay->Dismiss();
    overlay.Reset();
}

void FullScreenAd::FailToShow(std::string reason) {
    // The captured shared pointer keeps the ad alive until the post runs, so the ad must already
    // be owned by a shared_ptr.
    MainThread::Post([self = shared_from_this(), error = AdError(AdErrorCode::InternalError, std::move(reason))] {
        self->OnAdFullScreenContentFailed.Invoke(error);
    });
}

void FullScreenAd::ShowFullScreen(float closeAfterSeconds, std::function<void()> beforeClosed) {
    switch (state) {
        case State::Destroyed:
            FailToShow("The ad has been destroyed.");
            return;
        case State::Showing:
        case State::Shown:
            FailToShow("The ad has already been shown.");
            return;
        case State::Ready:
            break;
    }
    if (MobileAds::Testing::failShows) {
        FailToShow("The ad could not open full screen content.");
        return;
    }
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    AdOverlay* shown = AdOverlay::Present(houseAd, closeAfterSeconds, [weak, beforeClosed = std::move(beforeClosed)] {
        auto self = weak.lock();
        // Destroy sets its state before dismissing, so a close arriving after it stops here, with
        // no reward and no closed signal.
        if (!self || self->state != State::Showing) return;
        self->state = State::Shown;
        self->overlay.Reset();
        self->NotifyOpened();
        if (beforeClosed) beforeClosed();
        self->OnAdFullScreenContentClosed.Invoke();
    });
    // The state is still Ready here, so the same ad can be shown later.
    if (!shown) {
        FailToShow("Another full-screen ad is already showing.");
        return;
    }
    state = State::Showing;
    overlay = Ref<AdOverlay>(shown);
    MainThread::Post([self = shared_from_this()] {
        // If the overlay has already closed, its callback has sent the opened signal.
        if (self->state == State::Showing) self->NotifyOpened();
    });
}

void FullScreenAd::NotifyOpened() {
    if (openedSent) return;
    openedSent = true;
    OnAdFullScreenContentOpened.Invoke();
}

}  // namespace engine
