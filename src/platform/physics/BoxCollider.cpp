#include "platform/physics/BoxCollider.h"

#include <cmath>

#include <BulletCollision/CollisionShapes/btBoxShape.h>

namespace engine {

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(Vector3 scale) const {
    // Bullet keeps the collision margin inside a box, so half extents are the box's own.
    const btVector3 half(std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f,
                         std::fabs(size.z * scale.z) * 0.5f);
    auto box = std::make_unique<btBoxShape>(half.absolute() + btVector3(1e-4f, 1e-4f, 1e-4f));
    const btScalar smallest = half.minAxis() == 0 ? half.x() : half.minAxis() == 1 ? half.y() : half.z();
    box->setMargin(std::min<btScalar>(0.04f, smallest * 0.5f + 1e-4f));
    return box;
}

}  // namespace engine
