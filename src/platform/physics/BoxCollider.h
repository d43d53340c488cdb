#pragma once
#include "platform/physics/Collider.h"

namespace engine {

// A box of `size` (full edge lengths, local frame) around `center`.
class BoxCollider : public Collider {
public:
    Vector3 size = Vector3::one();

    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;
    float Volume() const override { return size.x * size.y * size.z; }
};

}  // namespace engine
