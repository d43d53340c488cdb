/*
 * Gives the driving scene its strolling walkers, the red blink of a knocked truck and a sign with
 * moving arrows. AddDrivingSceneComponents runs the three builders, which share nothing but the
 * scene. A walker is built in a fixed order: its waypoints, its body of named pivots, the look
 * hook, the animator states that find those pivots by name, then the path follower that moves it
 * and names states to play. The drawing hooks may be empty, and the objects, colliders and
 * components are made all the same.
 */
#include "scenes/DrivingSceneComponents.h"

#include <cmath>
#include <string>

#include "components/FollowPath.h"
#include "components/MeshRendererBlinker.h"
#include "components/TextureScroll.h"
#include "jobs/JobsManagerTypes.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/Waypoints.h"
#include "scenes/DrivingSceneMap.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using AREAS = JobsManagerTypes::AREAS;

namespace {

// Twelve rounds of four 18 m sides make a stroll of 864 m before the path ends.
constexpr int kLaps = 12;
constexpr float kSquare = 18.0f;  // side of a walker's loop, metres
constexpr float kWalkSpeed = 1.3f;

// A knock shows as two quick red flashes.
void AddDamageBlink(const std::vector<engine::Ref<engine::Transform>>& trucks) {
    // Empty entries are skipped. A truck without a vehicle controller still gets its blinker,
    // though nothing subscribed here sets it off.
    for (const auto& truck : trucks) {
        if (!truck) continue;
        auto* blinker = truck->gameObject().AddComponent<MeshRendererBlinker>();
        blinker->blinkColor = {1.0f, 0.22f, 0.2f, 1};
        blinker->delay = 0.12f;
        if (auto* vehicle = truck->gameObject().GetComponent<engine::VehicleController>()) {
            // The handler holds a checked Ref, not the bare pointer, so a knock reported after the
            // blinker is gone does nothing. The damage amount is ignored: a light knock blinks
            // like a heavy one.
            vehicle->OnDamaged.Subscribe([b = engine::Ref<MeshRendererBlinker>(blinker)](float) {
                if (b) b->Blink();
            });
        }
    }
}

// The position is local to the parent, so limbs hung on the hips move with them when the walk
// bobs.
GameObject* Pivot(engine::Scene& scene, GameObject& parent, const char* name, Vector3 at) {
    GameObject* go = scene.CreateGameObject(name, &parent.transform());
    go->transform().SetLocalPosition(at);
    return go;
}

// Where a city's loop goes: a square off the city centre, clear of every road.
bool LoopCentre(const DrivingSceneMap::City& city, float turn, Vector3& centre) {
    // The last term is half the diagonal of the square, 18 x 0.71 = 12.78 m, so the margin holds
    // even where a corner, not a side, points at the road.
    const float clear = DrivingSceneMap::RoadWidth / 2 + 5.0f + kSquare * 0.71f;
    // Sixteen tries, 22.5 degrees apart, cover one full turn round the city, and the first clear
    // spot wins. When none is clear, `centre` is left untouched, so the caller must check the
    // result.
    for (int k = 0; k < 16; ++k) {
        const float angle = turn + k * engine::Mathf::PI / 8;
        const Vector3 c =
            city.position + Vector3{std::sin(angle), 0, std::cos(angle)} * (DrivingSceneMap::CityClearRadius * 0.55f);
        if (DrivingSceneMap::DistanceToRoad(c) > clear) {
            centre = c;
            return true;
        }
    }
    return false;
}

void AddWalker(engine::Scene& scene, GameObject& group, Vector3 centre, int index, int look) {
    GameObject* path = scene.CreateGameObject("Walker Path " + std::to_string(index), &group.transform());
    auto* points = path->AddComponent<engine::Waypoints>();
    const float h = kSquare / 2;
    const Vector3 corners[4] = {{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}};
    // Two walkers a loop, going round in opposite directions from opposite corners.
    const int start = index % 2 == 0 ? 0 : 2;
    // Three steps forward modulo 4 is one step back. Walker 0 starts at corner 0 and heads for 1,
    // 2, 3, 0; walker 1 starts at corner 2 and heads for 1, 0, 3, 2.
    const int step = index % 2 == 0 ? 1 : 3;
    // The c + 1 makes the first waypoint the corner after the start, as the walker already stands
    // on the start corner. Each lap ends where it began.
    for (int lap = 0; lap < kLaps; ++lap)
        for (int c = 0; c < 4; ++c)
            scene.CreateGameObject("Point", &path->transform())
                ->transform()
                .SetPosition(centre + corners[(start + (lap * 4 + c + 1) * step) % 4]);

    GameObject* walker = scene.CreateGameObject("Walker " + std::to_string(index), &group.transform());
    walker->transform().SetPosition(centre + corners[start]);
    // These names and the nesting under Hips are what AddWalkerStates searches for, so the pivots
    // must be in place before it is called. The 0.95 height is repeated in every state there, so
    // the two have to change together.
    GameObject* hips = Pivot(scene, *walker, "Hips", {0, 0.95f, 0});
    Pivot(scene, *hips, "LeftLeg", {-0.11f, 0, 0});
    Pivot(scene, *hips, "RightLeg", {0.11f, 0, 0});
    Pivot(scene, *hips, "LeftArm", {-0.24f, 0.5f, 0});
    Pivot(scene, *hips, "RightArm", {0.24f, 0.5f, 0});
    Pivot(scene, *hips, "Head", {0, 0.72f, 0});
    if (DrivingSceneComponents::Walker) DrivingSceneComponents::Walker(*walker, look);
    AddWalkerStates(*walker);

    auto* follow = walker->AddComponent<FollowPath>();
    follow->waypoints = engine::Ref<engine::Waypoints>(points);
    // The index spreads the pace so that walkers don't move in step: remainders 0, 1 and 2 give
    // about 1.11, 1.24 and 1.37 m/s.
    follow->speed = kWalkSpeed * (0.85f + 0.1f * static_cast<float>(index % 3));
    follow->reachThreshold = 0.15f;
    // A brisker step on the second half; at the end of the stroll, a wave at the city centre.
    const int count = points->count();
    // Both actions are placed from the number of points: with 48 of them, the brisk walk belongs
    // to point 24 and the wave to point 47, the last.
    CharacterAction brisk;
    brisk.waypointIndex = count / 2;
    brisk.animationState = "Walk";
    brisk.animationSpeed = 1.2f;
    CharacterAction wave;
    wave.waypointIndex = count - 1;
    wave.animationState = "Wave";
    wave.animationSpeed = 1.0f;
    follow->actions.push_back(std::move(brisk));
    follow->actions.push_back(std::move(wave));
    // The last action is the wave just pushed. Its direction is the group object, which AddWalkers
    // places at the city's position for this purpose.
    follow->actions.back().direction = engine::Ref<engine::Transform>(&group.transform());
}

void AddWalkers(engine::Scene& scene) {
    int index = 0;
    for (AREAS area : {AREAS::Arkala, AREAS::Chester}) {
        const DrivingSceneMap::City* city = nullptr;
        for (const auto& c : DrivingSceneMap::Cities())
            if (c.area == area) city = &c;
        Vector3 centre;
        // A city that is not on the map or has no clear spot is logged and skipped; the other one
        // still gets its walkers.
        if (!city || !LoopCentre(*city, 0.4f, centre)) {
            engine::Debug::LogError("Walkers: no room off the roads in " + JobsManagerTypes::GetAreaName(area));
            continue;
        }
        GameObject* group = scene.CreateGameObject("Walkers " + JobsManagerTypes::GetAreaName(area));
        group->transform().SetPosition(city->position);
        // The index runs on across the cities and goes up by two for each one served, so every
        // loop gets an even and an odd walker, which go opposite ways round.
        for (int k = 0; k < 2; ++k, ++index) AddWalker(scene, *group, centre, index, index);
    }
}

// On the right of the road out of Arkala towards Chester, 120 m on, facing the oncoming truck.
void AddScrollingSign(engine::Scene& scene) {
    const auto route = DrivingSceneMap::ShortestRoute(AREAS::Arkala, AREAS::Chester);
    // The direction of the road comes from the first two points, so a shorter route gets no sign.
    if (!route.found || route.points.size() < 2) return;
    const Vector3 a = route.points[0], b = route.points[1];
    const Vector3 along = (b - a).normalized();
    // A quarter turn to the right on the ground: heading (0, 0, 1) gives (1, 0, 0).
    const Vector3 right{along.z, 0, -along.x};
    GameObject* sign = scene.CreateGameObject("Arrow Sign");
    sign->transform().SetPositionAndRotation(a + along * 120.0f + right * (DrivingSceneMap::RoadWidth / 2 + 3.5f),
                                             Quaternion::LookRotation(along));
    GameObject* board = scene.CreateGameObject("Board", &sign->transform());
    board->transform().SetLocalPosition({0, 2.6f, 0});
    // Each post is 3.2 m high and centred at 1.6 m, so it stands on the ground and ends level with
    // the top of the board, 2.6 + 0.6 m.
    for (float x : {-1.6f, 1.6f}) {
        auto* post = sign->AddComponent<engine::BoxCollider>();
        post->size = {0.15f, 3.2f, 0.15f};
        post->center = {x, 1.6f, 0};
    }
    // The hook must run before the renderer is looked up below, because the renderer it puts on
    // the board is the one whose texture scrolls.
    if (DrivingSceneComponents::Sign) DrivingSceneComponents::Sign(*sign);
    auto* scroll = board->AddComponent<TextureScroll>();
    scroll->meshRenderer = engine::Ref<engine::MeshRenderer>(board->GetComponentInChildren<engine::MeshRenderer>(true));
    scroll->Speed = 0.6f;
    scroll->ScrollDirection = TextureScroll::ScrollDirections::X;
}

}  // namespace

