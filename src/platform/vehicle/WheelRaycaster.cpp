#include "platform/vehicle/WheelRaycaster.h"

#include <algorithm>
#include <cmath>

namespace engine {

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

namespace {

// Walks the broadphase for one wheel ray and keeps the closest ground it meets. Only static
// solid colliders (the ground, road slabs, kerbs) carry a wheel: other bodies are never ground
// (a raycast wheel treats what it stands on as fixed, so a wheel on a loose prop or another rig
// would stand on air), and triggers are driven through. Boxes and planes are met exactly here;
// only other shapes (a heightfield) take Bullet's own ray test.
struct GroundRay : btBroadphaseRayCallback {
    GroundRay(const btVector3& rayFrom, const btVector3& rayTo, const WheelRaycaster& raycaster)
        : from(rayFrom), to(rayTo), owner(raycaster) {
        btVector3 direction = to - from;
        direction.normalize();
        for (int axis = 0; axis < 3; ++axis) {
            m_rayDirectionInverse[axis] = direction[axis] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[axis];
            m_signs[axis] = m_rayDirectionInverse[axis] < 0 ? 1u : 0u;
        }
        m_lambda_max = direction.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (!(proxy->m_collisionFilterGroup & btBroadphaseProxy::StaticFilter)) return true;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!object->hasContactResponse() || owner.IsIgnored(object)) return true;
        const btCollisionShape* shape = object->getCollisionShape();
        if (!shape) return true;
        btScalar fraction = 2;
        btVector3 normal(0, 1, 0);
        switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            if (!WheelRaycaster::RayBox(*object, *static_cast<const btBoxShape*>(shape), from, to, fraction, normal)) return true;
            break;
        case STATIC_PLANE_PROXYTYPE:
            if (!WheelRaycaster::RayPlane(*object, *static_cast<const btStaticPlaneShape*>(shape), from, to, fraction, normal))
                return true;
            break;
        default: {
            btCollisionWorld::ClosestRayResultCallback single(from, to);
            single.m_closestHitFraction = bestFraction;
            btTransform fromPose = btTransform::getIdentity(), toPose = btTransform::getIdentity();
            fromPose.setOrigin(from);
            toPose.setOrigin(to);
            btCollisionWorld::rayTestSingle(fromPose, toPose, object, shape, object->getWorldTransform(), single);
            if (!single.hasHit()) return true;
            fraction = single.m_closestHitFraction;
            normal = single.m_hitNormalWorld;
        }
        }
        if (fraction < bestFraction) {
            bestFraction = fraction;
            bestNormal = normal;
            best = object;
        }
        return true;
    }

    btVector3 from, to;
    const WheelRaycaster& owner;
    const btCollisionObject* best = nullptr;
    btScalar bestFraction = 1;
    btVector3 bestNormal{0, 1, 0};
};

}  // namespace

bool WheelRaycaster::RayPlane(const btCollisionObject& object, const btStaticPlaneShape& plane, const btVector3& from,
                              const btVector3& to, btScalar& fraction, btVector3& normal) {
    const btTransform& pose = object.getWorldTransform();
    const btVector3& n = plane.getPlaneNormal();
    const btScalar a = n.dot(pose.invXform(from)) - plane.getPlaneConstant();
    const btScalar b = n.dot(pose.invXform(to)) - plane.getPlaneConstant();
    if (a * b >= 0) return false;  // both ends on one side
    fraction = a / (a - b);
    normal = pose.getBasis() * (a > 0 ? n : -n);
    return true;
}

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    // Bullet's ray test against a convex shape converges to within a few centimetres of a large
    // box's face, and a road slab is a box a kilometre long: its face read that way jitters from
    // step to step, and the suspension turns the jitter into a rocking truck that wanders off its
    // lane. Boxes are therefore met exactly, which also spares the convex test for every slab
    // whose bounds the ray crosses.
    GroundRay ray(from, to, *this);
    world.getBroadphase()->rayTest(from, to, ray);
    if (!ray.best) return nullptr;
    result.m_hitPointInWorld = from.lerp(to, ray.bestFraction);
    result.m_hitNormalInWorld = ray.bestNormal.normalized();
    result.m_distFraction = ray.bestFraction;
    // The vehicle only tests the pointer for null; it treats every ground as fixed.
    return const_cast<btCollisionObject*>(ray.best);
}

}  // namespace engine
