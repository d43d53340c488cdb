// The player's pieces of the real menu: the first-launch panels, the wallet and level on the top
// bar, and the profile panel of the settings screen, played in-process through clicks.
#include <gtest/gtest.h>

#include "core/AssetsManagers.h"
#include "core/PrefKeysManager.h"
#include "core/PrefsStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "player/DailyRewards.h"
#include "scenes/BuildList.h"
#include "support/ShellFixture.h"

using Pluginss::Assets;
using Pluginss::AssetsManagers;
using Pluginss::PrefKeysManager;
using Pluginss::PrefsStore;

namespace {

// No player is stored here, so each test settles who is playing by writing preferences, or leaving
// them alone, before it calls BootToMenu.
class MenuPlayerTest : public shelltest::ShellScene {
protected:
    void SetUp() override {
        ShellScene::SetUp();
        RegisterScenes();
    }
    // Steps one frame at a time until scene 1 has been up for more than half a second, and gives
    // up after 60 * 12 = 720 frames.
    void BootToMenu() {
        engine::SceneManager::LoadScene(0);
        for (int i = 0; i < 60 * 12 && !(ActiveIndex() == 1 && engine::Time::timeSinceLevelLoad() > 0.5f); ++i)
            Frames(1);
        // A fatal assertion leaves only this helper; the calling test carries on after it.
        ASSERT_EQ(ActiveIndex(), 1);
    }
    std::string TextOf(const std::string& name) {
        engine::GameObject* go = Find(name);
        auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<none>";
    }
    // TypeText takes no field name: the click chooses where the characters land. They add to what
    // the field already holds, so a test that wants other text has to send backspaces first.
    void Type(const std::string& field, const std::string& text) {
        ASSERT_TRUE(Click(field)) << field;
        engine::EventSystem::TypeText(text);
    }
};

TEST_F(MenuPlayerTest, FirstLaunchRegistersThenGrantsAndTheTopBarShowsThePlayer) {
    BootToMenu();
    ASSERT_TRUE(Find("RegistrationPanel"));
    ASSERT_TRUE(Find("StartingRewardPopup")) << "waiting under the registration panel";
    EXPECT_FALSE(Click("FreeDriveButton")) << "the panel takes the clicks";
    EXPECT_FALSE(Click("StartingRewardClaimButton"));
    EXPECT_EQ(TextOf("PlayerName"), "NA");
    EXPECT_EQ(TextOf("MoneyText"), "$1000") << "the starting Money";

    // Two letters are refused and the panel stays open with "Jo" still in the field, so typing
    // "ey" below completes "Joey".
    Type("NameInput", "Jo");
    ASSERT_TRUE(Click("RegisterButton"));
    EXPECT_EQ(TextOf("RegistrationError"), "Please enter a valid name");
    Type("NameInput", "ey");
    ASSERT_TRUE(Click("RegistrationAvatar3"));
    ASSERT_TRUE(Click("RegisterButton"));
    EXPECT_FALSE(Find("RegistrationPanel"));
    EXPECT_EQ(TextOf("PlayerName"), "Joey");
    EXPECT_EQ(PrefsStore::GetInt(PrefKeysManager::CURRENT_USER_AVATAR_KEY), 3);
    EXPECT_TRUE(Find("PlayerChip")->transform().Find("PlayerAvatar/Pictures/Avatar3")->gameObject().activeSelf());

    ASSERT_TRUE(Click("StartingRewardClaimButton"));
    EXPECT_FALSE(Find("StartingRewardPopup"));
    // Read sooner, the labels could still show a number on the way to the final balance.
    Step(1.0f);  // the balances count up
    EXPECT_EQ(TextOf("CoinsText"), "$1000");
    EXPECT_EQ(TextOf("PointsText"), "5/100");
    EXPECT_EQ(TextOf("LevelText"), "1");
    EXPECT_TRUE(Click("FreeDriveButton")) << "the menu is free";
}

TEST_F(MenuPlayerTest, SettingsOpenTheProfileForARename) {
    PrefsStore::SetString(PrefKeysManager::CURRENT_USER_NAME_KEY, "Joey");
    // A stored name together with a stamp of the present moment makes a returning player, who gets
    // neither the registration panel nor the starting grant.
    PrefsStore::SetLong(PrefKeysManager::TIME_STAMP_KEY, engine::Engine::Get().wallClock().UnixSeconds());
    BootToMenu();
    EXPECT_FALSE(Find("RegistrationPanel"));
    EXPECT_FALSE(Find("StartingRewardPopup"));
    ASSERT_TRUE(Click("SettingsTab"));
    ASSERT_TRUE(Click("ProfileButton"));
    auto* rich = Find("NameInputRich")->GetComponent<engine::InputField>();
    EXPECT_EQ(rich->text(), "Joey");
    EXPECT_FALSE(Click("SaveChangesButton")) << "nothing to save yet";
    // Four backspaces remove the four letters of "Joey" before the capitals go in. The later " B"
    // then adds to "JOEY" and gives "JOEY B", the first text that differs by more than case.
    Type("NameInputRich", "\b\b\b\bJOEY");
    EXPECT_FALSE(Click("SaveChangesButton")) << "the same name in capitals";
    Type("NameInputRich", " B");
    ASSERT_TRUE(Click("SaveChangesButton"));
    EXPECT_EQ(TextOf("ProfileMessage"), "New Username Saved");
    EXPECT_EQ(TextOf("PlayerName"), "JOEY B");
    EXPECT_EQ(PrefsStore::GetString(PrefKeysManager::CURRENT_USER_ID_KEY), "joey b");
    Step(3.1f);
    EXPECT_EQ(TextOf("ProfileMessage"), "");
    ASSERT_TRUE(Click("CloseProfileButton"));
    EXPECT_FALSE(Find("ProfilePanel"));
}

TEST_F(MenuPlayerTest, ADayLaterTheDailyRewardPopsUpAndPays) {
    PrefsStore::SetString(PrefKeysManager::CURRENT_USER_NAME_KEY, "Joey");
    // 25 hours is 90,000 seconds, one hour past a full day, so the reward is due at boot.
    PrefsStore::SetLong(PrefKeysManager::TIME_STAMP_KEY, engine::Engine::Get().wallClock().UnixSeconds() - 25 * 3600);
    AssetsManagers::Set(Assets::Coins, 100);
    BootToMenu();
    ASSERT_TRUE(Find("DailyRewardPopup"));
    auto* rewards = engine::FindObjectOfType<DailyRewards>();
    ASSERT_TRUE(rewards && rewards->rewardPending());
    EXPECT_EQ(TextOf("RewardTitle"), rewards->rewardHeading());
    // The reward's kind is asked of the component, so the test holds whichever one is offered. The
    // balance has to be read before the claim, as the check compares it with the balance
    // afterwards.
    const Assets type = rewards->rewardType();
    const int before = AssetsManagers::Get(type);
    ASSERT_TRUE(Click("DailyRewardClaimButton"));
    EXPECT_EQ(AssetsManagers::Get(type), before + rewards->amountOfReward());
    EXPECT_EQ(TextOf("RewardClaimedText"), "Come back tomorrow");
    ASSERT_TRUE(Click("DailyRewardCloseButton"));
    EXPECT_FALSE(Find("DailyRewardPopup"));
}

}  // namespace
