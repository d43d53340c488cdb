/*
 * Tests the banner's size rules and its life from request to removal. A load finishes on the next
 * frame rather than inside LoadAd, so each test steps a frame before looking at the result.
 * Visibility and loading are separate: Hide and Show set what is wanted, and the load brings the
 * view that obeys it.
 */
#include <gtest/gtest.h>
#include <memory>

#include "AdsFixture.h"
#include "platform/ads/BannerView.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

using engine::AdPosition;
using engine::AdSize;
using engine::BannerView;

namespace {
class BannerViewTest : public adstest::AdsFixture {};
}  // namespace

TEST_F(BannerViewTest, AdaptiveSizeFollowsTheScreenWidth) {
    EXPECT_EQ(AdSize::GetLandscapeAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FullWidth),
              (AdSize{engine::Screen::width(), 90}));  // 1920 / 12 is above the cap
    // The height is a twelfth of the width, kept between 50 and 90: 720 gives 60, while 320 would
    // give about 27 and is raised to 50.
    EXPECT_EQ(AdSize::GetLandscapeAnchoredAdaptiveBannerAdSizeWithWidth(720), (AdSize{720, 60}));
    EXPECT_EQ(AdSize::GetLandscapeAnchoredAdaptiveBannerAdSizeWithWidth(320), (AdSize{320, 50}));
}

TEST_F(BannerViewTest, LoadedBannerIsOnScreenUntilHidden) {
    BannerView view(adstest::kBannerUnit, AdSize::GetLandscapeAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FullWidth),
                    AdPosition::Bottom);
    int loads = 0;
    view.OnBannerAdLoaded.Subscribe([&] { ++loads; });
    view.Hide();  // before the load: it stays hidden once it arrives
    view.LoadAd(engine::AdRequest{});
    EXPECT_EQ(loads, 0);
    Frames(1);
    ASSERT_EQ(loads, 1);
    EXPECT_TRUE(view.IsLoaded());
    EXPECT_FALSE(view.IsVisible());
    ASSERT_NE(view.view(), nullptr);
    // The view lives in the persistent scene, apart from the scene the test works in.
    EXPECT_EQ(&view.view()->scene(), &engine::Engine::Get().PersistentScene());
    EXPECT_EQ(view.creative().headline, "Banner one");

    view.Show();
    EXPECT_TRUE(view.IsVisible());
    auto* strip = dynamic_cast<engine::RectTransform*>(view.view()->transform().Find("Banner"));
    ASSERT_NE(strip, nullptr);
    // An anchor of x 0.5 and y 0 is the middle of the bottom edge, which is what
    // AdPosition::Bottom asks for.
    EXPECT_EQ(strip->anchorMin(), (engine::Vector2{0.5f, 0}));
    EXPECT_EQ(strip->sizeDelta(), (engine::Vector2{static_cast<float>(engine::Screen::width()), 90}));

    view.Destroy();
    Frames(1);
    EXPECT_FALSE(view.IsVisible());
    EXPECT_EQ(view.view(), nullptr);
}

TEST_F(BannerViewTest, FailedLoadAndDestroyedViewInFlight) {
    BannerView empty(adstest::kEmptyUnit, AdSize::Banner(), AdPosition::Top);
    std::string failure;
    empty.OnBannerAdLoadFailed.Subscribe([&](engine::LoadAdError e) { failure = e.GetMessage(); });
    empty.LoadAd(engine::AdRequest{});
    Frames(1);
    EXPECT_EQ(failure, "No fill.");
    EXPECT_EQ(empty.view(), nullptr);

    auto gone = std::make_unique<BannerView>(adstest::kBannerUnit, AdSize::Banner(), AdPosition::TopLeft);
    gone->LoadAd(engine::AdRequest{});
    // The view goes away while its load is still queued. The completion must neither touch it nor
    // build a canvas, which the search below confirms.
    gone.reset();  // the load completes into nothing
    Frames(1);
    EXPECT_EQ(engine::FindObjectOfType<engine::Canvas>(), nullptr);
}
