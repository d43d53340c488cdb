/*
 * Builds the driving map in four stages that share one BuildState: load the job list, make the
 * world, make the trucks, then make the UI, the job runner and the remaining components. The order
 * matters because later stages use what earlier ones left behind: the UI hands its hidden panels
 * to the runner, and the cabin code looks the cities up by name. A failed load sets a flag that
 * turns the world and truck stages into no-ops and leaves the last stage to show just the failure
 * screen.
 */
#include "scenes/DrivingScene.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/PrefKeysManager.h"
#include "core/PrefsStore.h"
#include "jobs/JobAreaObject.h"
#include "jobs/JobsFile.h"
#include "jobs/JobsHolder.h"
#include "jobs/JobsManager.h"
#include "jobs/TrailerController.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/minimap/Minimap.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/GroundPlane.h"
#include "platform/ui/ButtonHotkey.h"
#include "platform/ui/UIFactory.h"
#include "scenes/DrivingSceneCabin.h"
#include "scenes/DrivingSceneComponents.h"
#include "scenes/DrivingSceneCoupling.h"
#include "scenes/DrivingSceneGarage.h"
#include "scenes/DrivingSceneHud.h"
#include "scenes/DrivingSceneMap.h"
#include "scenes/DrivingSceneMissions.h"
#include "scenes/DrivingScenePlayer.h"
#include "scenes/DrivingSceneResults.h"
#include "scenes/DrivingSceneRoads.h"
#include "scenes/DrivingSceneShell.h"
#include "scenes/DrivingSceneStartFailure.h"
#include "scenes/DrivingSceneTemplates.h"
#include "scenes/DrivingSceneTraining.h"
#include "scenes/DrivingSceneVisuals.h"
#include "scenes/FPSOverlay.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

// What the stages hand on to each other.
struct BuildState {
    // Set by the load stage and read by every stage after it; nothing clears it.
    bool failed = false;
    // Filled by the load stage and moved out by BuildJobRunner, so it must not be read after that.
    std::vector<JobObject> jobs;
    // In model order: the index here is the number passed to BuildTruck.
    std::vector<engine::Ref<engine::Transform>> trucks;
    engine::Ref<GameObject> inProgress, attachButton, completed, failedScreen, jobsUI;
    engine::Ref<engine::Text> detailsText;
    engine::Ref<engine::Transform> detailsContainer;
    engine::Ref<engine::Minimap> minimap;
};

// The yaw that turns +z from one point towards the other; height is ignored. atan2 takes x first
// because a heading of zero looks along +z: from the origin to (10, 0, 0) it is atan2(10, 0), 90
// degrees.
Quaternion Heading(Vector3 from, Vector3 to) {
    return Quaternion::Euler(0, std::atan2(to.x - from.x, to.z - from.z) * engine::Mathf::Rad2Deg, 0);
}

// A small deterministic scatter (no draw from the game's shared generator, whose sequence the
// --seed option fixes for gameplay).
float Scatter(std::uint32_t& state) {
    // A linear congruential step; the unsigned product wraps modulo 2^32, which the language
    // defines, so the sequence is the same on every platform.
    state = state * 1664525u + 1013904223u;
    // The low bits of such a generator repeat quickly, so the low eight are dropped. The 24 left
    // fit a float exactly, which keeps the result in [0, 1) with no rounding up to 1.
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
}

