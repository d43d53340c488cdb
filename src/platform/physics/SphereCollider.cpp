/*
 * Turns a sphere collider and a scale into a Bullet sphere shape.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace engine {

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(Vector3 scale) const {
    const float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    // A zero scale still yields a radius of 0.001.
    return std::make_unique<btSphereShape>(std::max(1e-3f, radius * s));
}

}  // namespace engine
