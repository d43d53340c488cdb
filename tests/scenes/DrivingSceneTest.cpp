// The driving scene as built: the map's cities, the trucks and trailer templates with their
// coupling points, the job screens, and how the scene starts from the stored keys.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#include "core/PrefKeysManager.h"
#include "core/PrefsStore.h"
#include "garage/CarSelection.h"
#include "jobs/JobAreaObject.h"
#include "jobs/JobsHolder.h"
#include "jobs/JobsManager.h"
#include "jobs/TrailerAttachPoint.h"
#include "jobs/TrailerController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/minimap/Minimap.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/TrailerUnit.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/DrivingScene.h"
#include "scenes/DrivingSceneMap.h"
#include "scenes/DrivingSceneTemplates.h"
#include "shell/SceneHandOff.h"
#include "support/HeadlessScene.h"
#include "support/TempDir.h"

namespace {

using engine::Vector3;
using Pluginss::PrefsStore;

// Checks the structure of the built driving scene and the way stored keys decide its start. Tests
// write their keys first, then call Load, which builds the scene and leaves its JobsManager in
// manager; trucks, trailer templates and screens are reached from there. JobsManager::CurrentJob
// is static and survives a scene, so tests that set it or start a job put an empty one back. The
// last test skips Load, because it expects no manager to exist.
class DrivingSceneTest : public testsupport::HeadlessScene {
protected:
    void Load() {
        engine::SceneManager::AddToBuild(DrivingSceneBuildIndex, DrivingSceneName, BuildDrivingScene);
        engine::SceneManager::LoadScene(DrivingSceneBuildIndex);
        Frames(3);
        manager = engine::FindObjectOfType<JobsManager>();
        ASSERT_NE(manager, nullptr);
    }
    // The coupling point among an object's children, with its trigger box.
    static const engine::BoxCollider* CouplingPoint(const engine::GameObject& go) {
        // The search can also return a component on the object itself, so the next line turns that
        // down: the point has to be a child. Null is also the answer when there is no point, no
        // box, or a box that is not a trigger.
        auto* point = go.GetComponentInChildren<TrailerAttachPoint>(true);
        if (!point || &point->gameObject() == &go) return nullptr;
        auto* box = point->GetComponent<engine::BoxCollider>();
        return box && box->isTrigger ? box : nullptr;
    }
    JobsManager* manager = nullptr;
};

TEST_F(DrivingSceneTest, MapHoldsEveryCityWhereTheRoadsMeet) {
    Load();
    // A set, so two cities sharing an area would count once and the size would fall short of 19.
    std::set<JobsManager::AREAS> areas;
    for (JobAreaObject* city : engine::FindObjectsOfType<JobAreaObject>()) {
        areas.insert(city->AreaName);
        EXPECT_EQ(city->gameObject().name, JobsManager::GetAreaName(city->AreaName));
        EXPECT_EQ(city->transform().position(), DrivingSceneMap::CityPosition(city->AreaName));
    }
    EXPECT_EQ(areas.size(), 19u);
    // Nothing solid stands on a road.
    for (JobAreaObject* city : engine::FindObjectsOfType<JobAreaObject>())
        for (auto* box : city->gameObject().GetComponentsInChildren<engine::BoxCollider>()) {
            // A collider's centre is stored relative to its own object, so it is turned into world
            // space before measuring. The distance is taken from that centre, not from the edges
            // of the box.
            const Vector3 at = box->transform().TransformPoint(box->center);
            EXPECT_GT(DrivingSceneMap::DistanceToRoad(at), DrivingSceneMap::BuildingClearance)
                << city->gameObject().name;
        }
}

TEST_F(DrivingSceneTest, TruckModelsDifferAndEachCarriesItsCouplingPoint) {
    Load();
    ASSERT_EQ(manager->Truck.size(), DrivingSceneTemplates::TruckModels().size());
    ASSERT_GE(manager->Truck.size(), 3u);
    // Equal values fold together in a set, so a size equal to the number of trucks at the end
    // proves that no two share a mass, a power or a colour.
    std::set<float> masses, powers;
    std::set<std::string> colours;
    for (const auto& truck : manager->Truck) {
        ASSERT_TRUE(truck);
        auto* vehicle = truck->gameObject().GetComponent<engine::VehicleController>();
        ASSERT_NE(vehicle, nullptr);
        masses.insert(vehicle->mass);
        powers.insert(vehicle->settings.enginePower);
        const engine::Color c =
            truck->Find("Paint")->gameObject().GetComponent<engine::MeshRenderer>()->sharedMaterial()->color();
        // The three channels are joined as text because a set of strings needs no ordering for
        // Color.
        colours.insert(std::to_string(c.r) + std::to_string(c.g) + std::to_string(c.b));
        const engine::BoxCollider* point = CouplingPoint(truck->gameObject());
        ASSERT_NE(point, nullptr);
        // The trigger must sit exactly at the truck's fifth wheel. If the two drift apart, the
        // coupling would be offered at one place and made at another.
        EXPECT_EQ(point->transform().localPosition(), vehicle->fifthWheel);
    }
    EXPECT_EQ(masses.size(), manager->Truck.size());
    EXPECT_EQ(powers.size(), manager->Truck.size());
    EXPECT_EQ(colours.size(), manager->Truck.size());
}

TEST_F(DrivingSceneTest, EveryTrailerTypeHasATemplateOfItsOwnShape) {
    Load();
    std::set<std::string> shapes;
    for (auto type : engine::EnumValues<JobsManager::TrailersTypes>()) {
        SCOPED_TRACE(engine::EnumName(type));
        // CurrentTrailerPrefab chooses by the static current job, so setting the type there is
        // enough to ask for each template in turn.
        JobsManager::CurrentJob.trailerType = type;
        const engine::Prefab* prefab = manager->CurrentTrailerPrefab();
        ASSERT_NE(prefab, nullptr);
        engine::GameObject* trailer = prefab->Peek();
        auto* unit = trailer->GetComponent<engine::TrailerUnit>();
        ASSERT_NE(unit, nullptr);
        const engine::BoxCollider* point = CouplingPoint(*trailer);
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->transform().localPosition(), unit->kingpin);
        // The solid parts, as names and sizes: no two types alike.
        std::string shape;
        // Triggers are left out because each template has a coupling box, which says nothing about
        // its shape. A solid box named Deck and 1.5 high would add "Deck1.500000;", and capsules
        // add their radius in the same way.
        for (auto* box : trailer->GetComponentsInChildren<engine::BoxCollider>(true))
            if (!box->isTrigger) shape += box->gameObject().name + std::to_string(box->size.y) + ";";
        for (auto* capsule : trailer->GetComponentsInChildren<engine::CapsuleCollider>(true))
            shape += capsule->gameObject().name + std::to_string(capsule->radius) + ";";
        shapes.insert(shape);
    }
    // Seven trailer types must give seven different strings; two templates built alike would fold
    // into one.
    EXPECT_EQ(shapes.size(), 7u);
    JobsManager::CurrentJob = JobObject{};
}

