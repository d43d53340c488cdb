/*
 * Checks the player's balances, points and level as calls change them, together with the asset
 * keys, locks and child lookups of ExtensionsManager. The fixture subscribes to the change events
 * and writes each one into a list, so a test can compare both the stored values and the order of
 * the announcements. Points are one stored entry reached by two routes, StatsManager and the
 * Points asset, and only the first route checks for a level-up. Tests that compare events clear
 * the list after their setup calls, which announce as well.
 */
#include <gtest/gtest.h>
#include <limits>

#include "core/AssetsManagers.h"
#include "core/ExtensionsManager.h"
#include "core/PrefKeysManager.h"
#include "core/PrefsStore.h"
#include "core/StatsManager.h"
#include "platform/ui/UIFactory.h"
#include "support/HeadlessScene.h"

using namespace Pluginss;

namespace {

// Records the ledger's announcements in order, and unsubscribes when done.
class LedgerTest : public testsupport::HeadlessScene {
protected:
    std::vector<std::string> events;
    engine::SubscriptionToken assetToken = 0, pointsToken = 0, levelToken = 0;

    void SetUp() override {
        // The base class sets up first, so the scene is in place before any handler can run.
        HeadlessScene::SetUp();
        assetToken = AssetsManagers::OnAssetsAmountChanged.Subscribe(
            [this](Assets a) { events.push_back("asset " + engine::EnumName(a)); });
        pointsToken = StatsManager::OnPointsChanged.Subscribe([this] { events.push_back("points"); });
        levelToken = StatsManager::OnLevelChanged.Subscribe([this] { events.push_back("level"); });
    }
    // The events are static and outlive the test, while the handlers hold this. A handler left
    // behind would write into a destroyed fixture when a later test changes a balance.
    void TearDown() override {
        AssetsManagers::OnAssetsAmountChanged.Unsubscribe(assetToken);
        StatsManager::OnPointsChanged.Unsubscribe(pointsToken);
        StatsManager::OnLevelChanged.Unsubscribe(levelToken);
        HeadlessScene::TearDown();
    }
};

}  // namespace

TEST_F(LedgerTest, FreshPlayer) {
    EXPECT_EQ(StatsManager::Points(), 0);
    EXPECT_EQ(StatsManager::Level(), 1);
    for (Assets a : engine::EnumValues<Assets>()) EXPECT_EQ(AssetsManagers::Get(a), 0) << engine::EnumName(a);
    // The second argument is what an absent balance reads as; without it the answer is 0.
    EXPECT_EQ(AssetsManagers::Get(Assets::Money, 33), 33);
}

TEST_F(LedgerTest, AddPointsLevelsUpAtMostOnceAndDropsTheSurplus) {
    // A level takes 1000 points, as the progress of 0.25 at 250 points below shows, so 999 stays
    // just short.
    StatsManager::AddPoints(999);
    EXPECT_EQ(StatsManager::Points(), 999);
    EXPECT_EQ(StatsManager::Level(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"points"}));

    events.clear();
    // Writing the entry directly sets the starting points without adding anything to the event
    // list.
    PrefsStore::SetInt(PrefKeysManager::ASSET_POINTS_KEY, 800);
    // 800 + 1500 = 2300 would be enough for two levels, but one call gives one level and resets
    // the points to 0, so the remaining 1300 are lost. The level is announced before the points.
    StatsManager::AddPoints(1500);
    EXPECT_EQ(StatsManager::Points(), 0);
    EXPECT_EQ(StatsManager::Level(), 2) << "the first level-up of a fresh player yields level 2";
    EXPECT_EQ(events, (std::vector<std::string>{"level", "points"}));

    StatsManager::AddPoints(5000);
    EXPECT_EQ(StatsManager::Level(), 3);
    EXPECT_FLOAT_EQ(StatsManager::PointsProgressAmount(), 0.0f);
    StatsManager::AddPoints(250);
    EXPECT_FLOAT_EQ(StatsManager::PointsProgressAmount(), 0.25f);
}

TEST_F(LedgerTest, PointsCurrencySharesTheExperienceEntryWithoutTheLevelCheck) {
    // Adding through the currency route stores 1200, past the 1000 a level takes, yet the level
    // stays at 1.
    AssetsManagers::Add(Assets::Points, 1200);
    EXPECT_EQ(StatsManager::Points(), 1200);
    EXPECT_EQ(StatsManager::Level(), 1);
    // Adding nothing still runs the level check, which now finds the 1200 points, raises the level
    // and resets them.
    StatsManager::AddPoints(0);
    EXPECT_EQ(StatsManager::Level(), 2);
    EXPECT_EQ(StatsManager::Points(), 0);
}

