#pragma once
#include "platform/physics/Collider.h"

namespace engine {

// An endless flat ground through the object's origin, facing the object's up. Always static.
// Prefer it to a huge box: on a box kilometres wide the wheel rays of a vehicle miss in float
// precision, while a plane is exact everywhere.
class GroundPlane : public Collider {
public:
    GroundPlane() { friction = 1.0f; }

    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;
    float Volume() const override { return 0; }
    bool CanMove() const override { return false; }
};

}  // namespace engine