// A city: an object at its centre with its JobAreaObject, under "Cities", and its blocks under
// its "Buildings", each block a box kept clear of the roads and of the centre.
void BuildCity(engine::Scene& scene, engine::Transform& parent, const DrivingSceneMap::City& city) {
    // AddCabinAndClock finds the city again by this name, and its blocks by the name "Buildings",
    // to place the lit windows; a rename here has to be made there too.
    GameObject* go = scene.CreateGameObject(JobsManager::GetAreaName(city.area), &parent);
    go->transform().SetPosition(city.position);
    go->AddComponent<JobAreaObject>()->AreaName = city.area;
    GameObject* buildings = scene.CreateGameObject("Buildings", &go->transform());
    // The seed depends on the area alone, so a city gets the same blocks in every run and
    // different cities get different ones.
    std::uint32_t state = 2166136261u ^ static_cast<std::uint32_t>(city.area) * 16777619u;
    // Two rings of blocks: every static collider costs each physics step a little, so a city
    // holds a dozen or so.
    for (int ring = 0; ring < 2; ++ring) {
        // Eight directions 45 degrees apart, starting at 22.5. The jitter is at most 0.15 rad,
        // about 8.6 degrees, either way, so neighbours stay at least 27 degrees apart.
        for (int k = 0; k < 8; ++k) {
            const float angle = (k + 0.5f) * engine::Mathf::PI / 4 + (Scatter(state) - 0.5f) * 0.3f;
            // The first ring lies 30 to 45 m outside the clear radius and the second 75 to 90 m,
            // so the bands of centres do not overlap.
            const float radius = DrivingSceneMap::CityClearRadius + 30.0f + ring * 45.0f + Scatter(state) * 15.0f;
            // Braces evaluate their elements from left to right, so the draws go to width, height
            // and depth in that order; with a plain function call the order would be open and the
            // layout could differ between compilers.
            const Vector3 size{14.0f + Scatter(state) * 12.0f, 8.0f + Scatter(state) * 16.0f,
                               14.0f + Scatter(state) * 12.0f};
            const Vector3 at = city.position + Vector3{std::sin(angle) * radius, 0, std::cos(angle) * radius};
            // Keep every corner of the block clear of the roads, whichever way it is turned.
            const float halfDiagonal = std::sqrt(size.x * size.x + size.z * size.z) / 2;
            // Half the diagonal is the farthest a corner can reach: a 20 x 15 m block needs 12.5 m
            // on top of the clearance. A skipped block also skips its rotation draw, so changing
            // the clearance shifts the blocks that follow.
            if (DrivingSceneMap::DistanceToRoad(at) < DrivingSceneMap::BuildingClearance + halfDiagonal) continue;
            GameObject* b = scene.CreateGameObject("Building", &buildings->transform());
            b->transform().SetPositionAndRotation(at, Quaternion::Euler(0, Scatter(state) * 90.0f, 0));
            auto* box = b->AddComponent<engine::BoxCollider>();
            box->size = size;
            // The object's origin stays on the ground and the box is raised by half its height.
            // The window grid in the cabin code counts its floors from that origin.
            box->center = {0, size.y / 2, 0};
        }
    }
}

void BuildWorld(engine::Scene& scene) {
    GameObject* terrain = scene.CreateGameObject("Terrain");
    terrain->AddComponent<engine::GroundPlane>()->friction = 0.8f;
    BuildRoads(scene);
    // Has to be a root object with this name: AddCabinAndClock searches the scene's roots for it.
    GameObject* cities = scene.CreateGameObject("Cities");
    for (const DrivingSceneMap::City& city : DrivingSceneMap::Cities()) BuildCity(scene, cities->transform(), city);
    // The hook is optional. Without it the map still has its objects and colliders, which is all
    // that the stages after this one need.
    if (DrivingSceneVisuals::World) DrivingSceneVisuals::World(scene);
}

// Free driving starts on the road out of Arkala towards Chester.
void FreeDrivingPose(Vector3& position, Quaternion& rotation) {
    // Relies on the route having at least two points; its first segment gives both the place and
    // the heading.
    const auto route = DrivingSceneMap::ShortestRoute(JobsManager::AREAS::Arkala, JobsManager::AREAS::Chester);
    const Vector3 a = route.points[0], b = route.points[1];
    // 80 m along the first segment, which must be longer than that for the start to lie on it.
    position = a + (b - a).normalized() * 80.0f;
    rotation = Heading(a, b);
}

