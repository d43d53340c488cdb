/*
 * Builds the track-building scene in stages and runs what follows a bake. The stages make the
 * light and camera, the hilly field, the inactive trucks, and last the UI with the RaceTrackMaker,
 * which needs the field's collider and mesh from an earlier stage. When the maker reports a baked
 * loop, DriveTheLoop puts the active truck on its first sample, sets the camera chasing it and
 * hands the centre line to TrackLapCounter. From then on the counter's Update follows the truck
 * along that line and closes a lap when the distance gained reaches the loop's length.
 */
#include "scenes/TrackBuilderScene.h"

#include <cmath>
#include <memory>
#include <string>

#include "components/RaceTrackMaker.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/GroundPlane.h"
#include "platform/physics/HeightfieldCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture.h"
#include "platform/spline/TerrainCarve.h"
#include "platform/ui/ButtonHotkey.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/ChaseCamera.h"
#include "scenes/DrivingSceneGarage.h"
#include "scenes/DrivingSceneTemplates.h"
#include "scenes/MenuScene.h"
#include "scenes/VisualsTextures.h"
#include "shell/LevelLoader.h"
#include "shell/SceneHandOff.h"

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using visuals::Lit;
using visuals::Picture;

namespace {

// The field: 600 m square of gentle hills, in 4 m cells, centred on the origin.
constexpr int kSamples = 151;
constexpr float kCell = 4.0f;
// 151 samples bound 150 cells, so a side is 150 * 4 = 600 m and kHalf is 300.
constexpr float kHalf = (kSamples - 1) * kCell / 2;

// Takes world x and z, not sample indices, so BuildField and BuildTrucks get the same height for
// the same place.
float Hills(float x, float z) {
    return 3.0f * std::sin(x / 70.0f) * std::cos(z / 90.0f) + 2.0f * std::sin((x + z) / 130.0f) +
           0.6f * std::cos(x / 23.0f + z / 31.0f);
}

// Carriageway (white edge lines, a dashed centre line), gravel shoulders, red and white kerbs.
std::vector<std::shared_ptr<engine::Material>> RoadMaterials() {
    // The outer 4% of u on each side is edge line. The centre line is 3% of u wide and painted
    // only while v is below 0.5, which leaves the gaps between dashes.
    auto asphalt = Picture("TrackAsphalt", 64, 64, engine::FilterMode::Bilinear, [](float u, float v) {
        if (u < 0.04f || u > 0.96f) return Color{0.9f, 0.9f, 0.88f, 1};
        if (std::fabs(u - 0.5f) < 0.015f && v < 0.5f) return Color{0.95f, 0.95f, 0.95f, 1};
        return Color{0.23f, 0.23f, 0.24f, 1};
    });
    auto kerb = Picture("TrackKerb", 4, 8, engine::FilterMode::Point, [](float, float v) {
        // Point filtering keeps the step from red to white sharp, where bilinear would blend the
        // two colours.
        return v < 0.5f ? Color{0.8f, 0.1f, 0.1f, 1} : Color::white();
    });
    return {Lit("TrackRoad", Color::white(), 0.1f, asphalt), Lit("TrackShoulder", {0.5f, 0.46f, 0.4f, 1}, 0.1f),
            Lit("TrackKerb", Color::white(), 0.1f, kerb)};
}

void BuildLightAndCamera(engine::Scene& scene) {
    GameObject* sun = scene.CreateGameObject("Sun");
    sun->transform().SetRotation(Quaternion::Euler(50, -35, 0));
    auto* light = sun->AddComponent<engine::Light>();
    light->type = engine::LightType::Directional;
    light->color = {1.0f, 0.96f, 0.9f, 1};
    engine::RenderSettings::SetSun(light);
    engine::RenderSettings::SetAmbientMode(engine::AmbientMode::Flat);
    engine::RenderSettings::SetAmbientLight({0.45f, 0.5f, 0.55f, 1});
    engine::RenderSettings::SetFog(false);

    // High over the field, looking down on it a little from the south: the whole field is in
    // view for laying a loop out.
    GameObject* go = scene.CreateGameObject("Main Camera");
    go->tag = "MainCamera";
    auto* camera = go->AddComponent<engine::Camera>();
    camera->fieldOfView = 55.0f;
    camera->nearClipPlane = 0.5f;
    camera->farClipPlane = 2000.0f;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = {0.62f, 0.76f, 0.92f, 1};
    // About 426 m from the point it looks at (330 down, 270 along), well inside the far plane.
    go->transform().SetPosition({0, 330, -260});
    go->transform().LookAt({0, 0, 10});
}

// Non-owning pointers to two components of the one Terrain object, carried from the stage that
// builds it to the stage that gives them to RaceTrackMaker.
struct Field {
    engine::HeightfieldCollider* terrain;
    engine::MeshFilter* ground;
};

Field BuildField(engine::Scene& scene) {
    GameObject* go = scene.CreateGameObject("Terrain");
    // The object sits at the field's corner, not its middle: column 0 is at x = -300 and column 75
    // at x = 0. The loop below subtracts the same kHalf before asking Hills, so the two offsets
    // must change together.
    go->transform().SetPosition({-kHalf, 0, -kHalf});
    auto* terrain = go->AddComponent<engine::HeightfieldCollider>();
    terrain->columns = terrain->rows = kSamples;
    terrain->cellSize = kCell;
    terrain->friction = 0.8f;
    terrain->heights.reserve(kSamples * kSamples);
    for (int r = 0; r < kSamples; ++r)
        for (int c = 0; c < kSamples; ++c)
            terrain->heights.push_back(
                Hills(static_cast<float>(c) * kCell - kHalf, static_cast<float>(r) * kCell - kHalf));
    auto* filter = go->AddComponent<engine::MeshFilter>();
    // Built from the collider's own heights, so it has to come after the loop that fills them.
    filter->sharedMesh = engine::BuildHeightfieldMesh(*terrain, 12.0f);
    auto grass = Picture("TrackGrass", 32, 32, engine::FilterMode::Bilinear, [](float u, float v) {
        // The two waves add at most 0.25 each way to 0.5, so n stays between 0 and 1 and the blend
        // between the two greens.
        const float n = 0.5f + 0.25f * std::sin(u * 37.0f + v * 11.0f) + 0.25f * std::sin(v * 29.0f - u * 7.0f);
        return Color::Lerp(Color{0.30f, 0.46f, 0.18f, 1}, Color{0.40f, 0.53f, 0.22f, 1}, n);
    });
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->sharedMaterials = {Lit("TrackGrass", Color::white(), 0.05f, grass)};
    renderer->shadowCastingMode = engine::ShadowCastingMode::Off;
    // Past the field's edge a truck lands on flat ground just under the lowest hill rather than
    // falling for ever.
    GameObject* below = scene.CreateGameObject("BelowTheField");
    // The waves in Hills add up to at most 3 + 2 + 0.6 = 5.6 m up or down, so -7 lies under every
    // height. Larger amplitudes there need a lower plane here.
    below->transform().SetPosition({0, -7, 0});
    below->AddComponent<engine::GroundPlane>();
    return {terrain, filter};
}

// Every truck, parked at the south edge of the field with its engine off; the garage's
// hand-over wakes the chosen one (its upgrades and paint too).
void BuildTrucks(engine::Scene& scene) {
    std::vector<engine::Ref<engine::Transform>> trucks;
    // 30 m in from the south edge, at z = -270. Hills gives about -2.2 there, so the trucks are
    // placed at about -1.6, 0.6 m above the ground.
    const Vector3 parked{0, Hills(0, -kHalf + 30) + 0.6f, -kHalf + 30};
    for (int model = 0; model < static_cast<int>(DrivingSceneTemplates::TruckModels().size()); ++model) {
        GameObject* truck = DrivingSceneTemplates::BuildTruck(scene, model);
        truck->transform().SetPositionAndRotation(parked, Quaternion::identity());
        // All the trucks share one spot, so they must not be active together. The list keeps the
        // order of TruckModels, one entry per model.
        truck->SetActive(false);
        trucks.emplace_back(&truck->transform());
    }
    AddGarageSelection(scene, trucks);
}

// Without a LevelLoader, which the start-up scene builds, this only logs an error and the player
// stays in the scene.
void ToMenu() {
    if (Pluginss::LevelLoader::Manager)
        Pluginss::LevelLoader::Manager->LoadLevel(MenuSceneBuildIndex);
    else
        engine::Debug::LogError("Track builder: no LevelLoader; the menu cannot be loaded");
}

TrackLapCounter* BuildUI(engine::Scene& scene) {
    using engine::UIFactory;
    using engine::UIPlace;
    engine::Canvas* canvas = UIFactory::CreateCanvas(scene, "TrackCanvas", 5);
    engine::Transform& root = canvas->transform();
    // Nothing here catches the pointer but the Back button: clicks on the field are points.
    engine::Image* bar =
        UIFactory::CreatePanel(root, "HintBar", UIPlace::At({0.5f, 1}, {0, -20}, {1500, 80}), UIFactory::kPanelColor);
    bar->raycastTarget = false;
    engine::Text* hint = menuui::Caption(bar->transform(), "HintText",
                                         "click to add a point, right-click to remove one, Return to bake the loop",
                                         UIPlace::Stretch(8), 32);
    hint->raycastTarget = false;
    engine::Text* laps = UIFactory::CreateText(root, "LapText", "", 40, UIPlace::At({1, 1}, {-30, -120}, {520, 70}));
    laps->raycastTarget = false;
    laps->alignment = engine::TextAnchor::MiddleRight;

    engine::Button* back =
        menuui::LocalizedButton(root, "TrackBackButton", "back", UIPlace::At({0, 0}, {30, 30}, {200, 90}));
    back->gameObject().AddComponent<engine::ButtonHotkey>()->key = engine::KeyCode::Escape;
    back->onClick.AddPersistentListener([] { ToMenu(); });

    auto* counter = scene.CreateGameObject("TrackLaps")->AddComponent<TrackLapCounter>();
    // The label stays empty until the counter closes a first lap and writes to it.
    counter->label = laps;
    return counter;
}

// After a bake: the chosen truck goes to the loop's start, facing along it, engine running, and
// the camera follows it.
void DriveTheLoop(TrackLapCounter& counter, const std::vector<engine::SplineSample>& centre) {
    engine::VehicleController* truck = nullptr;
    // Parked trucks that were not chosen are inactive and passed over. Should several be active,
    // the last one found is taken.
    for (engine::VehicleController* v : engine::FindObjectsOfType<engine::VehicleController>())
        if (v->gameObject().activeInHierarchy()) truck = v;
    if (!truck || centre.size() < 2) {
        engine::Debug::LogError("Track builder: no truck to drive the loop with");
        return;
    }
    const engine::SplineSample& start = centre.front();
    // The angle is measured from +z towards +x, hence x before z: a tangent of (0, 0, 1) gives 0
    // degrees and (1, 0, 0) gives 90.
    const float heading = std::atan2(start.tangent.x, start.tangent.z) * engine::Mathf::Rad2Deg;
    truck->transform().SetPositionAndRotation(start.position + Vector3{0, 0.6f, 0}, Quaternion::Euler(0, heading, 0));
    if (!truck->engineRunning()) truck->StartEngine();
    if (engine::Camera* camera = engine::Camera::main()) {
        // After a later bake the camera already has its ChaseCamera, which is reused so that two
        // never steer the same camera.
        auto* chase = camera->GetComponent<ChaseCamera>();
        if (!chase) chase = camera->gameObject().AddComponent<ChaseCamera>();
        chase->target = &truck->transform();
    }
    counter.Begin(truck->transform(), centre);
}

}  // namespace

