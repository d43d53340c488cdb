#include "platform/vehicle/WheelRaycaster.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct FilteredRay : btCollisionWorld::AllHitsRayResultCallback {
    FilteredRay(const btVector3& from, const btVector3& to, const WheelRaycaster& raycaster)
        : AllHitsRayResultCallback(from, to), owner(raycaster) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!AllHitsRayResultCallback::needsCollision(proxy)) return false;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object->hasContactResponse() && !owner.IsIgnored(object);
    }

    const WheelRaycaster& owner;
};

}  // namespace

bool WheelRaycaster::IsIgnored(const btCollisionObject* object) const {
    for (const btCollisionObject* o : ignored)
        if (o == object) return true;
    return false;
}

bool WheelRaycaster::RayBox(const btCollisionObject& object, const btBoxShape& box, const btVector3& from, const btVector3& to,
                            btScalar& fraction, btVector3& normal) {
    const btTransform& pose = object.getWorldTransform();
    const btVector3 a = pose.invXform(from);
    const btVector3 d = pose.invXform(to) - a;
    const btVector3 half = box.getHalfExtentsWithMargin();
    btScalar enter = 0, leave = 1;
    int enterAxis = -1;
    btScalar enterSign = 0;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(d[axis]) < btScalar(1e-12)) {
            if (a[axis] < -half[axis] || a[axis] > half[axis]) return false;
            continue;
        }
        btScalar t0 = (-half[axis] - a[axis]) / d[axis];
        btScalar t1 = (half[axis] - a[axis]) / d[axis];
        btScalar sign = -1;  // entering through the face on the negative side
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1;
        }
        if (t0 > enter) {
            enter = t0;
            enterAxis = axis;
            enterSign = sign;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    if (enterAxis < 0) return false;  // the ray starts inside the box: no face to stand on
    btVector3 local(0, 0, 0);
    local[enterAxis] = enterSign;
    fraction = enter;
    normal = pose.getBasis() * local;
    return true;
}

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    FilteredRay ray(from, to, *this);
    world.rayTest(from, to, ray);
    if (!ray.hasHit()) return nullptr;
    // Bullet's ray test against a convex shape converges to within a few centimetres of a large
    // box's face, and a road slab is a box a kilometre long: its face read that way jitters from
    // step to step, and the suspension turns the jitter into a rocking truck that wanders off its
    // lane. Boxes are therefore met exactly.
    const btCollisionObject* best = nullptr;
    btScalar bestFraction = 2;
    btVector3 bestNormal(0, 1, 0);
    for (int i = 0; i < ray.m_collisionObjects.size(); ++i) {
        const btCollisionObject* object = ray.m_collisionObjects[i];
        btScalar fraction = ray.m_hitFractions[i];
        btVector3 normal = ray.m_hitNormalWorld[i];
        if (const btCollisionShape* shape = object->getCollisionShape(); shape && shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            if (!RayBox(*object, *static_cast<const btBoxShape*>(shape), from, to, fraction, normal)) continue;
        }
        if (fraction < bestFraction) {
            bestFraction = fraction;
            bestNormal = normal;
            best = object;
        }
    }
    if (!best) return nullptr;
    result.m_hitPointInWorld = from.lerp(to, bestFraction);
    result.m_hitNormalInWorld = bestNormal.normalized();
    result.m_distFraction = bestFraction;
    // The vehicle only tests the pointer for null; it treats every ground as fixed.
    return const_cast<btCollisionObject*>(best);
}

}  // namespace engine