// Makes every truck model at the same pose. They would stand inside each other, so each is
// switched off as soon as it is placed.
void BuildTrucks(engine::Scene& scene, BuildState& state) {
    Vector3 position;
    Quaternion rotation;
    FreeDrivingPose(position, rotation);
    for (int model = 0; model < static_cast<int>(DrivingSceneTemplates::TruckModels().size()); ++model) {
        GameObject* truck = DrivingSceneTemplates::BuildTruck(scene, model);
        truck->transform().SetPositionAndRotation(position, rotation);
        // The job runner wakes the selected one.
        truck->SetActive(false);
        state.trucks.emplace_back(&truck->transform());
    }
    // Comes after the loop because the garage selection needs the complete list.
    AddGarageSelection(scene, state.trucks);
}

// Creates the panels and buttons and leaves refs to them in the state for BuildJobRunner. Those
// that start hidden are switched off here but still exist, so the refs stay good.
void BuildUI(engine::Scene& scene, BuildState& state) {
    using engine::UIFactory;
    using engine::UIPlace;
    FPSOverlay::Ensure(scene);
    engine::Canvas* canvas = UIFactory::CreateCanvas(scene, "DrivingCanvas", 5);
    engine::Transform& root = canvas->transform();

    engine::Image* inProgress =
        UIFactory::CreatePanel(root, "InProgress", UIPlace::At({0.5f, 1}, {0, -20}, {760, 90}), UIFactory::kPanelColor);
    state.detailsText = engine::Ref<engine::Text>(
        UIFactory::CreateText(inProgress->transform(), "DetailsText", "", 38, UIPlace::Stretch(10)));
    // Hidden until a job runs; the runner receives the ref as its inProgressUI.
    inProgress->gameObject().SetActive(false);
    state.inProgress = engine::Ref<GameObject>(&inProgress->gameObject());

    engine::Button* attach =
        UIFactory::CreateButton(root, "AttachButton", "Attach", UIPlace::At({1, 0}, {-60, 260}, {320, 110}));
    // T on the keyboard, Y on a gamepad.
    attach->gameObject().AddComponent<engine::ButtonHotkey>()->key = engine::KeyCode::T;
    // Hidden at the start; the coupling coordinator gets this ref as its UIButton.
    attach->gameObject().SetActive(false);
    state.attachButton = engine::Ref<GameObject>(&attach->gameObject());

    AddCouplingAids(scene, root);  // under the job screens
    const JobResultScreens results = BuildJobResultScreens(root);
    state.completed = results.completed;
    state.failedScreen = results.failed;
    state.detailsContainer = results.details;

    // Top right, clear of the job panel (top centre) and the buttons (left column, Attach below).
    engine::RectTransform* map = UIFactory::CreateRect(root, "Minimap", UIPlace::At({1, 1}, {-30, -30}, {300, 300}));
    auto* minimap = map->gameObject().AddComponent<engine::Minimap>();
    // Half of the 300 wide rect. With a world radius of 400 m, one map unit covers about 2.7 m.
    minimap->mapRadius = 150.0f;
    minimap->worldRadius = 400.0f;
    for (const DrivingSceneMap::Road& road : DrivingSceneMap::Roads())
        minimap->AddLine(road.points, DrivingSceneMap::RoadWidth, {0.62f, 0.64f, 0.66f, 1});
    state.minimap = engine::Ref<engine::Minimap>(minimap);
}

