/*
 * Makes an infinite Bullet plane through the local origin, facing +y, whatever the scale.
 */
#include "platform/physics/GroundPlane.h"

#include <BulletCollision/CollisionShapes/btStaticPlaneShape.h>

namespace engine {

std::unique_ptr<btCollisionShape> GroundPlane::CreateShape(Vector3) const {
    return std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
}

}  // namespace engine
