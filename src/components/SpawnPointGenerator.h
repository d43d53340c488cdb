#pragma once
// SpawnPointGenerator: marks spawn points for whoever lays out a scene: every transform under
// `parent` (not `parent` itself) is a point, drawn as a red ball of radius 0.5 where a debug view
// draws markers. It does nothing while the game runs.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class SpawnPointGenerator : public engine::Component {
public:
    bool Enabled = true;
    bool ShowPoints = false;
    engine::Ref<engine::GameObject> SpawnerObject;
    engine::Ref<engine::Transform> parent;
    float HeightFromGround = 3;

    static constexpr float MarkerRadius = 0.5f;
    static constexpr engine::Color MarkerColor{1, 0, 0, 1};
    // Where the markers go, in hierarchy order.
    std::vector<engine::Vector3> Points() const;
};
