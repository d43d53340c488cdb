#pragma once
// VehicleBody: the Rigidbody side of a raycast rig, shared by VehicleController and TrailerUnit.
//
// The owner calls Attach in Awake, then builds its rig on Build's body and calls Listen right
// after, Drop when the rig goes, and TakeTeleport at the start of each PrePhysicsStep. The
// centre of mass is pinned before the Bullet body is built, so the rig's body frame (origin at
// the centre of mass) is the one the owner's settings were shifted into.
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/physics/PhysicsWorld.h"

class btRigidBody;

namespace engine {

class Component;
class Rigidbody;

class VehicleBody {
public:
    // The owner's Rigidbody (added when there is none) with `mass`, kept awake.
    Rigidbody& Attach(Component& owner, float mass);
    // The Bullet body with `mass` and `centerOfMass` (owner's frame), or null while the
    // Rigidbody is gone, disabled or not in a physics world.
    btRigidBody* Build(Component& owner, float mass, Vector3 centerOfMass);
    // Registers the owner for the world's steps, once its rig exists; teleports before now are
    // not reported.
    void Listen(PhysicsWorld::StepListener& listener);
    void Drop(PhysicsWorld::StepListener& listener);
    // True once for each teleport of the body since the last call.
    bool TakeTeleport();

    Rigidbody* rigidbody() const { return body.get(); }
    PhysicsWorld* world() const { return physics; }
    // The centre of mass the rig was built with, owner's frame.
    Vector3 centerOfMass() const { return builtCenterOfMass; }

private:
    Ref<Rigidbody> body;
    PhysicsWorld* physics = nullptr;
    Vector3 builtCenterOfMass;
    int seenTeleports = 0;
};

}  // namespace engine
