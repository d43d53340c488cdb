/*
 * Builds a full-screen ad, holds its close button back until the wait is over and takes the ad
 * down once. Present registers the overlay in the static current, which blocks a second one. The
 * button goes through Close, which checks the wait; the headless post and Dismiss skip that check.
 * All three end in Finish.
 */
#include "platform/ads/AdOverlay.h"

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Time.h"
#include "platform/ui/UIFactory.h"

namespace engine {

AdOverlay* AdOverlay::Present(const HouseAd& ad, float closeAfterSeconds, std::function<void()> onClosed) {
    // Tested before anything is built, so a refused call leaves no canvas behind, and its onClosed
    // is never run.
    if (current) return nullptr;
    Canvas* canvas = UIFactory::CreateCanvas(Engine::Get().PersistentScene(), "AdOverlay", kSortingOrder);
    Image* background = UIFactory::CreatePanel(canvas->transform(), "Background", {0, 0}, {1, 1}, ad.color);
    UIFactory::CreateText(background->transform(), "Headline", ad.headline, 72,
                          UIFactory::Place::At({0.5f, 0.5f}, {0, 140}, {1600, 160}));
    UIFactory::CreateText(background->transform(), "Body", ad.body, 40,
                          UIFactory::Place::At({0.5f, 0.5f}, {0, -60}, {1500, 260}));
    UIFactory::CreateText(background->transform(), "AdBadge", "Ad", 28,
                          UIFactory::Place::At({0, 1}, {24, -24}, {80, 44}));
    Button* close = UIFactory::CreateButton(background->transform(), "CloseButton", "X",
                                            UIFactory::Place::At({1, 1}, {-40, -40}, {100, 100}));

    AdOverlay* overlay = canvas->gameObject().AddComponent<AdOverlay>();
    overlay->shownAd = ad;
    // A negative wait counts as none; a wait of 30 at clock 100 gives 130.
    overlay->closableAt = Time::realtimeSinceStartupAsDouble() + (closeAfterSeconds > 0 ? closeAfterSeconds : 0);
    overlay->onClosed = std::move(onClosed);
    overlay->closeButton = Ref<GameObject>(&close->gameObject());
    close->onClick.AddListener([self = Ref<AdOverlay>(overlay)] {
        if (self) self->Close();
    });
    close->gameObject().SetActive(overlay->CanClose());
    current = Ref<AdOverlay>(overlay);

    if (autoCloseHeadless) {
        // Skips Close, so headless runs don't sit out the watch time.
        MainThread::Post([self = Ref<AdOverlay>(overlay)] {
            if (self) self->Finish(true);
        });
    }
    return overlay;
}

AdOverlay* AdOverlay::Showing() { return current.get(); }

// The tiny slack keeps floating-point rounding from refusing a close right at the deadline.
bool AdOverlay::CanClose() const { return Time::realtimeSinceStartupAsDouble() + 1e-9 >= closableAt; }

bool AdOverlay::Close() {
    if (finished || !CanClose()) return false;
    Finish(true);
    return true;
}

void AdOverlay::Dismiss() { Finish(false); }

void AdOverlay::Update() {
    if (closeButton && !closeButton->activeSelf() && CanClose()) closeButton->SetActive(true);
}

// The flag goes up first, so a repeated call does nothing. current is released before the handler
// runs, or a Present from inside it would be refused.
void AdOverlay::Finish(bool notify) {
    if (finished) return;
    finished = true;
    if (current == this) current.Reset();
    Destroy(&gameObject());
    // Last: the handler may present the next ad at once.
    if (notify && onClosed) {
        // Moved to a local so the running handler doesn't depend on this object's member.
        auto handler = std::move(onClosed);
        handler();
    }
}

// Covers an overlay destroyed without Finish. The comparison keeps a late destruction from
// clearing a newer overlay that the handler presented.
void AdOverlay::OnDestroy() {
    if (current == this) current.Reset();
}

}  // namespace engine
