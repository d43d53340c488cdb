#pragma once
// WheelRaycaster: the wheel rays of one raycast vehicle (truck or trailer).
//
// Bullet's default vehicle raycaster takes the closest hit of any object and only then asks
// whether it responds to contacts. That goes wrong twice for a rig: the tractor's rear rays hit
// the coupled trailer's body (and the trailer's hit the tractor), and a trigger volume the truck
// drives through (an arrival marker) hides the road so the wheels drop. These rays meet only
// static solid colliders, skip the bodies they are told to ignore, and meet boxes and planes
// exactly (see castRay). Inside the vehicle role only: it is Bullet's type.
#include <array>
#include <cstdint>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace engine {

class WheelRaycaster : public btVehicleRaycaster {
public:
    explicit WheelRaycaster(btCollisionWorld& collisionWorld) : world(collisionWorld) {}

    // The static world's stamp (PhysicsWorld::StaticsStampOf). Given one, each wheel's ground is
    // gathered from the broadphase for a few metres around it and reused, step after step, while
    // its ray stays inside that box and nothing static changed; without one every ray walks the
    // broadphase. Either way the same colliders are met the same way.
    void UseStaticsStamp(const std::uint64_t* stamp) { staticsStamp = stamp; }

    // Up to four bodies the rays pass through: the vehicle's own chassis and its coupling partner.
    void Ignore(int slot, const btCollisionObject* object) { ignored[static_cast<std::size_t>(slot)] = object; }
    bool IsIgnored(const btCollisionObject* object) const;

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

    // The exact entry of the segment from..to into a box collider: fraction along it and the
    // face's normal, false when it misses or starts inside.
    static bool RayBox(const btCollisionObject& object, const btBoxShape& box, const btVector3& from,
                       const btVector3& to, btScalar& fraction, btVector3& normal);
    // The same for a plane: false when both ends lie on one side.
    static bool RayPlane(const btCollisionObject& object, const btStaticPlaneShape& plane, const btVector3& from,
                         const btVector3& to, btScalar& fraction, btVector3& normal);

    static constexpr int SelfSlot = 0;
    static constexpr int PartnerSlot = 1;

private:
    // The static solid colliders whose bounds reach into a box.
    struct Ground {
        btVector3 min{0, 0, 0}, max{0, 0, 0};
        std::uint64_t stamp = 0;
        std::vector<const btCollisionObject*> objects;
    };
    const Ground& GroundAround(const btVector3& from, const btVector3& to);

    btCollisionWorld& world;
    std::array<const btCollisionObject*, 4> ignored{};
    const std::uint64_t* staticsStamp = nullptr;
    std::vector<Ground> grounds;  // a few, one or so per wheel
    std::size_t nextGround = 0;   // the one replaced next
};

}  // namespace engine
