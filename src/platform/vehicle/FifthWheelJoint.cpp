#include "platform/vehicle/FifthWheelJoint.h"

namespace engine {

namespace {
constexpr float MaxPitch = 0.26f;  // radians, about 15 degrees, nose up or down
constexpr float MaxRoll = 0.035f;  // radians, about 2 degrees of play
constexpr float MaxYaw = 1.45f;    // radians, about 83 degrees: the cab stops a jackknife
}  // namespace

FifthWheelJoint::FifthWheelJoint(btDiscreteDynamicsWorld& dynamicsWorld, btRigidBody& truck,
                                 const btVector3& fifthWheel, btRigidBody& trailer, const btVector3& kingpinPoint)
    : world(dynamicsWorld), truckBody(truck), trailerBody(trailer), seat(fifthWheel), kingpin(kingpinPoint) {
    const btTransform& truckPose = truck.getCenterOfMassTransform();
    const btTransform& trailerPose = trailer.getCenterOfMassTransform();
    pivotOnTruck = truckPose.invXform(trailerPose * kingpin);

    // The joint's frames share the truck's axes at coupling, so pitch and roll are measured from
    // the pose the two had then. Yaw comes first in the YXZ order, so a wide articulation never
    // meets the gimbal singularity of the middle axis (pitch, which stays small).
    frameOnTruck.setIdentity();
    frameOnTruck.setOrigin(pivotOnTruck);
    btTransform frameOnTrailer;
    frameOnTrailer.setBasis(trailerPose.getBasis().transpose() * truckPose.getBasis());
    frameOnTrailer.setOrigin(kingpin);
    joint = std::make_unique<btGeneric6DofSpring2Constraint>(truck, trailer, frameOnTruck, frameOnTrailer, RO_YXZ);
    joint->setLinearLowerLimit(btVector3(0, 0, 0));
    joint->setLinearUpperLimit(btVector3(0, 0, 0));
    joint->setAngularLowerLimit(btVector3(-MaxPitch, -MaxYaw, -MaxRoll));
    joint->setAngularUpperLimit(btVector3(MaxPitch, MaxYaw, MaxRoll));
    for (int axis = 0; axis < 6; ++axis) {
        joint->setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, axis);
        joint->setParam(BT_CONSTRAINT_STOP_CFM, 0.0f, axis);
    }
    world.addConstraint(joint.get(), true);
}

FifthWheelJoint::~FifthWheelJoint() { world.removeConstraint(joint.get()); }

void FifthWheelJoint::PreStep(float dt) {
    if (pivotOnTruck == seat) return;
    const btVector3 toSeat = seat - pivotOnTruck;
    const btScalar step = PullInSpeed * dt;
    pivotOnTruck = toSeat.length() <= step ? seat : pivotOnTruck + toSeat.normalized() * step;
    frameOnTruck.setOrigin(pivotOnTruck);
    joint->setFrames(frameOnTruck, joint->getFrameOffsetB());
}

btVector3 FifthWheelJoint::kingpinWorld() const { return trailerBody.getCenterOfMassTransform() * kingpin; }

float FifthWheelJoint::hitchError() const {
    const btVector3 onTruck = truckBody.getCenterOfMassTransform() * pivotOnTruck;
    return static_cast<float>((onTruck - kingpinWorld()).length());
}

}  // namespace engine
