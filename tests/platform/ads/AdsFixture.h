/*
 * Gives the ad tests a scene in which loads and shows have predictable results. SetUp empties the
 * main-thread queue, resets the testing hooks and swaps in a small catalog, and TearDown undoes
 * this. All of that state is static and outlives a test, so a derived fixture that overrides
 * either method must call this one.
 */
#pragma once
// A headless scene with the ad network in a known state: the catalog below instead of
// assets/ads/ads.json, no testing hooks set, overlays closing themselves, an empty queue.
#include <string>

#include "platform/ads/AdOverlay.h"
#include "platform/ads/HouseAdCatalog.h"
#include "platform/ads/MobileAds.h"
#include "platform/engine/MainThread.h"
#include "support/HeadlessScene.h"

namespace adstest {

inline const std::string kBannerUnit = "ha-app-pub-1111111111111111/0000000001";
inline const std::string kInterstitialUnit = "ha-app-pub-1111111111111111/0000000002";
inline const std::string kRewardedUnit = "ha-app-pub-1111111111111111/0000000003";
// No ad in the catalog names this unit, so loading it ends in "No fill."
inline const std::string kEmptyUnit = "ha-app-pub-1111111111111111/0000000009";

// Two ads share the interstitial unit so that taking turns can be tested, and the rewarded ad asks
// for 3 seconds. The unit strings must match the constants above.
inline const char* kCatalog = R"({"ads": [
  {"id": "b1", "format": "banner", "units": ["ha-app-pub-1111111111111111/0000000001"], "headline": "Banner one", "color": "#102030"},
  {"id": "i1", "format": "interstitial", "units": ["ha-app-pub-1111111111111111/0000000002"], "headline": "Inter one"},
  {"id": "i2", "format": "interstitial", "units": ["ha-app-pub-1111111111111111/0000000002"], "headline": "Inter two"},
  {"id": "r1", "format": "rewarded", "units": ["ha-app-pub-1111111111111111/0000000003"], "headline": "Watch",
   "seconds": 3, "reward": {"type": "Coins", "amount": 25}}
]})";

class AdsFixture : public testsupport::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        engine::MainThread::DiscardPending();
        engine::MobileAds::Testing::Reset();
        engine::AdOverlay::autoCloseHeadless = true;
        std::string error;
        engine::HouseAdCatalog::ReplaceShared(engine::HouseAdCatalog::Parse(kCatalog, error));
        ASSERT_EQ(error, "");
    }
    void TearDown() override {
        engine::MobileAds::Testing::Reset();
        engine::AdOverlay::autoCloseHeadless = true;
        engine::HouseAdCatalog::ReloadShared();
        HeadlessScene::TearDown();
        // The queue is emptied last, so that callbacks posted during the teardown do not run in
        // the next test.
        engine::MainThread::DiscardPending();
    }
};

}  // namespace adstest
