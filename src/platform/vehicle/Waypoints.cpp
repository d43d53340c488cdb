/*
 * Exposes the transform's children as an indexed path, with GetWaypoint() doing the bounds check
 * for GetPosition().
 */
#include "platform/vehicle/Waypoints.h"

#include "platform/engine/Transform.h"

namespace engine {

int Waypoints::count() const { return transform().childCount(); }

Transform* Waypoints::GetWaypoint(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return transform().GetChild(index);
}

Vector3 Waypoints::GetPosition(int index) const {
    const Transform* t = GetWaypoint(index);
    // An index out of range gives this object's own position.
    return t ? t->position() : transform().position();
}

std::vector<Transform*> Waypoints::items() const { return transform().Children(); }

}  // namespace engine
