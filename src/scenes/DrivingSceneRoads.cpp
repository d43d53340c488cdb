#include "scenes/DrivingSceneRoads.h"

#include "jobs/JobsManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/physics/MeshCollider.h"
#include "scenes/DrivingSceneMap.h"

engine::RoadMeshOptions MapRoadOptions() {
    engine::RoadMeshOptions o;
    o.width = DrivingSceneMap::RoadWidth;
    o.kerbWidth = 0.6f;
    o.kerbHeight = 0.08f;
    o.shoulder = 1.5f;
    // Above the ground's plane, which is drawn at 0: the shoulders slope down to meet it.
    o.lift = 0.08f;
    // No kerbs across a city's plaza, where the roads meet.
    o.kerbTrimStart = o.kerbTrimEnd = DrivingSceneMap::CityClearRadius + 20.0f;
    o.uvTile = 12.0f;
    return o;
}

void BuildRoads(engine::Scene& scene) {
    engine::GameObject* roads = scene.CreateGameObject("Roads");
    const engine::RoadMeshOptions options = MapRoadOptions();
    const auto& all = DrivingSceneMap::Roads();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const DrivingSceneMap::Road& road = all[i];
        const std::string name =
            "Road " + JobsManager::GetAreaName(road.from) + " - " + JobsManager::GetAreaName(road.to);
        engine::GameObject* go = engine::BakeRoad(
            scene, name, &roads->transform(), engine::BuildRoadMesh(DrivingSceneMap::CentreLine(i), options), {}, true);
        go->GetComponent<engine::MeshCollider>()->friction = 1.0f;
    }
}
