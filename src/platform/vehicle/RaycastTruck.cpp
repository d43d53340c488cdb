/*
 * Drives a truck body on Bullet raycast wheels from the throttle, brake, handbrake and steering
 * input. Each PreStep settles the gear first, since the gear decides which pedal drives and which
 * one brakes, then works out drive force and steering angles, writes them to the wheels and
 * finally adds standstill holding and air drag. Steering input, gear and the gear timer carry over
 * between steps, so dt has to match the physics step.
 */
#include "platform/vehicle/RaycastTruck.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/vehicle/StandstillHold.h"
#include "platform/vehicle/SteadyRaycastVehicle.h"
#include "platform/vehicle/WheelRaycaster.h"

namespace engine {

namespace {
constexpr float Gravity = 9.81f;
constexpr float StandstillSpeed = 0.3f;  // m/s: below this a pedal may change the gear
constexpr float GearChangeHold = 0.25f;  // seconds the pedal is held at a standstill first
}  // namespace

RaycastTruck::RaycastTruck(btDiscreteDynamicsWorld& dynamicsWorld, btRigidBody& chassisBody,
                           const Settings& truckSettings)
    : world(dynamicsWorld), body(chassisBody), config(truckSettings) {
    rays = std::make_unique<WheelRaycaster>(world);
    hold = std::make_unique<StandstillHold>();
    rays->Ignore(WheelRaycaster::SelfSlot, &body);
    rays->UseStaticsStamp(PhysicsWorld::StaticsStampOf(world));
    btRaycastVehicle::btVehicleTuning tuning;
    vehicle = std::make_unique<SteadyRaycastVehicle>(tuning, &body, rays.get());
    vehicle->setCoordinateSystem(0, 1, 2);

    float steeredZ = 0, drivenZ = 0;
    int steered = 0, driven = 0;
    // Wheels are added axle by axle, the -x side first. PreStep walks the axles in the same order
    // to find each wheel's index, so both loops must change together.
    for (const Axle& axle : config.axles) {
        WheelSettings wheel = config.wheel;
        wheel.stiffness *= axle.stiffnessScale;
        // Critical damping grows with the square root of stiffness, so a scale of 4 doubles the
        // damping and keeps the damping ratio.
        wheel.dampingCompression *= std::sqrt(axle.stiffnessScale);
        wheel.dampingRelaxation *= std::sqrt(axle.stiffnessScale);
        for (float side : {-1.0f, 1.0f})
            AddRaycastWheel(*vehicle, wheel, btVector3(side * axle.halfTrack, config.connectionY, axle.z),
                            axle.steered);
        if (axle.steered) {
            steeredZ += axle.z;
            ++steered;
            // With several steered axles the last one's half track is used.
            ackermannHalfTrack = axle.halfTrack;
        } else {
            drivenZ += axle.z;
            ++driven;
        }
    }
    // Distance from the mean steered axle to the mean unsteered one, at least 1 m: steered at 2.5
    // with the others at -1 and -2 gives 4 m.
    if (steered > 0 && driven > 0) wheelbaseLength = std::max(1.0f, steeredZ / steered - drivenZ / driven);

    body.setActivationState(DISABLE_DEACTIVATION);
    world.addVehicle(vehicle.get());
}

// Unregisters the vehicle while it still exists, as the world does not own it.
RaycastTruck::~RaycastTruck() { world.removeVehicle(vehicle.get()); }

// Velocity along the chassis's own z axis, so it is negative when rolling backwards and ignores
// sideways sliding.
float RaycastTruck::speedKmh() const {
    const btVector3 forward = body.getWorldTransform().getBasis().getColumn(2);
    return 3.6f * static_cast<float>(body.getLinearVelocity().dot(forward));
}

int RaycastTruck::wheelCount() const { return vehicle->getNumWheels(); }

int RaycastTruck::wheelsOnGround() const {
    int n = 0;
    for (int i = 0; i < vehicle->getNumWheels(); ++i)
        if (vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact) ++n;
    return n;
}

void RaycastTruck::ResetWheels() {
    hold->Release();
    vehicle->resetSuspension();
    for (int i = 0; i < vehicle->getNumWheels(); ++i) {
        btWheelInfo& w = vehicle->getWheelInfo(i);
        w.m_deltaRotation = 0;
        w.m_rotation = 0;
        vehicle->updateWheelTransform(i, true);
    }
}

void RaycastTruck::PreStep(float dt) {
    const float speed = speedKmh() / 3.6f;
    const float speedAbs = std::fabs(speed);

    // Automatic forward/reverse selection at a standstill.
    const bool wantsReverse = !inReverse && input.brake > 0.05f && input.throttle < 0.05f;
    const bool wantsForward = inReverse && input.throttle > 0.05f && input.brake < 0.05f;
    if ((wantsReverse || wantsForward) && speedAbs < StandstillSpeed) {
        // Letting go of the pedal or moving off restarts the count. With a dt of 0.1 the gear
        // flips on the third step, and the pedals below swap roles in that same step.
        gearHold += dt;
        if (gearHold >= GearChangeHold) {
            inReverse = !inReverse;
            gearHold = 0;
        }
    } else {
        gearHold = 0;
    }
    const float drivePedal = std::clamp(inReverse ? input.brake : input.throttle, 0.0f, 1.0f);
    const float brakePedal = std::clamp(inReverse ? input.throttle : input.brake, 0.0f, 1.0f);
    brakeInUse = brakePedal;

    // Engine force, shared by the powered wheels.
    float drive = 0;
    load = 0;
    // The slightest braking pedal cuts the drive entirely.
    if (engineOn && drivePedal > 0 && brakePedal <= 0) {
        const float top = (inReverse ? config.reverseTopSpeedKmh : config.topSpeedKmh) / 3.6f;
        // Drive fades out over the last 1.5 m/s below top speed: with a top of 25 m/s, 24.25 m/s
        // leaves half.
        const float fade = std::clamp((top - speedAbs) / 1.5f, 0.0f, 1.0f);
        const float maxForce = inReverse ? config.reverseDriveForce : config.maxDriveForce;
        // Force is power over speed, capped at low speed: 300000 W at 20 m/s allows 15000 N. The
        // 0.1 floor avoids dividing by zero at rest.
        drive = drivePedal * fade * std::min(maxForce, config.enginePower / std::max(speedAbs, 0.1f));
        load = drivePedal * fade;
        if (inReverse) drive = -drive;
    }

    const int wheels = vehicle->getNumWheels();
    // Counts wheels, two per axle, because the drive and handbrake forces are divided per wheel.
    int powered = 0;
    for (const Axle& axle : config.axles)
        if (axle.powered) powered += 2;
    const float mass = body.getMass();
    const float brakePerWheel = brakePedal * config.maxBrakeForce / static_cast<float>(wheels);
    const float rollingPerWheel = config.rollingResistance * mass * Gravity / static_cast<float>(wheels);
    const float handbrakePerWheel = input.handbrake && powered > 0 ? config.handbrakeForce / powered : 0.0f;

    // Steering: the wheel turns in more slowly the faster the truck goes (a key held for a moment
    // at speed is a small correction, not a swerve) and springs back to centre quickly once let
    // go; the lock shrinks with speed so that full input stays below the lateral limit.
    const float wantedSteer = std::clamp(input.steer, -1.0f, 1.0f);
    // True when the driver asks for less deflection than now, or for the opposite side.
    const bool returning = std::fabs(wantedSteer) < std::fabs(steerInput) || wantedSteer * steerInput < 0;
    // At steerRateHalfSpeed the turn-in rate is half its standstill value; the return rate does
    // not depend on speed.
    const float rate =
        (returning ? config.steerReturnRate : config.steerRate / (1.0f + speedAbs / config.steerRateHalfSpeed)) * dt;
    steerInput += std::clamp(wantedSteer - steerInput, -rate, rate);
    const float maxLock = config.maxSteerAngleDeg * Mathf::Deg2Rad;
    // A turn of radius R needs v*v/R of lateral acceleration and a steering angle of
    // atan(wheelbase/R). With a 4 m wheelbase, 3 m/s2 and 10 m/s that is atan(0.12), about 6.8
    // degrees.
    const float speedLock = std::atan(wheelbaseLength * config.maxLateralAccel / std::max(speedAbs * speedAbs, 1e-3f));
    steerAngle = steerInput * std::min(maxLock, speedLock);
    float innerAngle = steerAngle, outerAngle = steerAngle;
    if (std::fabs(steerAngle) > 1e-4f) {
        // Ackermann steering: both front wheels circle one centre, so the inner one turns more. A
        // 4 m wheelbase, 10 m radius and 1 m half track give about 24 degrees inside and 20
        // outside. The 0.5 m floor keeps the inner radius positive in very tight turns, and
        // near-zero angles skip this because the radius would become huge.
        const float radius = wheelbaseLength / std::tan(std::fabs(steerAngle));
        innerAngle =
            std::copysign(std::atan(wheelbaseLength / std::max(radius - ackermannHalfTrack, 0.5f)), steerAngle);
        outerAngle = std::copysign(std::atan(wheelbaseLength / (radius + ackermannHalfTrack)), steerAngle);
    }

    int index = 0;
    for (const Axle& axle : config.axles) {
        for (int side = 0; side < 2; ++side, ++index) {
            const bool rightSide = side == 1;
            // Turning right (positive angle), the right wheel is the inner one.
            const float angle = axle.steered ? ((rightSide == (steerAngle > 0)) ? innerAngle : outerAngle) : 0.0f;
            vehicle->setSteeringValue(angle, index);
            const float engineForce = axle.powered && powered > 0 ? drive / powered : 0.0f;
            // The handbrake acts on powered wheels only, and any brake force on a wheel replaces
            // its engine force.
            float brakeForce = brakePerWheel + (axle.powered ? handbrakePerWheel : 0.0f);
            // Rolling resistance is applied as a light brake, only on wheels that are neither
            // braked nor driven.
            if (brakeForce <= 0 && engineForce == 0) brakeForce = rollingPerWheel;
            // Bullet ignores the brake of a wheel with engine force, and takes the brake as an
            // impulse per step.
            vehicle->applyEngineForce(brakeForce > 0 ? 0.0f : engineForce, index);
            vehicle->setBrake(brakeForce * dt, index);
        }
    }

    // Parked on a slope, the brakes hold the truck where Bullet's wheels would let it creep.
    const float holding =
        drive != 0 ? 0.0f : (input.handbrake ? config.handbrakeForce : 0.0f) + brakePedal * config.maxBrakeForce;
    // The holding force is a total for the whole truck, not a share per wheel, and is 0 whenever
    // there is drive.
    hold->Apply(body, *vehicle, holding, dt);

    // Air drag, horizontal.
    btVector3 v = body.getLinearVelocity();
    // Vertical speed is dropped so that drag does not slow a fall.
    v.setY(0);
    const btScalar vLen = v.length();
    // Drag grows with the square of speed: v times its own length gives 100 at 10 m/s and 400 at
    // 20, before the coefficient.
    if (vLen > 0.01f) body.applyCentralForce(-v * vLen * config.dragCoefficient);
}

}  // namespace engine