// Wires the runner and the coupling coordinator from the finished state, so the trucks, the UI and
// jobsUI must all be in place before it is called.
void BuildJobRunner(engine::Scene& scene, BuildState& state) {
    GameObject* holderObject = scene.CreateGameObject("JobsHolder");
    auto* holder = holderObject->AddComponent<JobsHolder>();
    // Moves the list rather than copying it, so this function can run just once per state.
    holder->AllJobs = std::move(state.jobs);

    GameObject* managerObject = scene.CreateGameObject("JobsManager");
    auto* manager = managerObject->AddComponent<JobsManager>();
    manager->jobsHolder = engine::Ref<JobsHolder>(holder);
    manager->TrailerIcon = engine::Sprite::Triangle("TrailerIcon", engine::SpriteDirection::Up, {1.0f, 0.55f, 0.1f, 1});
    manager->FinishPointIcon = engine::Sprite::Circle("FinishPointIcon", {0.9f, 0.1f, 0.1f, 1});
    manager->inProgressUI = state.inProgress;
    // One template per enum value, so a trailer type added to the enum gets its entry here without
    // further changes.
    for (JobsManager::TrailersTypes type : engine::EnumValues<JobsManager::TrailersTypes>())
        manager->trailerPrefabs.push_back({DrivingSceneTemplates::TrailerPrefab(type), type});
    manager->TriggerPrefab = DrivingSceneTemplates::MarkerPrefab();
    // Copied, not moved: the cabin and the scene components still read state->trucks after this.
    manager->Truck = state.trucks;
    manager->DetailsText = state.detailsText;
    manager->JobCompltedScreen = state.completed;
    manager->DetailsTextsContainer = state.detailsContainer;
    manager->JobFailed = state.failedScreen;
    manager->JobsUI = state.jobsUI;
    manager->minimap = state.minimap;

    GameObject* coordinatorObject = scene.CreateGameObject("TrailerController");
    auto* coordinator = coordinatorObject->AddComponent<TrailerController>();
    coordinator->UIButton = state.attachButton;
    // Read once while the scene builds, with false when nothing is stored.
    coordinator->AutoAttach = Pluginss::PrefsStore::GetBool(Pluginss::PrefKeysManager::ST_AUTO_ATTACH_KEY, false);
    if (auto* button = state.attachButton ? state.attachButton->GetComponent<engine::Button>() : nullptr) {
        // The listener holds a Ref and tests it, so a click after the coordinator is gone does
        // nothing.
        button->onClick.AddPersistentListener([c = engine::Ref<TrailerController>(coordinator)] {
            if (c) c->AttachDetach();
        });
    }
}

}  // namespace

void BuildDrivingScene(engine::SceneBuild& build) {
    // Each stage's lambda holds a share of the state, so it lives until the last of them is
    // released, even if they run after this function has returned. The scene is held by reference
    // and must outlive the stages.
    auto state = std::make_shared<BuildState>();
    engine::Scene& scene = build.scene;
    build.Stage(0.5f, [state] {
        std::string error;
        if (!JobsFile::Load(JobsFile::ResourceName, state->jobs, error)) {
            engine::Debug::LogError("The driving scene cannot start: " + error);
            state->failed = true;
        }
    });
    build.Stage(4.0f, [state, &scene] {
        if (!state->failed) BuildWorld(scene);
    });
    build.Stage(2.0f, [state, &scene] {
        if (!state->failed) BuildTrucks(scene, *state);
    });
    build.Stage(1.0f, [state, &scene] {
        // Ends the stage here, so no UI or runner is built on an empty world.
        if (state->failed) return AddStartFailureScreen(scene);
        BuildUI(scene, *state);
        // The upcoming-jobs panel and the menu button; its Jobs button is what the runner hides
        // while a job not yet delivered runs.
        state->jobsUI = engine::Ref<GameObject>(AddUpcomingJobsPanel(scene));
        // Must follow the line that sets jobsUI, because the runner copies the ref as it is at
        // this moment.
        BuildJobRunner(scene, *state);
        AddDrivingHud(scene);
        AddFreeRoamMissions(scene);
        AddCabinAndClock(scene, state->trucks);
        AddDrivingPlayer(scene);
        AddTrainingDrive(scene);
        AddDrivingSceneComponents(scene, state->trucks);
    });
}
