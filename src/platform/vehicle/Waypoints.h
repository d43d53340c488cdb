#pragma once
// Waypoints: an ordered list of points, the children of this object in sibling order (a path
// a character walks, a course a vehicle follows). Reads the children afresh on every call, so
// points added or reordered in the scene count at once.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class Waypoints : public Component {
public:
    int count() const;
    // Null when out of range.
    Transform* GetWaypoint(int index) const;
    Vector3 GetPosition(int index) const;
    std::vector<Transform*> items() const;
};

}  // namespace engine
