/*
 * Builds a y-axis capsule and computes its volume, both falling back to a sphere when the height
 * is under two radii.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

namespace engine {

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(Vector3 scale) const {
    const float r = std::max(1e-3f, radius * std::max(std::fabs(scale.x), std::fabs(scale.z)));
    // Bullet wants the length between cap centres: radius 0.5 and height 2 give 1.
    const float h = std::max(0.0f, height * std::fabs(scale.y) - 2 * r);
    return std::make_unique<btCapsuleShape>(r, h);
}

float CapsuleCollider::Volume() const {
    const float cylinder = std::max(0.0f, height - 2 * radius);
    return Mathf::PI * radius * radius * cylinder + 4.0f / 3.0f * Mathf::PI * radius * radius * radius;
}

}  // namespace engine
