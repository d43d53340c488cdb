/*
 * Drives AdService through start-up, interstitials, banners and rewarded ads, with the ad
 * platform's failures forced by the MobileAds::Testing switches. A test creates the service, runs
 * frames so that initialisation and loads can finish, then checks the service's ad objects, the
 * overlay and the captured log. Interstitials form a chain: one is requested at start-up, and
 * another after each that closes or fails to open, but not after a failed load. Rewarded ads load
 * only on request and pay out through the static OnRewarded event. A switch must be set before the
 * frames in which the step it affects takes place.
 */
#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "platform/ads/AdOverlay.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "services/AdService.h"
#include "support/ServicesFixture.h"

namespace {

class AdServiceTest : public servicestest::ServicesFixture {
protected:
    // Stays 0 in tests that never subscribe; TearDown passes it to Unsubscribe either way.
    engine::SubscriptionToken rewardToken = 0;

    // The settings are written right after AddComponent and before any frame has run. The service
    // starts on the first frame, so it already sees them when it picks its ad units and decides on
    // a banner.
    AdService* MakeService(bool testAds, bool enableBanner = false,
                           engine::AdPosition position = engine::AdPosition::Top) {
        auto* service = Create("Ads")->AddComponent<AdService>();
        service->TestAds = testAds;
        service->EnableBanner = enableBanner;
        service->DefaultBannerPosition = position;
        return service;
    }
    void TearDown() override {
        // OnRewarded is static and outlives the service. The handler in the reward test captures a
        // local vector by reference, so leaving it subscribed would let a later reward write to a
        // vector that is gone.
        AdService::OnRewarded.Unsubscribe(rewardToken);
        ServicesFixture::TearDown();
    }
};

}  // namespace

// Test units, and production units served from the shipped catalog.
class AdServiceUnitsTest : public AdServiceTest, public testing::WithParamInterface<bool> {};

TEST_P(AdServiceUnitsTest, StartUpRequestsAnInterstitialAndTheBannerFromTheChosenUnits) {
    const bool testAds = GetParam();
    {
        AdService* service = MakeService(testAds, true, engine::AdPosition::BottomRight);
        // Loading is asynchronous: nothing is ready on creation, and five frames are enough for
        // both initialisation and the load.
        EXPECT_FALSE(service->InterstitialLoaded());
        Frames(5);
        ASSERT_TRUE(service->InterstitialLoaded());
        EXPECT_EQ(service->interstitialAd()->GetAdUnitID(),
                  testAds ? AdService::InterstitialTestID : AdService::InterstitialID);
        engine::BannerView* banner = service->bannerView();
        ASSERT_NE(banner, nullptr);
        EXPECT_TRUE(banner->IsLoaded());
        EXPECT_EQ(banner->GetAdUnitID(), testAds ? AdService::BannerTestID : AdService::BannerID);
        EXPECT_EQ(banner->position(), engine::AdPosition::BottomRight);
        // The banner is requested at the full width of the screen rather than at a fixed size.
        EXPECT_EQ(banner->GetSize().width, engine::Screen::width());

        // Hiding keeps the loaded banner. The same pointer is used throughout, and ShowBanner
        // makes it visible again with no new request and no frames in between.
        service->HideBanner();
        EXPECT_FALSE(banner->IsVisible());
        service->ShowBanner();
        EXPECT_TRUE(banner->IsVisible());
    }
}

// testing::Bool() yields false and then true, so the production units run first. The names replace
// the default numeric suffixes and must stay unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Units, AdServiceUnitsTest, testing::Bool(), [](const testing::TestParamInfo<bool>& unit) {
    return unit.param ? "TestUnits" : "ProductionUnits";
});

TEST_F(AdServiceTest, NoBannerUnlessEnabled) {
    AdService* service = MakeService(true);
    Frames(5);
    EXPECT_EQ(service->bannerView(), nullptr);
    service->ShowBanner();  // nothing to show: nothing happens
    service->HideBanner();
    EXPECT_TRUE(service->InterstitialLoaded());
}

TEST_F(AdServiceTest, ShowInterstitialBeforeAnyLoadDoesNothing) {
    AdService* service = MakeService(true);
    // The service has not had its first frame yet, so this call comes before initialisation; the
    // one after Frames(1) comes during the load. Neither is remembered: once the ad has loaded,
    // the overlay is still empty.
    service->ShowInterstitial();
    EXPECT_EQ(engine::AdOverlay::Showing(), nullptr);
    Frames(1);  // started, still loading
    service->ShowInterstitial();
    Frames(5);
    EXPECT_EQ(engine::AdOverlay::Showing(), nullptr);
    EXPECT_TRUE(service->InterstitialLoaded());  // the early calls left the loaded ad alone
    EXPECT_EQ(log->Count("Interstitial ad full screen content closed."), 0);
}

