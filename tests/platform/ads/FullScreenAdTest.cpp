/*
 * Tests interstitial and rewarded ads from loading through showing to closing. Results and
 * notifications arrive on the main loop, so the tests step a frame after a load or a show and then
 * compare the shared event list, whose order is part of what is checked. At most one overlay is up
 * at a time, and AdOverlay::Showing tells which.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardedAd.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"

using engine::InterstitialAd;
using engine::RewardedAd;

namespace {

// Loads one ad of each kind and records what each one announces, in order.
class FullScreenAdTest : public adstest::AdsFixture {
protected:
    // Entries carry no ad name, so a test with two ads has to tell them apart by the order of its
    // calls or clear the list between steps.
    std::vector<std::string> events;

    // The callback writes to this function's locals by reference, so it must have run before the
    // function returns; the frame stepped below sees to that. A failed load returns null and
    // leaves its message in events.
    std::shared_ptr<InterstitialAd> LoadInterstitial(const std::string& unit = adstest::kInterstitialUnit) {
        std::shared_ptr<InterstitialAd> loaded;
        bool done = false;
        InterstitialAd::Load(unit, engine::AdRequest{},
                             [&](std::shared_ptr<InterstitialAd> ad, const engine::LoadAdError* error) {
                                 done = true;
                                 loaded = ad;
                                 if (error) events.push_back("load failed: " + error->GetMessage());
                             });
        EXPECT_FALSE(done) << "a load must not complete inside Load()";
        Frames(1);
        EXPECT_TRUE(done);
        if (loaded) Record(*loaded);
        return loaded;
    }
    std::shared_ptr<RewardedAd> LoadRewarded() {
        std::shared_ptr<RewardedAd> loaded;
        RewardedAd::Load(adstest::kRewardedUnit, engine::AdRequest{},
                         [&](std::shared_ptr<RewardedAd> ad, const engine::LoadAdError*) { loaded = ad; });
        Frames(1);
        if (loaded) Record(*loaded);
        return loaded;
    }
    // The handlers hold a pointer to the fixture. The ads are locals of the test body and are
    // released before the fixture is.
    void Record(engine::FullScreenAd& ad) {
        ad.OnAdFullScreenContentOpened.Subscribe([this] { events.push_back("opened"); });
        ad.OnAdFullScreenContentClosed.Subscribe([this] { events.push_back("closed"); });
        ad.OnAdFullScreenContentFailed.Subscribe(
            [this](engine::AdError e) { events.push_back("failed: " + e.GetMessage()); });
    }
};

}  // namespace

TEST_F(FullScreenAdTest, InterstitialShowsOnceAndHeadlessClosesIt) {
    auto ad = LoadInterstitial();
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->creative().id, "i1");
    EXPECT_TRUE(ad->CanShowAd());

    ad->Show();
    // Show uses the ad up at once, before any notification has come.
    EXPECT_FALSE(ad->CanShowAd());
    engine::AdOverlay* overlay = engine::AdOverlay::Showing();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(&overlay->gameObject().scene(), &engine::Engine::Get().PersistentScene());
    EXPECT_EQ(overlay->ad().headline, "Inter one");
    EXPECT_TRUE(events.empty()) << "notifications come on the main loop, not inside Show()";

    Frames(1);
    // Opened and closed arrive in the same frame because the fixture leaves autoCloseHeadless on.
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "closed"}));
    EXPECT_EQ(engine::AdOverlay::Showing(), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<engine::AdOverlay>(), nullptr);

    ad->Show();  // once only
    Frames(1);
    // The list still holds the first two entries, so only the newest one is compared.
    EXPECT_EQ(events.back(), "failed: The ad has already been shown.");
}

TEST_F(FullScreenAdTest, ShowFailures) {
    auto first = LoadInterstitial();
    auto second = LoadInterstitial();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(second->creative().id, "i2");  // the unit's ads in turn

    // The first ad has to stay up while the second one tries to show, so automatic closing is
    // switched off.
    engine::AdOverlay::autoCloseHeadless = false;
    first->Show();
    second->Show();  // one full-screen ad at a time
    Frames(1);
    // The refused attempt does not use up the second ad. Its later show fails for another reason,
    // not for having been shown already.
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "failed: Another full-screen ad is already showing."}));

    events.clear();
    first->Destroy();  // takes its overlay down without a closed notification
    Frames(1);
    EXPECT_EQ(engine::AdOverlay::Showing(), nullptr);
    EXPECT_TRUE(events.empty());
    first->Show();
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"failed: The ad has been destroyed."}));

    events.clear();
    // The hook stays on to the end of this test and is reset in the fixture's TearDown.
    engine::MobileAds::Testing::failShows = true;
    second->Show();
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"failed: The ad could not open full screen content."}));
    EXPECT_EQ(engine::AdOverlay::Showing(), nullptr);
}

TEST_F(FullScreenAdTest, LoadFailures) {
    // This unit has ads, so the failure comes from the hook alone. It is switched off again before
    // the empty unit is tried, which then fails for want of an ad.
    engine::MobileAds::Testing::failLoads = true;
    EXPECT_FALSE(LoadInterstitial());
    engine::MobileAds::Testing::failLoads = false;
    EXPECT_FALSE(LoadInterstitial(adstest::kEmptyUnit));
    EXPECT_EQ(events, (std::vector<std::string>{"load failed: Internal error: the ad request failed.",
                                                "load failed: No fill."}));
}

TEST_F(FullScreenAdTest, RewardedNeedsItsWatchTimeThenRewardsBeforeClosing) {
    // The overlay must stay open while the watch time runs, so it is closed by hand.
    engine::AdOverlay::autoCloseHeadless = false;
    auto ad = LoadRewarded();
    ASSERT_TRUE(ad);
    std::vector<engine::Reward> rewards;
    ad->Show([&](engine::Reward r) {
        rewards.push_back(r);
        events.push_back("reward");
    });
    engine::AdOverlay* overlay = engine::AdOverlay::Showing();
    ASSERT_NE(overlay, nullptr);
    // The path is looked up first and dereferenced only if found, so a renamed button ends in the
    // ASSERT below and not in a crash.
    engine::GameObject* close = overlay->transform().Find("Background/CloseButton")
                                    ? &overlay->transform().Find("Background/CloseButton")->gameObject()
                                    : nullptr;
    ASSERT_NE(close, nullptr);

    // One of the catalog's 3 seconds has passed: the button is hidden, and Close returns false and
    // leaves the overlay up.
    Step(1.0f);
    EXPECT_FALSE(close->activeSelf());
    EXPECT_FALSE(overlay->Close());
    EXPECT_TRUE(rewards.empty());

    engine::Time::SetTimeScale(0);  // a paused game does not stop the watch time
    // With 1 second before, this makes 3.5 seconds, past the 3 required. Were the watch time
    // measured in scaled time, it would still stand at 1 and the button would stay hidden.
    Step(2.5f);
    engine::Time::SetTimeScale(1);
    EXPECT_TRUE(close->activeSelf());
    close->GetComponent<engine::Button>()->Press();
    Frames(1);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].Type, "Coins");
    EXPECT_EQ(rewards[0].Amount, 25);
    // The reward comes before the closed notification, so a game that resumes on closing already
    // has the coins.
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "reward", "closed"}));
    EXPECT_EQ(engine::AdOverlay::Showing(), nullptr);
}

TEST_F(FullScreenAdTest, AdDroppedWhileShowingTakesItsOverlayWithIt) {
    engine::AdOverlay::autoCloseHeadless = false;
    auto ad = LoadInterstitial();
    ASSERT_TRUE(ad);
    ad->Show();
    ASSERT_NE(engine::AdOverlay::Showing(), nullptr);
    events.clear();
    // Destroy is not called here; letting go of the handle has to take the overlay down by itself.
    ad.reset();
    Frames(1);
    EXPECT_EQ(engine::AdOverlay::Showing(), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<engine::AdOverlay>(), nullptr);
}
