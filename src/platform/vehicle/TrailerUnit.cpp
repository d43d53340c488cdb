#include "platform/vehicle/TrailerUnit.h"

#include <btBulletDynamicsCommon.h>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"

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

void TrailerUnit::Awake() {
    Rigidbody* rb = GetComponent<Rigidbody>();
    if (!rb) rb = gameObject().AddComponent<Rigidbody>();
    rigidbody = Ref<Rigidbody>(rb);
    rb->SetMass(mass);
    rb->SetCanSleep(false);
}

void TrailerUnit::OnDisable() {
    Uncouple();
    DropRig();
}

void TrailerUnit::DropRig() {
    if (world) world->RemoveStepListener(this);
    world = nullptr;
    rig.reset();
}

bool TrailerUnit::EnsureRig() {
    if (rig) return true;
    Rigidbody* rb = rigidbody.get();
    if (!rb || !rb->isActiveAndEnabled()) return false;
    rb->SetMass(mass);
    rb->SetCenterOfMass(centerOfMass);
    PhysicsWorld& physics = PhysicsWorld::Of(gameObject().scene());
    btRigidBody* body = physics.Build(*rb);
    if (!body) return false;
    bodyCenterOfMass = centerOfMass;
    RaycastTrailer::Settings s = settings;
    for (float& z : s.axleZ) z -= centerOfMass.z;
    s.connectionY -= centerOfMass.y;
    s.legsConnectionY -= centerOfMass.y;
    s.legsZ -= centerOfMass.z;
    rig = std::make_unique<RaycastTrailer>(physics.bulletWorld(), *body, s);
    world = &physics;
    world->AddStepListener(this);
    seenTeleports = rb->teleportCount();
    return true;
}

Vector3 TrailerUnit::kingpinWorld() const {
    if (joint) return FromBullet(joint->kingpinWorld());
    return transform().TransformPoint(kingpin);
}

void TrailerUnit::Couple(VehicleController& vehicle) {
    if (joint && towing.get() == &vehicle) return;
    if (joint) Uncouple();
    if (TrailerUnit* other = vehicle.trailer(); other && other != this) other->Uncouple();
    if (!EnsureRig() || !vehicle.EnsureRig() || vehicle.world != world) {
        Debug::LogError("TrailerUnit '" + gameObject().name + "' cannot couple: trailer or truck is not in the physics world");
        return;
    }
    RaycastTruck& truck = *vehicle.rig();
    joint = std::make_unique<FifthWheelJoint>(world->bulletWorld(), truck.chassis(), ToBullet(vehicle.fifthWheelInBody()),
                                              rig->chassis(), ToBullet(kingpin - bodyCenterOfMass));
    truck.raycaster().Ignore(WheelRaycaster::PartnerSlot, &rig->chassis());
    rig->raycaster().Ignore(WheelRaycaster::PartnerSlot, &truck.chassis());
    rig->SetCoupled(true);
    towing = Ref<VehicleController>(&vehicle);
    vehicle.coupledTrailer = Ref<TrailerUnit>(this);
}

void TrailerUnit::Uncouple() {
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
    const btTransform move = ToBullet(toPosition, toRotation) * ToBullet(fromPosition, fromRotation).inverse();
    btRigidBody& body = rig->chassis();
    const btTransform pose = move * body.getWorldTransform();
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    body.setCenterOfMassTransform(pose);
    body.setLinearVelocity(move.getBasis() * body.getLinearVelocity());
    body.setAngularVelocity(move.getBasis() * body.getAngularVelocity());
    rig->ResetWheels();
}

void TrailerUnit::FixedUpdate() {
    EnsureRig();
    // A truck that vanished without uncoupling (destroyed with its trailer still on).
    if (joint && (!towing || !towing->rig())) Uncouple();
}

void TrailerUnit::PrePhysicsStep(float dt) {
    if (!rig) return;
    if (Rigidbody* rb = rigidbody.get(); rb && rb->teleportCount() != seenTeleports) {
        seenTeleports = rb->teleportCount();
        rig->ResetWheels();
    }
    if (joint) {
        VehicleController* v = towing.get();
        rig->SetBrake(v && v->rig() ? v->rig()->brakeDemand() : 1.0f);
        joint->PreStep(dt);
    }
    rig->PreStep(dt);
}

}  // namespace engine