TEST_F(AdServiceTest, ClosedInterstitialIsLoggedAndTheNextOneRequested) {
    AdService* service = MakeService(true);
    Frames(5);
    ASSERT_TRUE(service->InterstitialLoaded());
    service->ShowInterstitial();
    // Showing uses up the loaded ad at once, before any frame runs. The three frames below cover
    // the overlay closing by itself, the log line and the load of the next ad.
    EXPECT_FALSE(service->InterstitialLoaded());
    ASSERT_NE(engine::AdOverlay::Showing(), nullptr);
    Frames(3);
    EXPECT_EQ(log->Count("Interstitial ad full screen content closed."), 1);
    EXPECT_EQ(engine::AdOverlay::Showing(), nullptr);
    EXPECT_TRUE(service->InterstitialLoaded()) << "a fresh interstitial follows the closed one";
}

TEST_F(AdServiceTest, InterstitialThatFailsToOpenIsLoggedAndTheNextOneRequested) {
    AdService* service = MakeService(true);
    Frames(5);
    // Set only after the interstitial has loaded, so the load succeeds and just the opening fails.
    engine::MobileAds::Testing::failShows = true;
    service->ShowInterstitial();
    Frames(3);
    EXPECT_TRUE(log->Contains(
        "Interstitial ad failed to open full screen content with error : The ad could not open full screen content."));
    EXPECT_EQ(log->CountLevel(engine::LogLevel::Error), 1);
    EXPECT_TRUE(service->InterstitialLoaded());
}

TEST_F(AdServiceTest, InitialisationWithoutStatusRequestsNothing) {
    // Has to be set before the service's first frame, when initialisation begins. Without a status
    // neither the interstitial nor the enabled banner is requested, so both pointers stay null and
    // the show calls below have nothing to act on.
    engine::MobileAds::Testing::initWithoutStatus = true;
    AdService* service = MakeService(true, true);
    Frames(10);
    EXPECT_TRUE(log->Contains("Ad network initialization failed: no initialization status was delivered."));
    EXPECT_EQ(service->interstitialAd(), nullptr);
    EXPECT_EQ(service->bannerView(), nullptr);
    service->ShowInterstitial();
    service->ShowBanner();
    Frames(2);
    EXPECT_EQ(engine::AdOverlay::Showing(), nullptr);
}

TEST_F(AdServiceTest, FailedInterstitialLoadIsNotRetried) {
    engine::MobileAds::Testing::failLoads = true;
    AdService* service = MakeService(true);
    Frames(5);
    EXPECT_EQ(service->interstitialAd(), nullptr);
    // Loads would succeed again from here on, so an interstitial turning up during the next step
    // could only come from a retry.
    engine::MobileAds::Testing::failLoads = false;
    Step(5);
    EXPECT_EQ(service->interstitialAd(), nullptr);
    EXPECT_EQ(log->CountLevel(engine::LogLevel::Error), 0);
}

TEST_F(AdServiceTest, RewardedAdPaysTheRememberedReward) {
    AdService* service = MakeService(true);
    Frames(5);
    std::vector<std::pair<int, int>> rewards;
    rewardToken =
        AdService::OnRewarded.Subscribe([&](int32_t type, int32_t amount) { rewards.emplace_back(type, amount); });

    service->ShowRewarded();  // nothing loaded yet
    // The request takes the amount first and the type second, while OnRewarded passes the type
    // first. So (50, 5) is remembered as type 5 and amount 50, and arrives as {5, 50}.
    service->RequestRewarded(50, 5);
    EXPECT_EQ(service->RewardType, 5);
    EXPECT_EQ(service->Amount, 50);
    Frames(2);
    ASSERT_TRUE(service->RewardedLoaded());
    service->ShowRewarded();
    Frames(2);
    EXPECT_EQ(rewards, (std::vector<std::pair<int, int>>{{5, 50}}));
    // A rewarded ad is good for one showing and, unlike an interstitial, is not followed by a new
    // request. The second ShowRewarded therefore adds no reward.
    EXPECT_FALSE(service->RewardedLoaded());
    service->ShowRewarded();  // already shown: nothing
    Frames(2);
    EXPECT_EQ(rewards.size(), 1u);

    // A failed load is dropped silently, and showing then does nothing.
    engine::MobileAds::Testing::failLoads = true;
    // The earlier ad is already used up, so a null rewardedAd() afterwards shows that the failed
    // load left no object behind.
    service->RequestRewarded(10, 1);
    Frames(2);
    EXPECT_FALSE(service->RewardedLoaded());
    EXPECT_EQ(service->rewardedAd(), nullptr);
    service->ShowRewarded();
    EXPECT_EQ(engine::AdOverlay::Showing(), nullptr);
    EXPECT_EQ(log->CountLevel(engine::LogLevel::Error), 0);
}

TEST_F(AdServiceTest, InstanceFindsOrCreatesAndNeverYieldsNothing) {
    AdService* made = AdService::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name, "AdService");
    // An instance made on demand lives in the persistent scene, so it is not tied to the scene
    // that first asked for it.
    EXPECT_EQ(&made->gameObject().scene(), &engine::Engine::Get().PersistentScene());
    EXPECT_EQ(AdService::Instance(), made);

    // The frame lets the destruction take effect before another service is placed. Instance() must
    // then find the placed one, neither returning the destroyed object nor creating a second.
    engine::Destroy(&made->gameObject());
    Frames(1);
    AdService* placed = Create("PlacedAds")->AddComponent<AdService>();
    EXPECT_EQ(AdService::Instance(), placed);
    EXPECT_EQ(engine::FindObjectsOfType<AdService>().size(), 1u);
}