// Takes its own copy of the centre line, so the caller's vector need not outlive the call.
// Starting at sample 0 with nothing covered fits a truck standing at the loop's start, where
// DriveTheLoop has just put it.
void TrackLapCounter::Begin(engine::Transform& truck, std::vector<engine::SplineSample> centre) {
    truckRef = &truck;
    line = std::move(centre);
    nearest = 0;
    covered = 0;
    lapCount = 0;
    lapStart = engine::Time::time();
    if (label) label->text = "";
}

void TrackLapCounter::Update() {
    if (!truckRef || line.size() < 2) return;
    const float length = line.back().distance;
    const Vector3 at = truckRef->position();
    // The nearest sample, looked for a little either side of the last one: the loop may pass
    // near itself, and the truck moves a few metres a frame at most.
    const std::size_t n = line.size() - 1;  // the last sample repeats the first
    std::size_t best = nearest;
    float bestDistance = 1e30f;
    const int window = 40;
    for (int k = -window; k <= window; ++k) {
        // Indices wrap round the loop, and since % keeps the sign in C++, a negative result needs
        // n added. With n = 100, nearest = 5 and k = -10, the remainder is -5 and the sample is
        // 95.
        const long wrapped = (static_cast<long>(nearest) + k) % static_cast<long>(n);
        const auto i = static_cast<std::size_t>(wrapped < 0 ? wrapped + static_cast<long>(n) : wrapped);
        const float d = std::hypot(at.x - line[i].position.x, at.z - line[i].position.z);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    if (bestDistance > OnTrackMetres) {
        // Off the road, or back on it somewhere else after a drive across the grass: it picks
        // up from there, with nothing gained for the part it skipped.
        for (std::size_t i = 0; i < n; ++i)
            if (std::hypot(at.x - line[i].position.x, at.z - line[i].position.z) < OnTrackMetres) {
                // The first sample in line order within reach, not the closest one. The covered
                // distance is left alone, and the next Update searches its window from here.
                nearest = i;
                break;
            }
        return;
    }
    float step = line[best].distance - line[nearest].distance;
    // Crossing the start makes the raw difference jump by almost a whole loop. On a 1000 m loop,
    // going from 990 to 5 gives -985, corrected to +15, while reversing from 5 to 990 gives 985,
    // corrected to -15. Driving backwards therefore lowers the sum, and that ground must be
    // regained before a lap closes.
    if (step < -length / 2) step += length;
    if (step > length / 2) step -= length;
    nearest = best;
    covered += step;
    if (covered < length) return;
    // Keeps the overshoot for the next lap: 1003 m on a 1000 m loop leaves 3. A step is at most
    // half the loop, so one update cannot close two laps.
    covered -= length;
    ++lapCount;
    const float now = engine::Time::time();
    lastLap = now - lapStart;
    lapStart = now;
    const std::string line0 = engine::Format("Lap {0}: {1:F1} s", lapCount, lastLap);
    if (label) label->text = line0;
    engine::Debug::Log("Track: lap " + std::to_string(lapCount) + " closed in " + engine::Format("{0:F1}", lastLap) +
                       " s");
}

void BuildTrackBuilderScene(engine::SceneBuild& build) {
    engine::Scene& scene = build.scene;
    // Held by both lambdas that use it, so it lives as long as they do. The field stage fills it
    // and the last stage reads it, so their order must stay.
    auto field = std::make_shared<Field>();
    build.Stage(1.0f, [&scene] { BuildLightAndCamera(scene); });
    build.Stage(2.0f, [&scene, field] { *field = BuildField(scene); });
    build.Stage(2.0f, [&scene] { BuildTrucks(scene); });
    build.Stage(1.0f, [&scene, field] {
        TrackLapCounter* counter = BuildUI(scene);
        auto* maker = scene.CreateGameObject("RaceTrackMaker")->AddComponent<RaceTrackMaker>();
        maker->roadMaterials = RoadMaterials();
        maker->markerScale = 6.0f;  // seen from 400 m
        maker->terrain = field->terrain;
        maker->ground = field->ground;
        engine::Ref<TrackLapCounter> counterRef(counter);
        maker->OnTrackBaked.AddPersistentListener(
            [counterRef](GameObject&, const std::vector<engine::SplineSample>& centre) {
                // The listener holds a Ref and tests it, so a bake with no counter left does
                // nothing.
                if (counterRef) DriveTheLoop(*counterRef, centre);
            });
    });
}
