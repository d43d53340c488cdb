// The driving scene's HUD as built and wired: the aids point at the job's next stop, the route
// is on the minimap, the gauges follow the truck, damage from a real knock reaches the
// condition bar, Escape pauses, and the on-screen controls follow the saved control type.
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

#include "core/PrefKeys.h"
#include "core/PrefKeysManager.h"
#include "core/PrefsStore.h"
#include "driving/ArrowDirection.h"
#include "driving/DirectionalArrow.h"
#include "driving/GamePlayManager.h"
#include "driving/HealthBar.h"
#include "driving/JobNavigator.h"
#include "driving/Radar.h"
#include "jobs/JobsManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Format.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneManager.h"
#include "platform/minimap/Minimap.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleInputSettings.h"
#include "scenes/DrivingScene.h"
#include "scenes/DrivingSceneMap.h"
#include "support/HeadlessScene.h"

namespace {

using engine::Vector3;
using Pluginss::PrefsStore;

// Runs the whole HUD against a live driving scene and compares what the player reads with the
// truck, job and settings behind it. Stored values must be written before Load, which builds the
// scene and fills manager and truck for the rest of the test. Input goes in through the same
// static key, pointer and axis state the game reads, and results come back as text, visibility or
// steering values. The vehicle input settings are static as well, so TearDown puts them back
// before the base class clears up. The parameterised fixture further down reuses all of this for
// the saved control types.
class DrivingSceneHudTest : public testsupport::HeadlessScene {
protected:
    void TearDown() override {
        engine::VehicleInputSettings::ResetControls();
        engine::VehicleInputSettings::SetControllerType(0);
        HeadlessScene::TearDown();
    }
    // A job of 0 or more is a place in the job list and -1 means free driving. The helper returns
    // void because ASSERT_ macros need that, so its results are left in the fields.
    void Load(int job) {
        PrefsStore::SetInt("currentJob", job);
        engine::SceneManager::AddToBuild(DrivingSceneBuildIndex, DrivingSceneName, BuildDrivingScene);
        engine::SceneManager::LoadScene(DrivingSceneBuildIndex);
        Frames(3);
        manager = engine::FindObjectOfType<JobsManager>();
        ASSERT_NE(manager, nullptr);
        truck = manager->TruckController();
        ASSERT_NE(truck, nullptr);
    }
    // The first object with the name wins. The final true takes in inactive objects as well, which
    // Shown depends on: a hidden PauseScreen must still be found to be reported as hidden.
    static engine::GameObject* Find(const std::string& name) {
        engine::GameObject* found = nullptr;
        engine::Engine::Get().ForEachLoadedObject(
            [&](engine::GameObject& go) {
                if (!found && go.name == name) found = &go;
            },
            true);
        return found;
    }
    // The object and its Text must exist, since neither is checked for null here.
    static std::string TextOf(const std::string& name) { return Find(name)->GetComponent<engine::Text>()->text; }
    // Uses the state in the hierarchy, so an object that is active itself but sits under a hidden
    // parent counts as not shown.
    static bool Shown(const std::string& name) { return Find(name)->activeInHierarchy(); }
    // The cast holds only for UI objects, whose transform is a RectTransform. The result is in
    // screen coordinates, ready for PointerDown and PointerUp.
    static engine::Vector2 CentreOf(const std::string& name) {
        const engine::Rect r =
            engine::EventSystem::ScreenRectOf(static_cast<engine::RectTransform&>(Find(name)->transform()));
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

    // Both pointers belong to the scene loaded last and are null until Load has run.
    JobsManager* manager = nullptr;
    engine::VehicleController* truck = nullptr;
};

TEST_F(DrivingSceneHudTest, TheAidsPointAtTheTrailerThenTheDropOffAlongTheDrawnRoute) {
    Load(0);
    auto* arrow = engine::FindObjectOfType<DirectionalArrow>();
    auto* navigator = engine::FindObjectOfType<JobNavigator>();
    ASSERT_TRUE(arrow && navigator);
    Step(1.5f);

    ASSERT_TRUE(manager->Trailer);
    EXPECT_EQ(arrow->Target(), manager->Trailer.get());
    EXPECT_TRUE(Shown("NavArrow"));
    EXPECT_TRUE(Shown("TimerTextPanel"));
    EXPECT_TRUE(Shown("RouteTextPanel"));
    // The expected text is made with the arrow's own formatter, so this checks the distance chosen
    // and not the wording.
    EXPECT_EQ(TextOf("NavDistanceText"), DirectionalArrow::DistanceText(Vector3::Distance(
                                             truck->transform().position(), manager->Trailer->position())));
    ArrowDirection* pointer = truck->gameObject().GetComponentInChildren<ArrowDirection>(true);
    ASSERT_NE(pointer, nullptr);
    EXPECT_TRUE(pointer->gameObject().activeSelf());
    EXPECT_EQ(pointer->target.get(), manager->Trailer.get());

    // The route: the roads, then the job's line on top, ending at the drop-off.
    engine::Minimap* map = manager->minimap.get();
    ASSERT_EQ(map->Lines().size(), DrivingSceneMap::Roads().size() + 1);
    EXPECT_EQ(map->Lines().back().points.back(), JobsManager::CurrentJob.TrailerPointEnd);
    const float left = JobNavigator::RemainingAlong(navigator->Route(), truck->transform().position());
    // 250 units along the route count as one kilometre. A route of 3125 units is 3125 / 250 = 12.5
    // km, which must lie within 1 km of the distance the job states.
    EXPECT_NEAR(left / 250.0f, JobsManager::CurrentJob.DistenceKM, 1.0f);
    // Dividing by 25 gives tenths of a kilometre, rounded before the final division: 1010 units
    // give 40.4, then 40, then "4.0 KM".
    EXPECT_EQ(TextOf("RouteText"), engine::FormatFixed(engine::RoundToInt(left / 25.0f) / 10.0, 1) + " KM");

    // The radar: every city, the trailer and the pick-up marker.
    auto* radar = Pluginss::Radar::GetInstance();
    ASSERT_NE(radar, nullptr);
    EXPECT_EQ(radar->RadarableObjects().size(), 19u + 2u);
    EXPECT_TRUE(radar->IsNavigating());

    manager->OnTrailerAttached.Invoke();  // as the coordinator reports a coupling
    Frames(2);
    ASSERT_TRUE(manager->lastCreatedTrigger);
    EXPECT_EQ(arrow->Target(), &manager->lastCreatedTrigger->transform());
    EXPECT_EQ(pointer->target.get(), &manager->lastCreatedTrigger->transform());
    EXPECT_NE(manager->lastCreatedTrigger->transform().Find("DropOffBeacon"), nullptr);
    EXPECT_EQ(radar->RadarableObjects().size(), 19u + 2u);  // the pick-up marker's blip went with it

    // Uncoupled while hauling: back to the trailer.
    manager->OnJobTrailerDetached.Invoke();
    Frames(1);
    EXPECT_EQ(arrow->Target(), manager->Trailer.get());
}

TEST_F(DrivingSceneHudTest, TheTimerRunsDuringTheJobButNotWhilePausedAndEscapePauses) {
    Load(0);
    // The extra 0.05 carries the timer clearly past the third second, so rounding of the frame
    // steps can't leave it at "00:02".
    Step(3.05f);
    EXPECT_EQ(TextOf("TimerText"), "00:03");
    ASSERT_FALSE(Shown("PauseScreen"));
    // The key is down for one frame and up for the next, so the game sees a single press and not a
    // held key.
    engine::Input::SetKey(engine::KeyCode::Escape, true);
    Frames(1);
    engine::Input::SetKey(engine::KeyCode::Escape, false);
    Frames(1);
    EXPECT_TRUE(Shown("PauseScreen"));
    EXPECT_TRUE(engine::FindObjectOfType<GamePlayManager>()->isPaused);
    // Four seconds pass while paused and must not count. Otherwise the last reading would be near
    // 3.05 + 4 + 2.05 = 9.1 seconds instead of 5.1.
    Step(4);
    EXPECT_EQ(TextOf("TimerText"), "00:03");
    ASSERT_TRUE(engine::EventSystem::ClickObject(*Find("ResumeButton")));
    EXPECT_FALSE(Shown("PauseScreen"));
    Step(2.05f);
    EXPECT_EQ(TextOf("TimerText"), "00:05");
}

TEST_F(DrivingSceneHudTest, AKnockLowersTheConditionBarAndTheRepairRestoresIt) {
    Load(-1);
    Step(1.5f);
    // A wall across the road ahead, met at 15 m/s.
    engine::Transform& t = truck->transform();
    engine::GameObject* wall = Create("Wall");
    // The wall takes the truck's rotation so it stands square across its path. The box is 4 high
    // and its centre is raised by 2, so it reaches from the height of the truck's position to 4
    // above it.
    wall->transform().SetPositionAndRotation(t.position() + t.forward() * 12.0f + Vector3{0, 2, 0}, t.rotation());
    wall->AddComponent<engine::BoxCollider>()->size = {20, 4, 1};
    // Setting the speed directly avoids needing the engine, which is off at the start. At 15 m/s
    // the 12 metres to the wall take less than a second, well inside the two seconds stepped next.
    truck->GetRigidbody()->SetVelocity(t.forward() * 15.0f);
    Step(2);
    auto* health = engine::FindObjectOfType<HealthBar>();
    ASSERT_GT(truck->damage(), 0);
    // Condition is what damage leaves of 100, and the bar shows it as a fraction: damage 30 gives
    // Health 70 and a fill of 0.7.
    EXPECT_NEAR(health->Health, 100 - truck->damage(), 1e-3f);
    EXPECT_NEAR(Find("ConditionFill")->GetComponent<engine::Image>()->fillAmount(), health->Health / 100, 1e-4f);

    engine::FindObjectOfType<GamePlayManager>()->Pause();
    // The screen is shown by hand because this test pauses through the manager and not with
    // Escape. The check that the repair hides it then starts from a visible screen.
    Find("PauseScreen")->SetActive(true);
    ASSERT_TRUE(engine::EventSystem::ClickObject(*Find("RepairButton")));
    EXPECT_FLOAT_EQ(health->Health, 100);
    EXPECT_FLOAT_EQ(truck->damage(), 0);
    EXPECT_FALSE(Shown("PauseScreen"));
}

TEST_F(DrivingSceneHudTest, TheSpeedometerAndOdometerFollowTheTruckAndADamagedTotalReadsAsZero) {
    // The negative total must be in the store before Load, as it is read and rejected while the
    // scene starts up.
    PrefsStore::SetFloat(Pluginss::PrefKeys::TOTAL_DRIVEN_KEY, -40.0f);
    Load(-1);
    // A total of zero shows the unit alone, with no digit in front of it.
    EXPECT_EQ(TextOf("OdometerText"), " KM");
    // Free driving has no job to time or to route.
    EXPECT_FALSE(Shown("TimerTextPanel"));
    EXPECT_FALSE(Shown("RouteTextPanel"));
    EXPECT_FALSE(Shown("NavArrow"));
    EXPECT_TRUE(log->ContainsSubstring("is damaged; counting from 0"));
    Step(1.5f);
    // The engine starts off: the power button first, then the pedal on the screen, held.
    engine::EventSystem::PointerDown(CentreOf("PowerButton"));
    engine::EventSystem::PointerUp(CentreOf("PowerButton"));
    Frames(1);
    ASSERT_TRUE(truck->engineRunning());
    engine::EventSystem::PointerDown(CentreOf("GasPedal"));
    Step(6);
    EXPECT_TRUE(engine::VehicleInputSettings::gasPressed);
    engine::EventSystem::PointerUp(CentreOf("GasPedal"));
    EXPECT_FALSE(engine::VehicleInputSettings::gasPressed);
    Frames(1);
    // The text carries no sign, so the speed is made absolute and rounded in the same way before
    // comparing.
    const int kmh = engine::RoundToInt(std::fabs(truck->speedKmh()));
    EXPECT_GT(kmh, 10);
    EXPECT_EQ(TextOf("SpeedText"), std::to_string(kmh));
    // Only the first letter is compared, since the rest may vary with the speed reached.
    EXPECT_EQ(TextOf("GearText").substr(0, 1), "D");
    EXPECT_NE(TextOf("RpmText"), "0 RPM");
    // A total above zero shows that counting began at 0. Had it gone on from -40, these few
    // seconds of driving would have left it negative.
    EXPECT_GT(PrefsStore::GetFloat(Pluginss::PrefKeys::TOTAL_DRIVEN_KEY, 0), 0.05f);
    EXPECT_EQ(TextOf("OdometerText").find("nan"), std::string::npos);
}

// A control type the save holds, and the controls it shows.
struct SavedControls {
    int stored;
    bool buttons, wheel;
    const char* line;  // a log line it must give, or empty
};
// GoogleTest calls this to describe the parameter in failure messages, in place of a dump of its
// bytes.
void PrintTo(const SavedControls& c, std::ostream* out) { *out << "stored " << c.stored; }

// Joins the HUD fixture with the parameter interface, so one test body has both Load and GetParam.
class DrivingSceneControlsTest : public DrivingSceneHudTest, public ::testing::WithParamInterface<SavedControls> {};

TEST_P(DrivingSceneControlsTest, TheControlsFollowTheSavedControlType) {
    const SavedControls c = GetParam();
    PrefsStore::SetInt(Pluginss::PrefKeysManager::ST_MOBILE_CONTROLLER, c.stored);
    Load(-1);
    Frames(2);
    EXPECT_EQ(Shown("SteerButtons"), c.buttons);
    EXPECT_EQ(Shown("SteeringWheel"), c.wheel);
    // An empty line means that no log message is required; it does not check that the log stayed
    // quiet.
    if (*c.line) {
        EXPECT_TRUE(log->Contains(c.line));
    }
    // Keyboard steering works in every mode.
    engine::Input::SetAxisOverride("Horizontal", 1);
    EXPECT_FLOAT_EQ(engine::VehicleInputSettings::Read().steer, 1);
    engine::Input::SetAxisOverride("Horizontal", 0);
}

// Covers the three known types and one unknown value, 7, which must fall back to the type 0
// controls. The last argument names the cases Stored0, Stored1 and so on, since test names have to
// be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Types, DrivingSceneControlsTest,
    ::testing::Values(
        SavedControls{0, true, false, ""},
        SavedControls{1, true, false,
                      "Tilt steering: this device has no accelerometer; steering with the on-screen buttons"},
        SavedControls{2, false, true, ""},
        SavedControls{7, true, false, "The stored control type 7 is not 0, 1 or 2; showing the 0 controls"}),
    [](const ::testing::TestParamInfo<SavedControls>& point) { return "Stored" + std::to_string(point.param.stored); });

TEST_F(DrivingSceneHudTest, TheWheelTurnsByDragAndTiltWithoutASensorSteersFromTheButtons) {
    PrefsStore::SetInt(Pluginss::PrefKeysManager::ST_MOBILE_CONTROLLER, 2);
    Load(-1);
    Frames(2);
    const engine::Vector2 centre = CentreOf("SteeringWheel");
    // From the top of the wheel a quarter turn clockwise, to its right side.
    engine::EventSystem::PointerDown(centre + engine::Vector2{0, 120});
    // Nine moves of 10 degrees each, from 80 down to 0, on a circle of radius 120. The last one
    // ends at (120, 0), where the pointer is then released, and the quarter turn reads as half
    // steering.
    for (int i = 1; i <= 9; ++i) {
        const float a = engine::Mathf::PI / 2 - i * engine::Mathf::PI / 18;
        engine::EventSystem::PointerMove(centre + engine::Vector2{std::cos(a) * 120, std::sin(a) * 120});
    }
    EXPECT_NEAR(engine::VehicleInputSettings::Read().steer, 0.5f, 0.02f);
    engine::EventSystem::PointerUp(centre + engine::Vector2{120, 0});
    Step(0.6f);
    EXPECT_FLOAT_EQ(engine::VehicleInputSettings::Read().steer, 0);  // back to centre

    // The type changes while the scene is running, so the HUD must swap its controls without a
    // reload.
    engine::VehicleInputSettings::SetControllerType(1);
    Frames(2);
    ASSERT_TRUE(Shown("SteerButtons"));
    engine::EventSystem::PointerDown(CentreOf("SteerLeft"));
    Frames(1);
    EXPECT_FLOAT_EQ(engine::VehicleInputSettings::Read().steer, -1);
    engine::EventSystem::PointerUp(CentreOf("SteerLeft"));
    Frames(1);
    EXPECT_FLOAT_EQ(engine::VehicleInputSettings::Read().steer, 0);
}

}  // namespace
