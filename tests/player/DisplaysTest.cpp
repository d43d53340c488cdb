/*
 * Checks that the on-screen figures follow the stored balances: the wallet labels, the level and
 * points display, and the animated progress bar. The tests change a balance through the ledger
 * classes and then read the label text or the fill, with no call to the display in between.
 * Enabled displays react within the changing call itself, while the counting wallet and the bar
 * need stepped time to reach their target.
 */
#include <gtest/gtest.h>

#include "core/AssetsManagers.h"
#include "core/PrefKeysManager.h"
#include "core/PrefsStore.h"
#include "core/StatsManager.h"
#include "platform/ui/UIFactory.h"
#include "player/AssetsUi.h"
#include "player/FillAmountLerp.h"
#include "player/PlayerStats.h"
#include "support/HeadlessScene.h"

using namespace Pluginss;

namespace {

class DisplaysTest : public testsupport::HeadlessScene {
protected:
    engine::Text* Label(const std::string& name) { return Create(name)->AddComponent<engine::Text>(); }
    // A wallet showing Money on two labels (one of each array), seeded with $1000.
    AssetsUi* Wallet(engine::Text*& a, engine::Text*& b) {
        a = Label("A");
        b = Label("B");
        auto* ui = Create("Wallet")->AddComponent<AssetsUi>();
        ui->CurrentAssetTexts = {engine::Ref<engine::Text>(a)};
        ui->CurrentAssetTextsPro = {engine::Ref<engine::Text>(b)};
        ui->DefaultValues = {{"money", Assets::Money, 1000}};
        return ui;
    }
    // The image goes on first and on the same object, since the fill is read from it there.
    FillAmountLerp* Bar() {
        engine::GameObject* go = Create("Bar");
        go->AddComponent<engine::Image>();
        return go->AddComponent<FillAmountLerp>();
    }
    float FillOf(FillAmountLerp* bar) { return bar->GetComponent<engine::Image>()->fillAmount(); }
};

TEST_F(DisplaysTest, WalletSeedsTheStartingBalanceOnceAndFollowsEveryChange) {
    engine::Text *a, *b;
    Wallet(a, b);
    Frames(1);
    EXPECT_EQ(AssetsManagers::Get(Assets::Money), 1000);
    EXPECT_EQ(a->text, "$1000");
    EXPECT_EQ(b->text, "$1000");

    // A purchase elsewhere refreshes every enabled wallet at once, whatever currency it shows.
    engine::Text *c, *d;
    AssetsUi* coins = Wallet(c, d);
    // Changed before the wallet's first frame, so it starts on coins. Its default still names only
    // Money, which already has a balance, so coins show $0 and Money is not seeded again.
    coins->CurrentAsset = Assets::Coins;
    Frames(1);
    EXPECT_EQ(c->text, "$0");
    AssetsManagers::Purchase(Assets::Money, 250);
    EXPECT_EQ(a->text, "$750");
    EXPECT_EQ(c->text, "$0");

    // A later run keeps the balance, even one spent down to nothing.
    AssetsManagers::Set(Assets::Money, 0);
    engine::Engine::Get().Reset();
    Wallet(a, b);
    Frames(1);
    EXPECT_EQ(a->text, "$0");
    EXPECT_EQ(AssetsManagers::Get(Assets::Money), 0);
}

TEST_F(DisplaysTest, DisabledWalletCatchesUpWhenEnabledAgainAndCountsUpWhenAsked) {
    engine::Text *a, *b;
    AssetsUi* ui = Wallet(a, b);
    Frames(1);
    ui->gameObject().SetActive(false);
    AssetsManagers::Add(Assets::Money, 500);
    EXPECT_EQ(a->text, "$1000") << "a disabled wallet is not listening";
    ui->gameObject().SetActive(true);
    EXPECT_EQ(a->text, "$1500");

    // With a count of one second, half a second lands strictly between 1500 and 2100, and the
    // further 0.6 takes it past the end, where the exact balance must show.
    ui->CountSeconds = 1;
    AssetsManagers::Add(Assets::Money, 600);
    EXPECT_EQ(a->text, "$1500") << "the count starts from the figure shown";
    Step(0.5f);
    EXPECT_GT(ui->shownBalance(), 1500);
    EXPECT_LT(ui->shownBalance(), 2100);
    Step(0.6f);
    EXPECT_EQ(a->text, "$2100");
}

TEST_F(DisplaysTest, LevelAndProgressShowTheLedgerAndLevelUpComesBeforeTheBarFalls) {
    engine::Text* level = Label("Level");
    engine::Text* points = Label("Points");
    FillAmountLerp* bar = Bar();
    auto* stats = Create("Stats")->AddComponent<PlayerStats>();
    stats->LevelTexts = {engine::Ref<engine::Text>(level)};
    stats->PointsText = engine::Ref<engine::Text>(points);
    stats->FillAmount_PointsBar = engine::Ref<FillAmountLerp>(bar);
    std::vector<std::string> seen;
    // Records what the labels read at the moment the event fires, which a check made after
    // AddPoints returns could not see.
    stats->onLevelUp.AddPersistentListener([&] { seen.push_back("levelUp " + level->text + " " + points->text); });
    Frames(1);
    EXPECT_EQ(level->text, "1");
    EXPECT_EQ(points->text, "0/100");

    StatsManager::AddPoints(456);
    // The label shows a tenth of the stored points, and the bar shows the same share of a level:
    // 456 gives 45.6 out of 100 and a fill of 0.456.
    EXPECT_EQ(points->text, "45.6/100");
    Step(0.6f);
    EXPECT_FLOAT_EQ(FillOf(bar), 0.456f);

    // 456 + 700 goes past the level, and the surplus is dropped, so the points end at 0 after the
    // event.
    StatsManager::AddPoints(700);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], "levelUp 2 45.6/100") << "the level shows before the points fall back";
    EXPECT_EQ(points->text, "0/100");

    // Points paid through the currency ledger (a daily reward) move the display as well.
    AssetsManagers::Add(Assets::Points, 25);
    EXPECT_EQ(points->text, "2.5/100");

    // Disabled, it hears nothing; enabled again, it shows the ledger as it is.
    stats->gameObject().SetActive(false);
    StatsManager::AddPoints(100);
    EXPECT_EQ(points->text, "2.5/100");
    stats->gameObject().SetActive(true);
    EXPECT_EQ(points->text, "12.5/100");
}

