/*
 * Builds the trailer's rig on its Rigidbody, joins it to a truck and keeps the two in step.
 * FixedUpdate retries the build until a body is available; PrePhysicsStep then passes the truck's
 * brake demand to the rig before stepping it. Coupling needs both rigs in one physics world, and
 * teardown releases the joint before the rig it was made on.
 */
#include "platform/vehicle/TrailerUnit.h"

#include <btBulletDynamicsCommon.h>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/FifthWheelJoint.h"
#include "platform/vehicle/RaycastTrailer.h"
#include "platform/vehicle/RaycastTruck.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WheelRaycaster.h"

namespace engine {

TrailerUnit::TrailerUnit() {
    // A 13.6 m box trailer on a rear tri-axle, legs 1.5 m behind the kingpin.
    settings.axleZ = {-2.0f, -3.3f, -4.6f};
    settings.connectionY = 0.85f;
    settings.legsConnectionY = 1.25f;
    settings.legsZ = 4.0f;
}

TrailerUnit::~TrailerUnit() {
    joint.reset();
    DropRig();
}

void TrailerUnit::Awake() { body.Attach(*this, mass); }

// Uncouples while the rig still exists, so Uncouple can reset its coupled state before DropRig
// frees it.
void TrailerUnit::OnDisable() {
    Uncouple();
    DropRig();
}

void TrailerUnit::DropRig() {
    body.Drop(*this);
    rig.reset();
}

bool TrailerUnit::EnsureRig() {
    if (rig) return true;
    btRigidBody* chassis = body.Build(*this, mass, centerOfMass);
    if (!chassis) return false;
    // The rig works in the body's frame, whose origin is the centre of mass.
    RaycastTrailer::Settings s = settings;
    // Shifts the copy, not the member, so a rebuild after a disable starts from the object's frame
    // again. With the default centre of mass 2 m up, connectionY 0.85 becomes -1.15.
    for (float& z : s.axleZ) z -= centerOfMass.z;
    s.connectionY -= centerOfMass.y;
    s.legsConnectionY -= centerOfMass.y;
    s.legsZ -= centerOfMass.z;
    rig = std::make_unique<RaycastTrailer>(body.world()->bulletWorld(), *chassis, s);
    body.Listen(*this);
    return true;
}

float TrailerUnit::hitchError() const { return joint ? joint->hitchError() : 0.0f; }

Vector3 TrailerUnit::kingpinWorld() const {
    if (joint) return FromBullet(joint->kingpinWorld());
    return transform().TransformPoint(kingpin);
}

void TrailerUnit::Couple(VehicleController& vehicle) {
    if (joint && towing.get() == &vehicle) return;
    if (joint) Uncouple();
    if (TrailerUnit* other = vehicle.trailer(); other && other != this) other->Uncouple();
    // The worlds are compared last because building a rig is what sets them.
    if (!EnsureRig() || !vehicle.EnsureRig() || vehicle.body.world() != body.world()) {
        Debug::LogError("TrailerUnit '" + gameObject().name +
                        "' cannot couple: trailer or truck is not in the physics world");
        return;
    }
    RaycastTruck& truck = *vehicle.rig();
    // Both anchors are in body frames: the default kingpin (0, 1.25, 5.5) less the centre of mass
    // (0, 2, 0) gives (0, -0.75, 5.5).
    joint = std::make_unique<FifthWheelJoint>(body.world()->bulletWorld(), truck.chassis(),
                                              ToBullet(vehicle.fifthWheelInBody()), rig->chassis(),
                                              ToBullet(kingpin - body.centerOfMass()));
    // Each rig's wheel rays ignore the other chassis, so it is not taken for ground.
    truck.raycaster().Ignore(WheelRaycaster::PartnerSlot, &rig->chassis());
    rig->raycaster().Ignore(WheelRaycaster::PartnerSlot, &truck.chassis());
    rig->SetCoupled(true);
    towing = Ref<VehicleController>(&vehicle);
    vehicle.coupledTrailer = Ref<TrailerUnit>(this);
}

void TrailerUnit::Uncouple() {
    // A second call, even one from a detached callback, ends here, so the callbacks run once per
    // coupling.
    if (!joint) return;
    joint.reset();
    if (VehicleController* v = towing.get()) {
        if (v->rig()) v->rig()->raycaster().Ignore(WheelRaycaster::PartnerSlot, nullptr);
        if (v->coupledTrailer.get() == this) v->coupledTrailer.Reset();
    }
    towing.Reset();
    if (rig) {
        rig->raycaster().Ignore(WheelRaycaster::PartnerSlot, nullptr);
        rig->SetCoupled(false);
    }
    onDetached.Invoke();  // the last step: callbacks see the trailer fully uncoupled
}

void TrailerUnit::FollowTruckTeleport(Vector3 fromPosition, Quaternion fromRotation, Vector3 toPosition,
                                      Quaternion toRotation) {
    if (!rig) return;
    // The motion from the truck's old pose to its new one. Applied on the left of the trailer's
    // pose, it keeps the trailer's place relative to the truck: an unturned truck moved 100 m
    // along x shifts the trailer 100 m too.
    const btTransform move = ToBullet(toPosition, toRotation) * ToBullet(fromPosition, fromRotation).inverse();
    btRigidBody& chassis = rig->chassis();
    const btTransform pose = move * chassis.getWorldTransform();
    chassis.setWorldTransform(pose);
    chassis.setInterpolationWorldTransform(pose);
    chassis.setCenterOfMassTransform(pose);
    // Velocities take only the rotation, so the trailer keeps its speed along its new heading.
    chassis.setLinearVelocity(move.getBasis() * chassis.getLinearVelocity());
    chassis.setAngularVelocity(move.getBasis() * chassis.getAngularVelocity());
    rig->ResetWheels();
}

void TrailerUnit::FixedUpdate() {
    EnsureRig();
    // A truck that vanished without uncoupling (destroyed with its trailer still on).
    if (joint && (!towing || !towing->rig())) Uncouple();
}

void TrailerUnit::PrePhysicsStep(float dt) {
    if (!rig) return;
    if (body.TakeTeleport()) rig->ResetWheels();
    if (joint) {
        VehicleController* v = towing.get();
        // With no truck rig to ask, the trailer brakes fully.
        rig->SetBrake(v && v->rig() ? v->rig()->brakeDemand() : 1.0f);
        joint->PreStep(dt);
    }
    rig->PreStep(dt);
}

}  // namespace engine