TEST_F(DrivingSceneTest, ScreensAndControlsAreWiredToTheRunner) {
    Load();
    auto* holder = engine::FindObjectOfType<JobsHolder>();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(manager->jobsHolder.get(), holder);
    EXPECT_GE(holder->AllJobs.size(), 15u);
    ASSERT_TRUE(manager->JobCompltedScreen && manager->JobFailed && manager->inProgressUI && manager->JobsUI);
    ASSERT_TRUE(manager->DetailsTextsContainer && manager->DetailsText && manager->minimap);
    // With no job stored the scene starts in free driving, so there is no route line on top of the
    // roads.
    EXPECT_EQ(manager->minimap->Lines().size(), DrivingSceneMap::Roads().size());  // the roads are on the map
    // The screen is shown first because the search for its texts is made without asking for
    // inactive objects.
    manager->JobCompltedScreen->SetActive(true);
    EXPECT_EQ(manager->DetailsTextsContainer->gameObject().GetComponentsInChildren<engine::Text>().size(), 5u);
    EXPECT_TRUE(manager->TriggerPrefab);
    auto* coordinator = engine::FindObjectOfType<TrailerController>();
    ASSERT_NE(coordinator, nullptr);
    ASSERT_TRUE(coordinator->UIButton);
    EXPECT_FALSE(coordinator->UIButton->activeSelf());
    // The button is still hidden here, so the search needs true to look inside it.
    EXPECT_EQ(coordinator->UIButton->GetComponentInChildren<engine::Text>(true)->text, "Attach");
    EXPECT_EQ(coordinator->manager.get(), manager);
}

