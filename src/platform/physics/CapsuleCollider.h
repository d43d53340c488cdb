#pragma once
#include "platform/physics/Collider.h"

namespace engine {

// A capsule along the local y axis: `height` end to end (caps included), `radius` around it.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;

    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;
    float Volume() const override;
};

}  // namespace engine
