// The driving scene's clock, cab controls and radio as built: the engine waits for the power
// button, the doors button swings the driven truck's doors, the clock shows on the HUD and the
// radio quietens the menu's music while it plays.
#include <gtest/gtest.h>
#include <string>

#include "core/PrefsStore.h"
#include "driving/DoorsController.h"
#include "driving/GameMusicRadio.h"
#include "driving/GameTimeManager.h"
#include "jobs/JobsManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/DrivingScene.h"
#include "scenes/DrivingSceneCabin.h"
#include "shell/MusicPlayer.h"
#include "shell/SceneHandOff.h"
#include "support/HeadlessScene.h"

namespace {

// Builds the driving scene in free driving under a frozen clock, then works the cab by clicking
// objects found by name and reading the state of the components behind them. Load must come before
// a test uses Named or Click, because both search the active scene. The clock hook is static and
// outlives a test, so SetUp fixes it before the scene is built and TearDown clears it. Doors and
// music change over time or frames, so those tests step the scene between a click and its check.
class DrivingSceneCabinTest : public testsupport::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        // 3 March 2026 is a Tuesday, which is where the "Tuesday - 09:15 AM" expected on the HUD
        // comes from. Change this date or hour and that text, and the morning check on the
        // headlights, must change too.
        GameTimeManager::RealNow = [] { return engine::DateTime(2026, 3, 3, 9, 15, 0, engine::DateTimeKind::Local); };
    }
    void TearDown() override {
        GameTimeManager::RealNow = nullptr;
        HeadlessScene::TearDown();
    }
    engine::VehicleController* Load() {
        // The job key has to be stored before LoadScene, since the scene picks its starting mode
        // from it.
        Pluginss::PrefsStore::SetInt(CurrentJobKey, -1);  // free driving
        engine::SceneManager::AddToBuild(DrivingSceneBuildIndex, DrivingSceneName, BuildDrivingScene);
        engine::SceneManager::LoadScene(DrivingSceneBuildIndex);
        Frames(3);
        JobsManager* manager = engine::FindObjectOfType<JobsManager>();
        // Gives null when no manager was built, so a test that needs the truck asserts on the
        // result first.
        return manager ? manager->TruckController() : nullptr;
    }
    static engine::GameObject* Named(const std::string& name) {
        for (engine::Transform* t : engine::SceneManager::GetActiveScene().RootTransforms())
            if (engine::Transform* found = Find(*t, name)) return &found->gameObject();
        return nullptr;
    }
    // Depth first, the object itself before its children, and the first match wins. A name used
    // twice under one root therefore gives the one met first.
    static engine::Transform* Find(engine::Transform& t, const std::string& name) {
        if (t.gameObject().name == name) return &t;
        for (int i = 0; i < t.childCount(); ++i)
            if (engine::Transform* found = Find(*t.GetChild(i), name)) return found;
        return nullptr;
    }
    static bool Click(const std::string& name) {
        engine::GameObject* go = Named(name);
        // A missing object gives false just as a refused click does, so ASSERT_TRUE on Click
        // covers both.
        return go && engine::EventSystem::ClickObject(*go);
    }
};

TEST_F(DrivingSceneCabinTest, TheEngineWaitsForThePowerButtonAndTheClockShows) {
    engine::VehicleController* truck = Load();
    ASSERT_NE(truck, nullptr);
    EXPECT_FALSE(truck->engineRunning());
    EXPECT_EQ(Named("ClockText")->GetComponent<engine::Text>()->text, "Tuesday - 09:15 AM");
    ASSERT_TRUE(Click(DrivingSceneCabin::PowerButton));
    EXPECT_TRUE(truck->engineRunning());
    // Morning: the night group is off.
    EXPECT_FALSE(Find(truck->transform(), "HeadlightBeams")->gameObject().activeSelf());
}

TEST_F(DrivingSceneCabinTest, TheDoorsButtonSwingsTheDrivenTrucksDoorsOpenAndShut) {
    engine::VehicleController* truck = Load();
    ASSERT_NE(truck, nullptr);
    engine::Transform* left = Find(truck->transform(), "DoorLeft");
    engine::Transform* right = Find(truck->transform(), "DoorRight");
    ASSERT_TRUE(left && right);
    ASSERT_TRUE(Click("DoorsButton"));
    Step(1.5f);
    EXPECT_NEAR(left->localEulerAngles().y, 70.0f, 0.5f);
    // The doors mirror each other: the right one turns by -70 degrees, which reads as 360 - 70 =
    // 290.
    EXPECT_NEAR(right->localEulerAngles().y, 290.0f, 0.5f);
    ASSERT_TRUE(Click("DoorsButton"));
    Step(1.5f);
    // The angle between rotations is compared instead of the yaw, because a door a hair past shut
    // could read as 359.9 rather than near 0.
    EXPECT_NEAR(engine::Quaternion::Angle(left->localRotation(), engine::Quaternion::identity()), 0.0f, 0.5f);
    EXPECT_TRUE(left->gameObject().GetComponent<DoorsController>() &&
                !left->gameObject().GetComponent<DoorsController>()->isOpen());
}

TEST_F(DrivingSceneCabinTest, TheMenuMusicRestsWhileTheRadioPlays) {
    // The theme is started before the scene loads, and the same source is read after two loads, so
    // this test relies on the player outliving a scene change.
    engine::AudioSource* theme = Pluginss::MusicPlayer::Instance()->BackgroundMusicPlayer();
    theme->clip = engine::AudioClip::Tone("Theme", 330, 60);
    theme->Play();
    Load();
    auto* radio = Named(DrivingSceneCabin::RadioPanel)->GetComponent<GameMusicRadio>();
    ASSERT_NE(radio, nullptr);
    ASSERT_TRUE(Click("RadioPlayButton"));
    EXPECT_TRUE(radio->isOn());
    EXPECT_TRUE(theme->isPaused());
    ASSERT_TRUE(Click("RadioPauseButton"));
    EXPECT_TRUE(theme->isPlaying());
    // Leaving the scene with the radio on gives the music back too.
    ASSERT_TRUE(Click("RadioPlayButton"));
    EXPECT_TRUE(theme->isPaused());
    // Loading the same scene again is enough to leave it: the radio that was on goes with the old
    // scene, and nobody presses play on the new one.
    engine::SceneManager::LoadScene(DrivingSceneBuildIndex);
    Frames(2);
    EXPECT_TRUE(theme->isPlaying());
}

}  // namespace
