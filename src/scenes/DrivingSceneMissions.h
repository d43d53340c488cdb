#pragma once
// The driving scene's free-roam missions: eight missions with their job points and pick-up
// lay-bys on the map's roads, fifteen drop-off points at city centres, the mission trailer with
// its eight liveries, breakable roadside props (cones, signs, fences) and the notification and
// pop-ups. The missions start only when the job runner finds the scene is free driving (never
// in a career job, never in training).
#include <functional>
#include <vector>

#include "jobs/JobsManagerTypes.h"
#include "missions/MissionsManager.h"
#include "platform/engine/Math.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class TrucksManager;

void AddFreeRoamMissions(engine::Scene& scene);

struct DrivingSceneMissions {
    // One mission as laid out on the map: its cargo, the road it waits on (from → to) and how far
    // along from `from` its job point and pick-up lie; the pick-up stands in a lay-by to the
    // right of the road, facing along it.
    struct Layout {
        MissionsTypes::JOBS cargo;
        JobsManagerTypes::AREAS from, to;
        float jobPointAt, pickupAt;
        int reward;  // coins, before the distance bonus
    };
    static const std::vector<Layout>& Layouts();
    // The map city each drop-off area stands for (City1 … City15).
    static JobsManagerTypes::AREAS CityOf(MissionsTypes::AREAS area);
    static constexpr float LayByOffset = 6.0f;  // metres right of the road's centre line
    // A point `metres` along the road from `from` to `to`, `right` metres to the right of it, and
    // the road's heading there.
    static bool AlongRoad(JobsManagerTypes::AREAS from, JobsManagerTypes::AREAS to, float metres, float right,
                          engine::Vector3& position, engine::Quaternion& rotation);

    // Desktop looks (set by the scene visuals; headless runs leave them empty): the eight
    // liveries' textures and shared materials, and the dressing of a spawned mission trailer and
    // of the free-roam truck.
    static inline std::function<void(TrucksManager&)> Liveries;
    static inline std::function<void(engine::GameObject& trailer, TrucksManager&)> Trailer;
    // The truck driven in free roam, once the scene turns out to be free driving.
    static inline std::function<void(engine::GameObject& truck, TrucksManager&)> Truck;
};
