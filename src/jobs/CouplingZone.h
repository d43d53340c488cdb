#pragma once
// CouplingZone: on a trailer, the place its kingpin offers a truck. While the trailer stands
// uncoupled (at the pick-up, or wherever the player dropped it) the zone's pad is drawn on the
// road under the kingpin; coupled, it is hidden. The reversing guide finds the zones through
// Zones().
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class TrailerUnit;
class Transform;
}  // namespace engine

class CouplingZone : public engine::Component {
public:
    engine::Ref<engine::GameObject> Pad;   // the marking on the road
    engine::Ref<engine::Transform> Point;  // the trailer's coupling point (the kingpin)

    engine::TrailerUnit* trailer() const;
    // True while the trailer stands uncoupled: the zone is open to a truck.
    bool open() const;
    engine::Vector3 kingpinWorld() const;
    // The trailer's heading on the ground, unit length.
    engine::Vector3 forwardFlat() const;

    // The zones enabled now, in the order they were enabled.
    static const std::vector<CouplingZone*>& Zones() { return zones; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    static inline std::vector<CouplingZone*> zones;
};
