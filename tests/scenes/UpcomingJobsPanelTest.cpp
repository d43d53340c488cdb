// The driving scene's panel of upcoming jobs, as AddUpcomingJobsPanel builds it, clicked through
// the event system.
#include <gtest/gtest.h>

#include "core/PrefKeysManager.h"
#include "core/PrefsStore.h"
#include "jobs/JobsFile.h"
#include "jobs/JobsHolder.h"
#include "jobs/JobsListingGamePlay.h"
#include "jobs/JobsManager.h"
#include "platform/engine/Input.h"
#include "platform/ui/ButtonHotkey.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "platform/vehicle/VehicleInputSettings.h"
#include "scenes/DrivingSceneShell.h"
#include "support/ShellFixture.h"

namespace {

class UpcomingJobsPanelTest : public shelltest::ShellScene {};

TEST_F(UpcomingJobsPanelTest, JobsButtonListsTheNextJobsAndATileStartsTheFirstUndelivered) {
    AddScene(1, "Menu", 2);
    AddScene(2, "Driving", 2);
    Create("LevelLoader")->AddComponent<Pluginss::LevelLoader>();
    // Jobs 0 and 1 count as delivered, which makes index 2 the first undelivered job. The flags
    // are stored before the holder is switched on.
    for (int i = 0; i < 2; ++i) Pluginss::PrefsStore::SetBool(JobsHolder::JobKey(i), true);
    engine::GameObject* holderObject = Create("JobsHolder");
    // The holder object stays inactive until AllJobs is filled from the file, so the component
    // does not come alive with an empty list.
    holderObject->SetActive(false);
    auto* holder = holderObject->AddComponent<JobsHolder>();
    std::string error;
    ASSERT_TRUE(JobsFile::Load(JobsFile::ResourceName, holder->AllJobs, error)) << error;
    holderObject->SetActive(true);
    AddUpcomingJobsPanel(scene());
    Frames(1);

    ASSERT_TRUE(Click("JobsButton"));
    auto* listing = engine::FindObjectOfType<JobsListingGamePlay>();
    ASSERT_NE(listing, nullptr);
    // The two delivered jobs are left out and the list stops at five tiles: 6 jobs would give 4
    // tiles, 10 jobs would give 5. The subtraction is unsigned, so it relies on the file holding
    // at least two jobs.
    EXPECT_EQ(listing->jobsTilesList.size(), std::min<std::size_t>(5, holder->AllJobs.size() - 2));
    EXPECT_EQ(listing->currentJobIndex, 2);
    engine::Transform* label = Find("SelectButton0")->transform().Find("Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->gameObject().GetComponent<engine::Text>()->text, "GO") << "localized, in capitals";
    // The tiles after the first are queued: a lock badge where the button would be.
    for (std::size_t i = 0; i < listing->jobsTilesList.size(); ++i) {
        engine::Transform& tile = listing->jobsTilesList[i]->transform();
        EXPECT_EQ(tile.Find("LockBadge")->gameObject().activeSelf(), i > 0) << "tile " << i;
        EXPECT_EQ(tile.Find("SelectButton" + std::to_string(i))->gameObject().activeSelf(), i == 0) << "tile " << i;
    }
    // The second tile's button is inactive under its lock badge, so the click finds nothing to
    // press and reports false.
    EXPECT_FALSE(Click("SelectButton1"));
    ASSERT_TRUE(Click("SelectButton0")) << "the first tile's button is clickable inside the panel";
    // What is stored is the job's index in the whole list, not the tile's: tile 0 stands for job 2
    // because two jobs are already delivered.
    EXPECT_EQ(Pluginss::PrefsStore::GetInt("currentJob"), 2);
    // The scene change takes a few frames to go through the LevelLoader. The 2 expected next is
    // the build index registered for "Driving" and only happens to equal the job number.
    Frames(8);
    EXPECT_EQ(ActiveIndex(), 2);
}

TEST_F(UpcomingJobsPanelTest, JobsButtonClosesThePanelMenuReturnsAndSteeringTypeIsApplied) {
    AddScene(1, "Menu", 2);
    Create("LevelLoader")->AddComponent<Pluginss::LevelLoader>();
    Create("JobsHolder")->AddComponent<JobsHolder>();
    // The stored value 1 stands for Tilt. It has to be in the prefs before the panel is added,
    // because the check comes after a single frame.
    Pluginss::PrefsStore::SetInt(Pluginss::PrefKeysManager::ST_MOBILE_CONTROLLER, 1);
    AddUpcomingJobsPanel(scene());
    Frames(1);
    EXPECT_EQ(engine::VehicleInputSettings::mobileController, engine::MobileControllerType::Tilt)
        << "the stored steering type is applied in the driving scene";
    ASSERT_TRUE(Click("JobsButton"));
    EXPECT_NE(Find("UpcomingJobsPanel"), nullptr);
    // The same button toggles: with the panel open, a second click removes it, so Find no longer
    // returns it.
    ASSERT_TRUE(Click("JobsButton"));
    EXPECT_EQ(Find("UpcomingJobsPanel"), nullptr);
    ASSERT_TRUE(Click("MenuButton"));
    Frames(8);
    EXPECT_EQ(ActiveIndex(), 1);
}

// Escape closes the top dialog first (the jobs panel) before it reaches any Escape key of the
// scene (the pause button).
TEST_F(UpcomingJobsPanelTest, EscapeClosesTheTopDialogBeforeTheScenesOwnEscape) {
    AddScene(1, "Menu", 2);
    Create("LevelLoader")->AddComponent<Pluginss::LevelLoader>();
    Create("JobsHolder")->AddComponent<JobsHolder>();
    Create("JobsManager")->AddComponent<JobsManager>();
    Pluginss::PrefsStore::SetInt("currentJob", 3);
    AddUpcomingJobsPanel(scene());
    int paused = 0;  // an Escape key of the scene's own, as the pause button has
    // This stands in for the scene's pause button. It sits on the panel's own canvas and listens
    // for the same Escape key, so both could react to one press.
    engine::Button* pause =
        engine::UIFactory::CreateButton(Find("JobsPanelCanvas")->transform(), "PauseButton", "Pause",
                                        engine::UIPlace::At({1, 1}, {-30, -30}, {200, 80}));
    pause->gameObject().AddComponent<engine::ButtonHotkey>()->key = engine::KeyCode::Escape;
    pause->onClick.AddPersistentListener([&paused] { ++paused; });
    Frames(1);
    // One whole key press: down for a frame, then up for a frame. The release matters because the
    // lambda runs twice, and the second run has to count as a new press rather than a key still
    // held.
    auto escape = [this] {
        engine::Input::SetKey(engine::KeyCode::Escape, true);
        Frames(1);
        engine::Input::SetKey(engine::KeyCode::Escape, false);
        Frames(1);
    };
    ASSERT_TRUE(Click("JobsButton"));
    ASSERT_NE(Find("UpcomingJobsPanel"), nullptr);
    // This press must be used up by the panel. If it also went through to the hotkey, the counter
    // would read 1 here and 2 after the next press.
    escape();
    EXPECT_EQ(Find("UpcomingJobsPanel"), nullptr) << "the panel closed";
    EXPECT_EQ(paused, 0) << "and nothing else happened";
    escape();
    EXPECT_EQ(paused, 1) << "with nothing open, Escape reaches the scene";
}

TEST_F(UpcomingJobsPanelTest, MenuInFreeDrivingGoesStraightToTheMenu) {
    AddScene(1, "Menu", 2);
    Create("LevelLoader")->AddComponent<Pluginss::LevelLoader>();
    // A current job of -1 means free driving, with no job under way. No JobsHolder or JobsManager
    // is created either, so the menu button has to work without them.
    Pluginss::PrefsStore::SetInt("currentJob", -1);
    AddUpcomingJobsPanel(scene());
    Frames(1);
    ASSERT_TRUE(Click("MenuButton"));
    Frames(8);
    EXPECT_EQ(ActiveIndex(), 1);
}

}  // namespace
