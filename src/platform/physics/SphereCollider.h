#pragma once
#include "platform/physics/Collider.h"

namespace engine {

// A sphere of `radius` around `center`; the largest scale axis scales the radius.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;
    float Volume() const override { return 4.0f / 3.0f * Mathf::PI * radius * radius * radius; }
};

}  // namespace engine
