/*
 * Prepares a Rigidbody for a raycast rig, remembers the physics world and centre of mass it was
 * built with, and spots teleports by comparing the body's running count with the last one seen.
 */
#include "platform/vehicle/VehicleBody.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

Rigidbody& VehicleBody::Attach(Component& owner, float mass) {
    Rigidbody* rb = owner.GetComponent<Rigidbody>();
    if (!rb) rb = owner.gameObject().AddComponent<Rigidbody>();
    body = Ref<Rigidbody>(rb);
    rb->SetMass(mass);
    rb->SetCanSleep(false);
    return *rb;
}

btRigidBody* VehicleBody::Build(Component& owner, float mass, Vector3 centerOfMass) {
    Rigidbody* rb = body.get();
    if (!rb || !rb->isActiveAndEnabled()) return nullptr;
    rb->SetMass(mass);
    rb->SetCenterOfMass(centerOfMass);
    PhysicsWorld& world = PhysicsWorld::Of(owner.gameObject().scene());
    btRigidBody* built = world.Build(*rb);
    if (!built) return nullptr;
    // Recorded only once the build succeeds, so it matches the frame of the body handed out.
    builtCenterOfMass = centerOfMass;
    physics = &world;
    return built;
}

void VehicleBody::Listen(PhysicsWorld::StepListener& listener) {
    if (!physics) return;
    physics->AddStepListener(&listener);
    if (Rigidbody* rb = body.get()) seenTeleports = rb->teleportCount();
}

void VehicleBody::Drop(PhysicsWorld::StepListener& listener) {
    if (physics) physics->RemoveStepListener(&listener);
    // Cleared so that a repeated Drop, as on disable and then destruction, does nothing.
    physics = nullptr;
}

// Several teleports between two calls give a single true, since the whole count is caught up at
// once.
bool VehicleBody::TakeTeleport() {
    Rigidbody* rb = body.get();
    if (!rb || rb->teleportCount() == seenTeleports) return false;
    seenTeleports = rb->teleportCount();
    return true;
}

}  // namespace engine