TEST_F(DrivingSceneTest, StartsFreeDrivingInTheSelectedTruck) {
    // Both keys go in before Load: the index picks the truck, and the lock set to false marks it
    // as owned.
    PrefsStore::SetInt(Pluginss::PrefKeysManager::CURRENT_CAR_KEY, 2);
    PrefsStore::SetBool(CarSelection::Car::LockKeyFor(DrivingSceneTemplates::TruckObjectName(2)), false);  // bought
    Load();
    EXPECT_TRUE(log->Contains("Current job is = -1"));
    // Exactly one truck may be active. The others stay in the scene but switched off.
    for (std::size_t i = 0; i < manager->Truck.size(); ++i)
        EXPECT_EQ(manager->Truck[i]->gameObject().activeSelf(), i == 2);
    EXPECT_EQ(manager->minimap->target(), manager->Truck[2].get());
    EXPECT_FALSE(manager->Trailer);
    EXPECT_TRUE(manager->JobsUI->activeSelf());
}

TEST_F(DrivingSceneTest, AJobOutsideTheListStartsFreeDriving) {
    // 500 lies beyond the end of the job list, so the scene must notice it and not use it as an
    // index.
    PrefsStore::SetInt("currentJob", 500);
    Load();
    EXPECT_TRUE(log->ContainsSubstring("Job 500 is not in the job list"));
    // No car was stored, so the first truck is the one driven.
    EXPECT_TRUE(manager->Truck[0]->gameObject().activeSelf());
    EXPECT_FALSE(manager->Trailer);
    EXPECT_EQ(PrefsStore::GetInt("currentJob"), 500);  // left for the menus to put right
}

TEST_F(DrivingSceneTest, AJobStartsAtItsPickUp) {
    PrefsStore::SetInt("currentJob", 3);
    Load();
    const JobObject& job = JobsManager::CurrentJob;
    ASSERT_TRUE(manager->Trailer);
    EXPECT_EQ(manager->Trailer->gameObject().name, "Trailer " + engine::EnumName(job.trailerType));
    // Half a metre is allowed because a few frames have already run and the bodies may have
    // settled a little since they were placed.
    EXPECT_LT(Vector3::Distance(manager->Trailer->position(), job.TrailerPointStart), 0.5f);
    EXPECT_LT(Vector3::Distance(manager->Truck[0]->position(), job.StartPoint), 0.5f);
    EXPECT_TRUE(manager->inProgressUI->activeSelf());
    // No picking another job from the list while this one, never delivered, runs.
    EXPECT_EQ(manager->JobsUI->name, "JobsButton");
    EXPECT_FALSE(manager->JobsUI->activeSelf());
    // Clears the static job so the next test does not begin with this one still set.
    JobsManager::CurrentJob = JobObject{};
}

}  // namespace

namespace {

// A job list the game refuses (a price that would drive money negative) leaves no empty world:
// the scene says it cannot start and hands the player back to the menu.
TEST_F(DrivingSceneTest, ARefusedJobListShowsWhyAndReturnsToTheMenu) {
    testsupport::TempDir assets;
    std::filesystem::create_directories(assets.path);
    std::ofstream(assets.path + "/jobs.json") << R"({"AllJobs": [{"JobPrice": -360}]})";
    // The assets folder is a static setting, so the shipped one is remembered here. It is put back
    // right after the load and before the first check, so a failed ASSERT cannot leave later tests
    // reading the temporary folder.
    const std::string shipped = engine::Resources::AssetsDirectory();
    engine::Resources::SetAssetsDirectory(assets.path);
    bool menuBuilt = false;
    // The menu is replaced by a builder that only notes that it ran, so the return to the menu can
    // be seen without building the real one.
    engine::SceneManager::AddToBuild(MenuSceneBuildIndex, "Menu", [&](engine::SceneBuild&) { menuBuilt = true; });
    engine::SceneManager::AddToBuild(DrivingSceneBuildIndex, DrivingSceneName, BuildDrivingScene);
    engine::SceneManager::LoadScene(DrivingSceneBuildIndex);
    Frames(3);
    engine::Resources::SetAssetsDirectory(shipped);
    EXPECT_EQ(engine::FindObjectOfType<JobsManager>(), nullptr);
    EXPECT_TRUE(log->ContainsSubstring("The driving scene cannot start"));
    // With the world missing, a text on the screen is what tells the player the reason.
    auto* reason = engine::FindObjectOfType<engine::Text>();
    ASSERT_NE(reason, nullptr);
    // The message must stay up at first: the menu is not built in the opening frames, but it must
    // be within the five seconds that follow.
    EXPECT_FALSE(menuBuilt);
    Step(5.0f);
    EXPECT_TRUE(menuBuilt);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), MenuSceneBuildIndex);
}

}  // namespace
