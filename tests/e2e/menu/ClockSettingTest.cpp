// The settings screen's clock speed row, clicked through the event system in the real menu.
#include <gtest/gtest.h>

#include "core/PrefsStore.h"
#include "driving/GameTimeManager.h"
#include "scenes/BuildList.h"
#include "shell/ToggleButtonControl.h"
#include "support/ShellFixture.h"

namespace {

class ClockSettingTest : public shelltest::ShellScene {
protected:
    void SetUp() override {
        ShellScene::SetUp();
        RegisterScenes();
        ReturningPlayer();
    }
};

TEST_F(ClockSettingTest, TheStoredSpeedIsShownAndAPickedOneIsSaved) {
    GameTimeManager::StoreMultiplier(GameTimeManager::TimeMultiplier::x4);
    engine::SceneManager::LoadScene(1);
    Frames(2);
    ASSERT_TRUE(Click("SettingsTab"));
    Frames(1);
    EXPECT_TRUE(Find("ClockSpeedx4")->GetComponent<Pluginss::ToggleButtonControl>()->CurrentStatus);
    EXPECT_FALSE(Find("ClockSpeedx12")->GetComponent<Pluginss::ToggleButtonControl>()->CurrentStatus);
    // The row is on screen (a click goes through the real hit test) and saves at once.
    ASSERT_TRUE(Click("ClockSpeedx24"));
    EXPECT_EQ(Pluginss::PrefsStore::GetInt("TimeMultiplier", 0), 24);
    EXPECT_FALSE(Find("ClockSpeedx4")->GetComponent<Pluginss::ToggleButtonControl>()->CurrentStatus);
}

}  // namespace
