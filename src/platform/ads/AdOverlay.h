#pragma once
// AdOverlay: a full-screen ad on screen. It is its own root canvas in the persistent scene,
// sorted above every game canvas, so it survives a scene load that happens while it shows and
// swallows the pointer while it is up.
//
// The player closes it with its close button; a rewarded ad shows that button only once the
// ad's watch time (real time, so a paused game does not stop it) has passed. Headless runs have
// no player: with autoCloseHeadless set (the default) a presented overlay closes itself on the
// next drain of the main-thread queue, i.e. within the frame, never inside Present().
//
// Objects: "AdOverlay" (Canvas, AdOverlay) > "Background" (Image in the ad's colour) >
// "Headline", "Body", "AdBadge" (Text), "CloseButton" (Button, inactive until it may be used).
#include <functional>

#include "platform/ads/HouseAdCatalog.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {

class AdOverlay : public Component {
public:
    // The desktop backend clears this, so a player sees the ad and closes it.
    static inline bool autoCloseHeadless = true;
    static constexpr int kSortingOrder = 32000;

    // Puts `ad` on screen. `onClosed` runs once, when the overlay is closed. Null (nothing
    // shown) while another full-screen ad is on screen.
    static AdOverlay* Present(const HouseAd& ad, float closeAfterSeconds, std::function<void()> onClosed);
    // The overlay on screen, or null.
    static AdOverlay* Showing();

    const HouseAd& ad() const { return shownAd; }
    // The close button may be used: the watch time has passed.
    bool CanClose() const;
    // The close button's action. False (and nothing happens) before CanClose().
    bool Close();
    // Takes the overlay down without running onClosed: the ad behind it was destroyed.
    void Dismiss();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Finish(bool notify);

    HouseAd shownAd;
    double closableAt = 0;  // realtimeSinceStartup
    std::function<void()> onClosed;
    Ref<GameObject> closeButton;
    bool finished = false;
    static inline Ref<AdOverlay> current;
};

}  // namespace engine
