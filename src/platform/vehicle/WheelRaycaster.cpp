#include "platform/vehicle/WheelRaycaster.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool WheelRaycaster::IsIgnored(const btCollisionObject* object) const {
    for (const btCollisionObject* o : ignored)
        if (o == object) return true;
    return false;
}

bool WheelRaycaster::RayBox(const btCollisionObject& object, const btBoxShape& box, const btVector3& from,
                            const btVector3& to, btScalar& fraction, btVector3& normal) {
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

// How far around a wheel's ray its ground is gathered: a wheel at motorway speed moves a third
// of a metre a step, so one gathering serves a dozen steps or so.
constexpr btScalar GroundMargin = 4;
constexpr std::size_t GroundsKept = 12;

// Only static solid colliders (the ground, road slabs, kerbs) carry a wheel: other bodies are
// never ground (a raycast wheel treats what it stands on as fixed, so a wheel on a loose prop or
// another rig would stand on air), and triggers are driven through.
bool IsGround(const btBroadphaseProxy* proxy) {
    return (proxy->m_collisionFilterGroup & btBroadphaseProxy::StaticFilter) &&
           static_cast<const btCollisionObject*>(proxy->m_clientObject)->hasContactResponse();
}

// The closest ground along one wheel ray. Boxes and planes are met exactly here; only other
// shapes (a heightfield) take Bullet's own ray test.
struct ClosestGround {
    ClosestGround(const btVector3& rayFrom, const btVector3& rayTo, const WheelRaycaster& raycaster)
        : from(rayFrom), to(rayTo), owner(raycaster) {}

    void Test(const btCollisionObject* object) {
        if (owner.IsIgnored(object)) return;
        const btCollisionShape* shape = object->getCollisionShape();
        if (!shape) return;
        btScalar fraction = 2;
        btVector3 normal(0, 1, 0);
        switch (shape->getShapeType()) {
            case BOX_SHAPE_PROXYTYPE:
                if (!WheelRaycaster::RayBox(*object, *static_cast<const btBoxShape*>(shape), from, to, fraction,
                                            normal))
                    return;
                break;
            case STATIC_PLANE_PROXYTYPE:
                if (!WheelRaycaster::RayPlane(*object, *static_cast<const btStaticPlaneShape*>(shape), from, to,
                                              fraction, normal))
                    return;
                break;
            default: {
                btCollisionWorld::ClosestRayResultCallback single(from, to);
                single.m_closestHitFraction = bestFraction;
                btTransform fromPose = btTransform::getIdentity(), toPose = btTransform::getIdentity();
                fromPose.setOrigin(from);
                toPose.setOrigin(to);
                btCollisionWorld::rayTestSingle(fromPose, toPose, const_cast<btCollisionObject*>(object), shape,
                                                object->getWorldTransform(), single);
                if (!single.hasHit()) return;
                fraction = single.m_closestHitFraction;
                normal = single.m_hitNormalWorld;
            }
        }
        if (fraction < bestFraction) {
            bestFraction = fraction;
            bestNormal = normal;
            best = object;
        }
    }

    btVector3 from, to;
    const WheelRaycaster& owner;
    const btCollisionObject* best = nullptr;
    btScalar bestFraction = 1;
    btVector3 bestNormal{0, 1, 0};
};

// Walks the broadphase along the ray, testing the ground it passes.
struct GroundRay : btBroadphaseRayCallback {
    GroundRay(const btVector3& from, const btVector3& to, ClosestGround& closest) : hits(closest) {
        btVector3 direction = to - from;
        direction.normalize();
        for (int axis = 0; axis < 3; ++axis) {
            m_rayDirectionInverse[axis] =
                direction[axis] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[axis];
            m_signs[axis] = m_rayDirectionInverse[axis] < 0 ? 1u : 0u;
        }
        m_lambda_max = direction.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        if (IsGround(proxy)) hits.Test(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    ClosestGround& hits;
};

// Gathers the ground whose bounds reach into a box.
struct GroundInBox : btBroadphaseAabbCallback {
    explicit GroundInBox(std::vector<const btCollisionObject*>& into) : objects(into) {}
    bool process(const btBroadphaseProxy* proxy) override {
        if (IsGround(proxy)) objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    std::vector<const btCollisionObject*>& objects;
};

}  // namespace

const WheelRaycaster::Ground& WheelRaycaster::GroundAround(const btVector3& from, const btVector3& to) {
    btVector3 low = from, high = from;
    low.setMin(to);
    high.setMax(to);
    for (const Ground& g : grounds) {
        if (g.stamp == *staticsStamp && g.min.x() <= low.x() && g.min.y() <= low.y() && g.min.z() <= low.z() &&
            high.x() <= g.max.x() && high.y() <= g.max.y() && high.z() <= g.max.z())
            return g;
    }
    if (grounds.size() < GroundsKept) grounds.emplace_back();
    Ground& g = grounds[nextGround];
    nextGround = (nextGround + 1) % GroundsKept;
    const btVector3 margin(GroundMargin, GroundMargin, GroundMargin);
    g.min = low - margin;
    g.max = high + margin;
    g.stamp = *staticsStamp;
    g.objects.clear();
    GroundInBox gather(g.objects);
    world.getBroadphase()->aabbTest(g.min, g.max, gather);
    return g;
}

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
    ClosestGround ray(from, to, *this);
    if (staticsStamp) {
        for (const btCollisionObject* object : GroundAround(from, to).objects) ray.Test(object);
    } else {
        GroundRay walk(from, to, ray);
        world.getBroadphase()->rayTest(from, to, walk);
    }
    if (!ray.best) return nullptr;
    result.m_hitPointInWorld = from.lerp(to, ray.bestFraction);
    result.m_hitNormalInWorld = ray.bestNormal.normalized();
    result.m_distFraction = ray.bestFraction;
    // The vehicle only tests the pointer for null; it treats every ground as fixed.
    return const_cast<btCollisionObject*>(ray.best);
}

}  // namespace engine