void AddWalkerStates(GameObject& walker) {
    engine::Transform* hips = walker.transform().Find("Hips");
    // Without hips there is nothing to animate, and the figure is left without an animator.
    if (!hips) return;
    engine::Ref<engine::Transform> leftLeg(hips->Find("LeftLeg")), rightLeg(hips->Find("RightLeg")),
        leftArm(hips->Find("LeftArm")), rightArm(hips->Find("RightArm")), hipsRef(hips);
    auto* animator = walker.AddComponent<engine::Animator>();
    auto swing = [](const engine::Ref<engine::Transform>& t, float x, float z) {
        if (t) t->SetLocalRotation(Quaternion::Euler(x, 0, z));
    };
    // A stride a second at speed 1: legs and arms swing opposite ways, the hips bob twice.
    animator->states.push_back({"Walk",
                                [=](engine::Animator&, float t) {
                                    // At t = 0.25 the sine is 1: left leg at 28 degrees, right leg
                                    // at -28, left arm at -22 and right arm at 22. Its absolute
                                    // value peaks again at 0.75, which gives the second bob.
                                    const float s = std::sin(t * 2 * engine::Mathf::PI);
                                    swing(leftLeg, 28 * s, 0);
                                    swing(rightLeg, -28 * s, 0);
                                    swing(leftArm, -22 * s, -4);
                                    swing(rightArm, 22 * s, 4);
                                    if (hipsRef) hipsRef->SetLocalPosition({0, 0.95f + 0.03f * std::fabs(s), 0});
                                },
                                {}});
    animator->states.push_back({"Idle",
                                [=](engine::Animator&, float t) {
                                    // Idle and Wave set the resting limbs as well, so no leg or
                                    // arm stays frozen in the pose of the state before.
                                    swing(leftLeg, 0, 0);
                                    swing(rightLeg, 0, 0);
                                    swing(leftArm, 0, -4);
                                    swing(rightArm, 0, 4);
                                    if (hipsRef) hipsRef->SetLocalPosition({0, 0.95f + 0.01f * std::sin(t * 1.5f), 0});
                                },
                                {}});
    animator->states.push_back({"Wave",
                                [=](engine::Animator&, float t) {
                                    swing(leftLeg, 0, 0);
                                    swing(rightLeg, 0, 0);
                                    swing(leftArm, 0, -4);
                                    // The raised arm swings between 130 and 170 degrees.
                                    swing(rightArm, 0, 150 + 20 * std::sin(t * 6.0f));
                                    if (hipsRef) hipsRef->SetLocalPosition({0, 0.95f, 0});
                                },
                                {}});
    animator->Play("Idle");
}

void AddDrivingSceneComponents(engine::Scene& scene, const std::vector<engine::Ref<engine::Transform>>& trucks) {
    AddDamageBlink(trucks);
    AddWalkers(scene);
    AddScrollingSign(scene);
}