TEST_F(DisplaysTest, FillDuringAnAnimationStartsWhereTheBarIsAndEndsWithTheFirst) {
    FillAmountLerp* bar = Bar();
    bar->Fill(0.8f);
    Step(0.2f);
    const float shown = FillOf(bar);
    // The animation lasts 0.5 seconds, so after 0.2 the fill is 0.8 × 0.4 = 0.32.
    EXPECT_NEAR(shown, 0.8f * 0.2f / 0.5f, 0.02f);
    bar->Fill(0.3f);
    EXPECT_FLOAT_EQ(bar->m_FromLerp, shown);
    Step(0.1f);
    // The new target does not restart the timer: 0.3 of 0.5 seconds have passed, so the fill has
    // gone 60% of the way from 0.32 to 0.3, about 0.308.
    EXPECT_NEAR(FillOf(bar), shown + (0.3f - shown) * (0.3f / 0.5f), 0.02f) << "the elapsed time carries on";
    // Brings the total to 0.55 seconds, past the end of the first animation; a restarted timer
    // would still be running at 0.35.
    Step(0.25f);
    EXPECT_FLOAT_EQ(FillOf(bar), 0.3f);
    EXPECT_FALSE(bar->lerp);
    EXPECT_FLOAT_EQ(bar->m_ActualLerpTime, 0);

    // From empty to full in the time given; a zero length jumps to the end.
    bar->FillTime(0);
    Frames(1);
    EXPECT_FLOAT_EQ(FillOf(bar), 1);
    EXPECT_FALSE(bar->lerp);
}

}  // namespace
