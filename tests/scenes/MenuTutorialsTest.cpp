// The menu tour over the real menu scene, played in-process through clicks on the event system.
#include <gtest/gtest.h>

#include "core/PrefKeysManager.h"
#include "core/PrefsStore.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"
#include "scenes/BuildList.h"
#include "scenes/MenuTutorials.h"
#include "support/ShellFixture.h"
#include "tutorials/Tutorials.h"
#include "tutorials/TutorialsManager.h"

namespace {

using TutorialsSystem::Tutorials;

class MenuTourTest : public shelltest::ShellScene {
protected:
    void SetUp() override {
        ShellScene::SetUp();
        RegisterScenes();
        ReturningPlayer();
    }
    // The tutorials manager is cleared through a static call and does not go with the scene, so it
    // is emptied before the base tears down, and no test starts with the last one's tutorials.
    void TearDown() override {
        TutorialsSystem::TutorialsManager::Clear();
        ShellScene::TearDown();
    }
    // Boots like the game, as a registered player who takes the starting grant first.
    void BootToMenu() {
        // The name must be stored before scene 0 starts, so that the boot meets a registered
        // player. The loop then waits until the menu, scene 1, has run for half a second, and
        // gives up after 720 frames, which is 12 seconds at 60 frames a second.
        Pluginss::PrefsStore::SetString(Pluginss::PrefKeysManager::CURRENT_USER_NAME_KEY, "Tester");
        engine::SceneManager::LoadScene(0);
        for (int i = 0; i < 60 * 12 && !(ActiveIndex() == 1 && engine::Time::timeSinceLevelLoad() > 0.5f); ++i)
            Frames(1);
        ASSERT_EQ(ActiveIndex(), 1);
        // Popups are closed in this order and absent ones are skipped, since which of them appear
        // depends on the save.
        for (const char* popup : {"RegisterButton", "StartingRewardClaimButton", "DailyRewardClaimButton"})
            if (Find(popup)) Click(popup);
        Frames(2);
    }
    // Looked up afresh on each call, inactive objects included, because loading a scene replaces
    // the tour and leaves older pointers dangling.
    Tutorials* Tour() {
        for (Tutorials* t : engine::FindObjectsOfType<Tutorials>(true))
            if (t->gameObject().name == MenuTutorialName) return t;
        return nullptr;
    }
    // Gives "<hidden>" when no instruction is on screen, so a comparison fails with a message
    // instead of a null access.
    std::string Instruction() {
        engine::GameObject* go = Find("InstructionsText");
        return go ? go->GetComponent<engine::Text>()->text : "<hidden>";
    }
    // Waits out the glide and the pause between steps.
    void Settle() { Step(1.5f); }
};

TEST_F(MenuTourTest, TheTourWaitsToBeTakenThenBlocksAllButEachStepsControl) {
    BootToMenu();
    Tutorials* tour = Tour();
    ASSERT_NE(tour, nullptr);
    EXPECT_NE(Find("TourWelcome"), nullptr);
    EXPECT_FALSE(tour->CurrentlyActive());
    ASSERT_TRUE(Click("DeliveredTab")) << "the offer blocks nothing";
    ASSERT_TRUE(Click("CareerTab"));

    ASSERT_TRUE(Click("TourButton"));
    EXPECT_EQ(Find("TourWelcome"), nullptr);
    ASSERT_TRUE(tour->CurrentlyActive());
    // Click returns false when something covers the control, so these lines test the blocker and
    // not whether the buttons exist.
    EXPECT_FALSE(Click("FreeDriveButton")) << "blocked";
    EXPECT_FALSE(Click("OpenJobButton")) << "the highlight swallows the press on an OK step";
    EXPECT_FALSE(Click("SettingsTab"));
    // Each step needs this wait before its control is pressed, as the highlight is still gliding
    // until then.
    Settle();
    ASSERT_TRUE(Click("TutorialOkButton"));
    Settle();
    EXPECT_EQ(Instruction(), "The MARKET lists the next jobs, with their routes on the map.");
    EXPECT_FALSE(Click("MarketButton")) << "an OK step: the highlight swallows the press";
    ASSERT_TRUE(Click("TutorialOkButton"));
    Settle();
    EXPECT_EQ(Instruction(), "The GARAGE: buy trucks, upgrade them and dress them up.");
    ASSERT_TRUE(Click("TutorialOkButton"));
    Settle();
    EXPECT_EQ(Instruction(), "Tap DELIVERED: every job you have delivered is listed there.");
    EXPECT_FALSE(Click("SettingsTab")) << "only the step's own tab";
    // Unlike the OK steps before it, this one advances through the real tab, so the highlight has
    // to let the press through.
    ASSERT_TRUE(Click("DeliveredTab"));
    Settle();

    // The next line in the player's language.
    ASSERT_NE(Pluginss::Localization::Load(), nullptr);
    // The instruction on screen changes at once, with no frame run. The language is set back so
    // that the rest of the tour runs in the first one.
    Pluginss::Localization::Load()->ChangeLanguage(1);
    EXPECT_EQ(Instruction(), "Touchez PARAMÈTRES : commandes, graphismes, son et langue.");
    Pluginss::Localization::Load()->ChangeLanguage(0);

    ASSERT_TRUE(Click("SettingsTab"));
    Settle();
    ASSERT_TRUE(Click("CareerTab"));
    Settle();
    ASSERT_TRUE(Click("TutorialOkButton"));
    Step(1);
    EXPECT_TRUE(tour->IsCompleted());
    EXPECT_NE(Find("TourComplete"), nullptr);
    ASSERT_TRUE(Click("CloseTourButton"));
    EXPECT_EQ(Find("TutorialBlocker"), nullptr) << "nothing left over the menu";
    // The same tab that was reserved for one step during the tour is free again once the blocker
    // is gone.
    EXPECT_TRUE(Click("DeliveredTab"));
}

TEST_F(MenuTourTest, ATourLeftHalfWayResumesAtItsStepWhenTheMenuOpensAgain) {
    BootToMenu();
    ASSERT_TRUE(Click("TourButton"));
    // Steps count from 0, so three OK presses finish steps 0, 1 and 2 and leave the tour at step
    // 3, the DELIVERED tab. The click after the reload then moves it to 4.
    for (int okSteps = 0; okSteps < 3; ++okSteps) {  // the job of the day, the market, the garage
        Settle();
        ASSERT_TRUE(Click("TutorialOkButton"));
    }
    // The menu is rebuilt here, so the step has to come from progress kept outside the scene's
    // objects.
    engine::SceneManager::LoadScene(1);  // as at the next start of the game
    Step(1.5f);
    ASSERT_NE(Tour(), nullptr);
    EXPECT_TRUE(Tour()->CurrentlyActive());
    EXPECT_EQ(Instruction(), "Tap DELIVERED: every job you have delivered is listed there.");
    EXPECT_FALSE(Click("FreeDriveButton")) << "the career panel is blocked too";
    ASSERT_TRUE(Click("DeliveredTab"));
    EXPECT_EQ(Tour()->CurrentTutorial(), 4);
}

TEST_F(MenuTourTest, NoThanksClosesTheOfferForGood) {
    BootToMenu();
    ASSERT_TRUE(Click("NoThanksButton"));
    EXPECT_EQ(Find("TourWelcome"), nullptr);
    // A second opening of the menu shows that the refusal was remembered and did not just close
    // the panel.
    engine::SceneManager::LoadScene(1);
    Step(1);
    EXPECT_EQ(Find("TourWelcome"), nullptr);
    ASSERT_NE(Tour(), nullptr);
    EXPECT_FALSE(Tour()->CurrentlyActive());
    // Declining is not finishing: the tour is neither running nor marked as completed.
    EXPECT_FALSE(Tour()->IsCompleted());
}

}  // namespace
