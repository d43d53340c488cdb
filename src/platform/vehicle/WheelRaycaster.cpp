#include "platform/vehicle/WheelRaycaster.h"

namespace engine {

namespace {

struct FilteredClosestRay : btCollisionWorld::ClosestRayResultCallback {
    FilteredClosestRay(const btVector3& from, const btVector3& to, const WheelRaycaster& raycaster)
        : ClosestRayResultCallback(from, to), owner(raycaster) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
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

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    FilteredClosestRay ray(from, to, *this);
    world.rayTest(from, to, ray);
    if (!ray.hasHit()) return nullptr;
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    result.m_distFraction = ray.m_closestHitFraction;
    // The vehicle only tests the pointer for null; it treats every ground as fixed.
    return const_cast<btCollisionObject*>(ray.m_collisionObject);
}

}  // namespace engine