TEST_F(LedgerTest, PurchaseChangesTheBalanceOnlyWhenItCoversTheAmount) {
    std::vector<std::string> calls;
    // The callback writes to both lists: calls keeps the asset and the outcome, while events shows
    // where the callback falls among the announcements.
    auto cb = [&](Assets a, bool ok) {
        calls.push_back(engine::EnumName(a) + (ok ? " ok" : " refused"));
        events.push_back("cb");
    };
    AssetsManagers::Set(Assets::Money, 99);
    events.clear();
    AssetsManagers::Purchase(Assets::Money, 100, cb);
    EXPECT_EQ(AssetsManagers::Get(Assets::Money), 99);
    EXPECT_EQ(events, (std::vector<std::string>{"cb"})) << "no notification for a refused purchase";

    // This brings the balance to exactly 100, so a balance equal to the price is enough.
    AssetsManagers::Add(Assets::Money, 1);
    events.clear();
    AssetsManagers::Purchase(Assets::Money, 100, cb);
    EXPECT_EQ(AssetsManagers::Get(Assets::Money), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"asset Money", "cb"})) << "the callback comes after the change";
    EXPECT_EQ(calls, (std::vector<std::string>{"Money refused", "Money ok"}));
    // Both the balance and the price are 0 here, and the missing callback must not be called.
    AssetsManagers::Purchase(Assets::Money, 0);  // no callback given

    // A negative amount is a refund; at the edge of the range it stops there, as Deduct does.
    AssetsManagers::Set(Assets::Money, std::numeric_limits<int32_t>::max());
    // Deducting -1 from the 32-bit maximum would give 2147483648, which does not fit, so the
    // balance stays at the maximum and does not wrap to a negative one.
    AssetsManagers::Purchase(Assets::Money, -1, cb);
    EXPECT_EQ(AssetsManagers::Get(Assets::Money), std::numeric_limits<int32_t>::max());
    AssetsManagers::Set(Assets::Money, std::numeric_limits<int32_t>::min());
    AssetsManagers::Deduct(Assets::Money, 1);
    EXPECT_EQ(AssetsManagers::Get(Assets::Money), std::numeric_limits<int32_t>::min());
}

TEST_F(LedgerTest, DeductMayGoNegativeAndDefaultsOnlyFillAbsentBalances) {
    AssetsManagers::Deduct(Assets::Coins, 30);
    EXPECT_EQ(AssetsManagers::Get(Assets::Coins), -30);
    // A debt of 30 does not cover even a price of 0: the test compares the balance with the price
    // and has no special case for free items.
    EXPECT_FALSE(AssetsManagers::IsEnough(Assets::Coins, 0));

    events.clear();
    AssetsManagers::SetDefaultValues(Assets::Money, 500);
    EXPECT_EQ(AssetsManagers::Get(Assets::Money), 500);
    // Setting 0 stores an entry, so the default of 500 on the next line finds a balance and leaves
    // it alone. Money likewise keeps its first default of 500 when 700 is offered.
    AssetsManagers::Set(Assets::Diamonds, 0);
    AssetsManagers::SetDefaultValues(Assets::Diamonds, 500);
    AssetsManagers::SetDefaultValues(Assets::Money, 700);
    EXPECT_EQ(AssetsManagers::Get(Assets::Diamonds), 0) << "a balance of 0 is a balance";
    EXPECT_EQ(AssetsManagers::Get(Assets::Money), 500);
    EXPECT_EQ(events, (std::vector<std::string>{"asset Diamonds"})) << "defaults announce nothing";
}

TEST_F(LedgerTest, AssetKeysAndLocks) {
    // The keys are compared with literals, so changing one by accident fails here.
    EXPECT_EQ(ExtensionsManager::GetAssetKey(Assets::Money), "CANKLSN8");
    EXPECT_EQ(ExtensionsManager::GetAssetKey(Assets::Points), "MNLAN8ASD2W");
    EXPECT_EQ(ExtensionsManager::GetAssetKey(Assets::XP), "VCAKLJCW8S");
    EXPECT_EQ(ExtensionsManager::GetAssetKey(static_cast<Assets>(42)), "");
    // A value outside the enum is named by its number.
    EXPECT_EQ(engine::EnumName(static_cast<Assets>(42)), "42");

    ObjectLocks lock = ObjectLocks::Locked;
    EXPECT_FALSE(ExtensionsManager::IsLocked(ObjectLocks::Unlocked));
    // The flag means locked, so false unlocks; the variable passed in is changed in place.
    ExtensionsManager::SetLock(lock, false);
    EXPECT_EQ(lock, ObjectLocks::Unlocked);
    ExtensionsManager::SetLock(lock, true);
    EXPECT_TRUE(ExtensionsManager::IsLocked(lock));
}

TEST_F(LedgerTest, ChildLookupFollowsPathsAndReportsAMissingChild) {
    using engine::UIFactory;
    engine::Canvas* canvas = UIFactory::CreateCanvas(scene(), "Canvas");
    // The tree is Panel, then Row, then Label and Go. Paths start below the object passed in, so
    // Panel itself is never part of them.
    engine::RectTransform* root = UIFactory::CreateRect(*canvas->rectTransform(), "Panel");
    engine::RectTransform* row = UIFactory::CreateRect(*root, "Row");
    engine::Text* label = UIFactory::CreateText(*row, "Label", "hello");
    engine::Button* button = UIFactory::CreateButton(*row, "Go", "Go");
    EXPECT_EQ(ExtensionsManager::GetText(*root, "Row/Label"), label);
    EXPECT_EQ(ExtensionsManager::GetButton(*root, "Row/Go"), button);
    EXPECT_NE(ExtensionsManager::GetImage(*root, "Row/Go"), nullptr) << "a button carries its image";
    EXPECT_EQ(ExtensionsManager::GetText(*root, "Row"), nullptr) << "the child exists but has no text";
    // A missing child gives null, and the log quotes the whole path that was asked for, not just
    // the part that failed.
    EXPECT_EQ(ExtensionsManager::FindChild(root->transform(), "Row/Nope"), nullptr);
    EXPECT_TRUE(log->ContainsSubstring("no child \"Row/Nope\""));
}
