#pragma once
// The driving world's roads as the wheels meet them: one static road object per road of the
// map, under "Roads", laid along the map's rounded centre line (DrivingSceneMap::CentreLine)
// with kerbs between the cities and gravel shoulders that slope down to the grass. Each is an
// ordinary static mesh with a triangle collider over exactly what is drawn; the world dressing
// gives them their materials (carriageway, shoulders, kerbs).
#include "platform/spline/RoadMesh.h"

namespace engine {
class Scene;
}  // namespace engine

// The look and shape of every road of the map.
engine::RoadMeshOptions MapRoadOptions();
void BuildRoads(engine::Scene& scene);
