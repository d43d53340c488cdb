// The fuel gauge and the fuel-end screen on the real truck: the watch's timing, the empty
// threshold, and the refill with its price.
#include <gtest/gtest.h>

#include "core/AssetsManagers.h"
#include "driving/FuelBar.h"
#include "jobs/JobsScene.h"
#include "platform/ui/UIFactory.h"

namespace {

using Pluginss::Assets;
using Pluginss::AssetsManagers;

class FuelBarTest : public jobstest::JobsScene {
protected:
    // Free driving with the selected truck's tank at `level` of 100, not draining.
    void StartDriving(float level) {
        ReadyAds();
        // The runner is built first because `manager` and the truck behind Vehicle() are used
        // further down.
        BuildRunner({StraightJob(1, 100)});
        // The whole wiring sits inside the deferral, so the fuel bar has its references and the
        // tank its level before the first frame runs.
        scene().BeginDefer();
        engine::Canvas* canvas = engine::UIFactory::CreateCanvas(scene(), "Hud");
        gauge = engine::UIFactory::CreatePanel(canvas->transform(), "Fuel");
        endScreen = &engine::UIFactory::CreatePanel(canvas->transform(), "FuelEnd")->gameObject();
        notEnough = &engine::UIFactory::CreatePanel(canvas->transform(), "NotEnough")->gameObject();
        endScreen->SetActive(false);
        notEnough->SetActive(false);
        fuel = Create("FuelBar")->AddComponent<FuelBar>();
        fuel->Fuelbar = engine::Ref<engine::Image>(gauge);
        fuel->FuelEndScreen = engine::Ref<engine::GameObject>(endScreen);
        fuel->BalanceNotEnough = engine::Ref<engine::GameObject>(notEnough);
        fuel->jobs = engine::Ref<JobsManager>(manager);
        engine::FuelTank& tank = Vehicle()->fuelTank;
        // With both drains at zero the level changes only when a test sets it or a refill fills
        // it.
        tank.idleDrain = tank.fullLoadDrain = 0;
        tank.level = level;
        scene().EndDefer();
        Frames(1);
    }
    engine::FuelTank& Tank() { return Vehicle()->fuelTank; }

    engine::Image* gauge = nullptr;
    engine::GameObject *endScreen = nullptr, *notEnough = nullptr;
    FuelBar* fuel = nullptr;
};

TEST_F(FuelBarTest, TheGaugeMovesOncePerSecondAfterThreeSeconds) {
    StartDriving(40);
    Step(2.8f);
    // At 2.8 seconds the watch has not looked yet, so the gauge still has the full fill it was
    // created with, although the tank is at 40.
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 1.0f);
    Step(0.4f);
    // 3.2 seconds are past the first look, and 40 of 100 gives 0.4.
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 0.4f);
    Tank().level = 30;
    Step(0.5f);
    // At 3.7 seconds the next look is still to come, so the new level of 30 does not show. It does
    // at 4.3 seconds.
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 0.4f);
    Step(0.6f);
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 0.3f);
    EXPECT_FALSE(endScreen->activeSelf());
}

struct FuelLeft {
    float level;
    bool empty;
};
// GoogleTest finds this function by its name and argument type and uses it to print the parameter
// in its messages.
void PrintTo(const FuelLeft& f, std::ostream* out) { *out << f.level << " left"; }

// FuelBarTest is already a GoogleTest fixture, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class FuelLeftTest : public FuelBarTest, public ::testing::WithParamInterface<FuelLeft> {};

TEST_P(FuelLeftTest, HalfAUnitLeftCountsAsEmpty) {
    const FuelLeft c = GetParam();
    StartDriving(c.level);
    Step(3.2f);
    EXPECT_EQ(fuel->onfuelEnd, c.empty);
    EXPECT_EQ(endScreen->activeSelf(), c.empty);
}

// The limit of 0.5 is inclusive: 0.5 ends the drive and 0.51 does not.
INSTANTIATE_TEST_SUITE_P(Levels, FuelLeftTest,
                         ::testing::Values(FuelLeft{0.5f, true}, FuelLeft{0.0f, true}, FuelLeft{0.51f, false}));

TEST_F(FuelBarTest, ARefillCostsExactlyTwentyMoneyAndWatchesAgain) {
    StartDriving(0);
    // The engine is stopped here so that finding it running later proves the refill started it.
    Vehicle()->StopEngine();
    // This is exactly the price, so the check has to accept an equal balance and leave 0.
    AssetsManagers::Set(Assets::Money, 20);
    int moneyNotices = 0;
    const auto token =
        AssetsManagers::OnAssetsAmountChanged.Subscribe([&](Assets a) { moneyNotices += a == Assets::Money; });
    Step(3.2f);
    ASSERT_TRUE(endScreen->activeSelf());

    fuel->Refill();
    // The event is static and the handler refers to a local counter, so the subscription must end
    // before the test does.
    AssetsManagers::OnAssetsAmountChanged.Unsubscribe(token);
    EXPECT_EQ(AssetsManagers::Get(Assets::Money), 0);
    EXPECT_EQ(moneyNotices, 1);  // the wallet displays hear of it
    EXPECT_FLOAT_EQ(Tank().level, Tank().capacity);
    EXPECT_TRUE(Vehicle()->engineRunning());
    EXPECT_FALSE(fuel->onfuelEnd);
    EXPECT_FALSE(endScreen->activeSelf());
    EXPECT_FALSE(notEnough->activeSelf());

    // The new watch sees the tank run dry again.
    Tank().level = 0.2f;
    // After a refill the watch needs no new three seconds: 1.1 seconds are enough for it to notice
    // 0.2.
    Step(1.1f);
    EXPECT_TRUE(endScreen->activeSelf());
}

TEST_F(FuelBarTest, WithoutTwentyMoneyTheNotEnoughPanelShowsAndNothingChanges) {
    StartDriving(0);
    AssetsManagers::Set(Assets::Money, 19);
    Step(3.2f);
    fuel->Refill();
    EXPECT_TRUE(notEnough->activeSelf());
    EXPECT_TRUE(endScreen->activeSelf());
    EXPECT_TRUE(fuel->onfuelEnd);
    EXPECT_EQ(AssetsManagers::Get(Assets::Money), 19);
    EXPECT_FLOAT_EQ(Tank().level, 0);
    // Nothing in this test stops the engine by hand. It is off with the empty tank, and the
    // refused refill does not start it.
    EXPECT_FALSE(Vehicle()->engineRunning());
}

TEST_F(FuelBarTest, WithoutATruckTheWatchLeavesTheGaugeAlone) {
    StartDriving(10);
    // The reference is dropped only after the set-up, so the watch is already in place when it
    // loses the truck.
    fuel->jobs = nullptr;
    Step(4.5f);
    // 4.5 seconds cover the looks at three and four seconds. Had the tank been read, the gauge
    // would show 0.1.
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 1.0f);
    EXPECT_FALSE(fuel->onfuelEnd);
}

}  // namespace
