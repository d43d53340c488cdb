/*
 * Drives the daily reward component through simulated menu starts and checks when it offers a
 * reward, what it saves and what a claim pays. A test plants a saved time in the preferences, and
 * Launch then rebuilds the scene, sets the hand-driven clock and runs one frame, in which the
 * component makes its decision. The saved time outlives a Launch, so several calls in one test act
 * as successive runs of the game. The last test skips Launch and draws rewards directly to measure
 * how evenly they fall.
 */
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <map>

#include "core/AssetsManagers.h"
#include "core/PrefKeysManager.h"
#include "core/PrefsStore.h"
#include "core/StatsManager.h"
#include "platform/engine/Random.h"
#include "platform/ui/UIFactory.h"
#include "player/DailyRewards.h"
#include "support/HeadlessScene.h"

using Pluginss::Assets;
using Pluginss::AssetsManagers;
using Pluginss::PrefKeysManager;
using Pluginss::PrefsStore;

namespace {

// In seconds, the unit of the saved time and of the clock, so offsets can be added to a stamp
// directly; kDay is 86,400.
constexpr long long kHour = 3600, kMinute = 60, kDay = 24 * kHour;
// 2026-03-10 12:00:00 UTC, clear of any daylight-saving change.
constexpr long long kStamp = 1'773'144'000;

// The process's time zone for one test.
class ZoneScope {
public:
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may not survive a change to the environment.
    explicit ZoneScope(const char* tz) {
        if (const char* old = std::getenv("TZ")) saved = old;
        had = std::getenv("TZ") != nullptr;
        setenv("TZ", tz, 1);
        // The C library caches the zone rules, so it has to be told to read TZ again after each
        // change.
        tzset();
    }
    // Runs even when a failed ASSERT leaves the test early, so the zone never leaks into later
    // tests in the same process.
    ~ZoneScope() {
        if (had)
            setenv("TZ", saved.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string saved;
    // Tells an unset TZ from one set to an empty string; the two mean different things to the C
    // library, and `saved` is empty in both cases.
    bool had = false;
};

// Holds the widgets the tests look at. Launch replaces these pointers on each call, so a test must
// read them after the launch it is checking.
class DailyRewardsTest : public testsupport::HeadlessScene {
protected:
    // Shared with the component, so setting the time here changes what the component reads.
    std::shared_ptr<engine::ManualWallClock> clock =
        std::make_shared<engine::ManualWallClock>(engine::DateTime::FromUnixSeconds(kStamp));
    engine::GameObject *popup = nullptr, *panel = nullptr, *content = nullptr, *grant = nullptr;
    engine::Text* title = nullptr;
    engine::Image* icon = nullptr;

    // A menu start with the pop-ups, at `now`.
    DailyRewards* Launch(long long now) {
        // Ends the previous run but leaves the preferences alone, which is why a test plants its
        // saved time before calling Launch.
        engine::Engine::Get().Reset();
        clock->SetUnixSeconds(now);
        engine::Canvas* canvas = engine::UIFactory::CreateCanvas(scene(), "Canvas");
        popup = Create("DailyRewardsObject", &canvas->transform());
        panel = Create("RewardObject", &popup->transform());
        content = Create("Content", &popup->transform());
        title = engine::UIFactory::CreateText(panel->transform(), "Title", "");
        icon = engine::UIFactory::CreateImage(panel->transform(), "Icon", {});
        grant = Create("StartingReward", &canvas->transform());
        // All three start hidden, so one found active afterwards was opened by the component. The
        // content object stays active, since a reward is expected to hide it.
        for (engine::GameObject* go : {popup, panel, grant}) go->SetActive(false);
        auto* rewards = Create("DailyRewards")->AddComponent<DailyRewards>();
        rewards->DailyRewardsObject = engine::Ref<engine::GameObject>(popup);
        rewards->RewardObject = engine::Ref<engine::GameObject>(panel);
        rewards->ObjectDisableOnReward = engine::Ref<engine::GameObject>(content);
        rewards->RewardTitle = engine::Ref<engine::Text>(title);
        rewards->DailyRewardPopupIcon = engine::Ref<engine::Image>(icon);
        rewards->AssetsIcons = {engine::Sprite::Circle("Coins"), engine::Sprite::Ring("Points", 0.4f)};
        rewards->StartingReward = engine::Ref<engine::GameObject>(grant);
        rewards->clock = clock;
        // The decision to offer falls in this first frame, so the references and the clock must be
        // in place before it.
        Frames(1);
        return rewards;
    }
    long long Saved() { return PrefsStore::GetLong(PrefKeysManager::TIME_STAMP_KEY); }
};

// With no saved time the launch counts as the first: it stores the current time as decimal text
// and shows the starting grant in place of a daily reward.
TEST_F(DailyRewardsTest, FirstLaunchShowsTheStartingGrantAndNoReward) {
    // Balances unlike the grant show whether it sets or adds: adding would give 1007 coins and 950
    // points where 1000 and 50 are expected.
    AssetsManagers::Set(Assets::Coins, 7);
    AssetsManagers::Set(Assets::Points, 900);
    DailyRewards* rewards = Launch(kStamp);
    EXPECT_TRUE(grant->activeSelf());
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_FALSE(rewards->rewardPending());
    EXPECT_EQ(PrefsStore::GetString(PrefKeysManager::TIME_STAMP_KEY), std::to_string(kStamp));
    rewards->StartingRewardClaim();
    EXPECT_EQ(AssetsManagers::Get(Assets::Coins), 1000) << "set, not added";
    EXPECT_EQ(AssetsManagers::Get(Assets::Points), 50);
}

// One start of the game relative to a saved time of kStamp. The name becomes part of the test's
// name, so it may hold only letters and digits.
struct StartCase {
    const char* name;
    long long offset;  // seconds after the saved time at which the game starts
    bool offered;
};

class DailyRewardsStartTest : public DailyRewardsTest, public ::testing::WithParamInterface<StartCase> {};

// The boundary is inclusive: at 86,399 seconds nothing is offered and the saved time stays, at
// 86,400 the reward is pending and the saved time becomes the launch time. The starting grant
// stays hidden throughout, since a saved time marks a returning player.
TEST_P(DailyRewardsStartTest, OffersOnlyOnceADayHasPassed) {
    PrefsStore::SetLong(PrefKeysManager::TIME_STAMP_KEY, kStamp);
    DailyRewards* rewards = Launch(kStamp + GetParam().offset);
    EXPECT_EQ(rewards->rewardPending(), GetParam().offered);
    EXPECT_EQ(popup->activeSelf(), GetParam().offered);
    EXPECT_FALSE(grant->activeSelf());
    EXPECT_EQ(Saved(), GetParam().offered ? kStamp + GetParam().offset : kStamp)
        << "the saved time moves only with an offer";
}

INSTANTIATE_TEST_SUITE_P(Cases, DailyRewardsStartTest,
                         ::testing::Values(StartCase{"JustAfter", 1, false},
                                           StartCase{"TwentyThreeHoursFiftyNine", 23 * kHour + 59 * kMinute, false},
                                           StartCase{"ASecondShort", kDay - 1, false},
                                           StartCase{"TwentyFourHours", kDay, true},
                                           StartCase{"AWeekLater", 7 * kDay, true},
                                           // The clock set back: nothing until it passes the saved time plus a day.
                                           StartCase{"ClockSetBackAnHour", -kHour, false},
                                           StartCase{"ClockSetBackADay", -kDay, false}),
                         [](const ::testing::TestParamInfo<StartCase>& c) { return std::string(c.param.name); });

// Three runs share one saved time. The two refused ones must leave it untouched, or the third,
// exactly a day after the original stamp, would come too early.
TEST_F(DailyRewardsTest, ClockSetBackWaitsForTheSavedTimePlusADay) {
    PrefsStore::SetLong(PrefKeysManager::TIME_STAMP_KEY, kStamp);
    Launch(kStamp - 5 * kHour);
    EXPECT_FALSE(popup->activeSelf());
    Launch(kStamp + kDay - 1);
    EXPECT_FALSE(popup->activeSelf());
    Launch(kStamp + kDay);
    EXPECT_TRUE(popup->activeSelf());
}

TEST_F(DailyRewardsTest, DamagedOrFarFutureSavedTimeNeverBlocksRewardsForGood) {
    // Text that is no number: logged, and today's reward is offered at once.
    PrefsStore::SetString(PrefKeysManager::TIME_STAMP_KEY, "yesterday");
    // The unreadable text is replaced by the launch time, so the damage costs one early offer and
    // the normal daily wait follows.
    DailyRewards* rewards = Launch(kStamp);
    EXPECT_TRUE(rewards->rewardPending());
    EXPECT_EQ(Saved(), kStamp);
    EXPECT_TRUE(log->ContainsSubstring("is not a time"));

    // A number that names no date at all.
    PrefsStore::SetString(PrefKeysManager::TIME_STAMP_KEY, "999999999999999999");
    // Eighteen nines fit in a 64-bit integer, so parsing alone does not catch this value; it has
    // to be refused as a date.
    EXPECT_TRUE(Launch(kStamp)->rewardPending());
    EXPECT_EQ(Saved(), kStamp);

    // Saved while the clock was years ahead: re-anchored to now, the next offer a day later.
    PrefsStore::SetLong(PrefKeysManager::TIME_STAMP_KEY, kStamp + 3 * 365 * kDay);
    // Nothing is offered here, unlike in the two cases above: the stamp is a valid date, merely
    // about three years too late, so only the wait is shortened.
    EXPECT_FALSE(Launch(kStamp)->rewardPending());
    EXPECT_EQ(Saved(), kStamp);
    EXPECT_TRUE(log->ContainsSubstring("ahead of the clock"));
    EXPECT_TRUE(Launch(kStamp + kDay)->rewardPending());
}

TEST_F(DailyRewardsTest, ADayIsADayOfLocalClockTimeAcrossDaylightSaving) {
    // A POSIX rule string needs no zone database on the machine. Summer time starts on the last
    // Sunday of March at the default 02:00 and ends on the last Sunday of October at 03:00.
    ZoneScope berlin("CET-1CEST,M3.5.0,M10.5.0/3");
    // 2026-03-28 12:00 local (CET, 11:00 UTC); clocks go forward in the night to the 29th.
    constexpr long long springStamp = 1'774'695'600;
    // Noon on the 28th is 11:00 UTC and noon on the 29th is 10:00 UTC, so the same local time
    // comes round after 23 hours. In autumn it moves from 10:00 to 11:00 UTC, which makes 25.
    EXPECT_EQ(DailyRewards::NextRewardTime(springStamp) - springStamp, 23 * kHour);
    // 2026-10-24 12:00 local (CEST, 10:00 UTC); clocks go back in the night to the 25th.
    constexpr long long autumnStamp = 1'792'836'000;
    EXPECT_EQ(DailyRewards::NextRewardTime(autumnStamp) - autumnStamp, 25 * kHour);
    EXPECT_EQ(DailyRewards::NextRewardTime(kStamp) - kStamp, kDay);

    PrefsStore::SetLong(PrefKeysManager::TIME_STAMP_KEY, springStamp);
    // A fixed wait of 86,400 seconds would refuse this launch and would accept the autumn one at
    // 24 hours, so the pair proves that the start-up check uses local time too.
    EXPECT_TRUE(Launch(springStamp + 23 * kHour)->rewardPending()) << "noon the next day, 23 hours later";
    PrefsStore::SetLong(PrefKeysManager::TIME_STAMP_KEY, autumnStamp);
    EXPECT_FALSE(Launch(autumnStamp + 24 * kHour)->rewardPending()) << "11:00 the next day is not yet noon";
    EXPECT_TRUE(Launch(autumnStamp + 25 * kHour)->rewardPending());
}

TEST_F(DailyRewardsTest, ClaimPaysThePendingRewardOnceAndShowsItsPopup) {
    PrefsStore::SetLong(PrefKeysManager::TIME_STAMP_KEY, kStamp);
    // Seeded before Launch because the reward is drawn during its first frame; the fixed seed
    // makes the draw repeatable.
    engine::Random::InitState(3);
    DailyRewards* rewards = Launch(kStamp + kDay);
    ASSERT_TRUE(rewards->rewardPending());
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(content->activeSelf());
    // The expected texts follow the kind actually drawn, so the test holds for either currency and
    // does not depend on what this seed yields.
    const bool coins = rewards->rewardType() == Assets::Coins;
    EXPECT_EQ(title->text, (coins ? "Coins Bundle " : "You Got ") + std::to_string(rewards->amountOfReward()) +
                               (coins ? "" : " Points"));
    EXPECT_EQ(icon->sprite.name, coins ? "Coins" : "Points");
    EXPECT_TRUE(log->Contains(std::string("Rewarding=") + (coins ? "Coins" : "Points")));

    const int before = AssetsManagers::Get(rewards->rewardType());
    rewards->DailyRewardClaim();
    // The second claim must find nothing pending; otherwise the balance would rise by twice the
    // amount.
    rewards->DailyRewardClaim();
    EXPECT_EQ(AssetsManagers::Get(rewards->rewardType()), before + rewards->amountOfReward()) << "paid once";
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(content->activeSelf());
}

TEST_F(DailyRewardsTest, PointsRewardPastALevelTakesTheLevelUp) {
    PrefsStore::SetLong(PrefKeysManager::TIME_STAMP_KEY, kStamp);
    // Find a seed whose offer is points, so the test does not hang on the generator's order.
    for (unsigned seed = 1;; ++seed) {
        engine::Random::InitState(seed);
        // The previous pass made an offer and so moved the saved time to its launch time. Without
        // putting it back, the next launch at the same moment would offer nothing.
        PrefsStore::SetLong(PrefKeysManager::TIME_STAMP_KEY, kStamp);
        DailyRewards* rewards = Launch(kStamp + kDay);
        if (rewards->rewardType() != Assets::Points) continue;
        // Set after the launch and before the claim, so that the drawn amount carries the balance
        // past the level. The surplus is not carried over: the level becomes 2 and the points
        // return to 0.
        AssetsManagers::Set(Assets::Points, 995);
        rewards->DailyRewardClaim();
        EXPECT_EQ(Pluginss::StatsManager::Level(), 2);
        EXPECT_EQ(Pluginss::StatsManager::Points(), 0);
        break;
    }
}

// Calls GenerateReward without running a frame, so neither a clock nor pop-ups are needed.
TEST_F(DailyRewardsTest, CoinsAndPointsComeEquallyOftenAndSoDoesEveryEntry) {
    engine::Random::InitState(2024);
    auto* rewards = Create("Rewards")->AddComponent<DailyRewards>();
    constexpr int kOffers = 36'000;
    std::map<int, int> coins, points;
    int coinOffers = 0;
    for (int i = 0; i < kOffers; ++i) {
        rewards->GenerateReward();
        if (rewards->rewardType() == Assets::Coins) {
            ++coinOffers;
            ++coins[rewards->amountOfReward()];
        } else {
            ++points[rewards->amountOfReward()];
        }
    }
    // Within about four standard deviations of a fair draw.
    EXPECT_NEAR(coinOffers, kOffers / 2, 400);
    // Equal sizes mean that each table entry was drawn and that no amount appears twice in a
    // table, since equal amounts would share one map key.
    ASSERT_EQ(coins.size(), std::size(DailyRewards::CoinsRewards));
    ASSERT_EQ(points.size(), std::size(DailyRewards::PointsRewards));
    // About 18,000 coin offers over nine entries give some 2,000 each; the four points entries get
    // about 4,500 each.
    for (int amount : DailyRewards::CoinsRewards) EXPECT_NEAR(coins[amount], coinOffers / 9.0, 200) << amount;
    for (int amount : DailyRewards::PointsRewards)
        EXPECT_NEAR(points[amount], (kOffers - coinOffers) / 4.0, 250) << amount;
}

}  // namespace
