#pragma once
// RaycastTruck: a heavy tractor on Bullet's raycast vehicle, with a simple drivetrain.
//
// It drives a chassis body it does not own (the Rigidbody's, or a test's). Every point in
// Settings is in the chassis body's frame, i.e. metres from the centre of mass, +z forward.
// Call PreStep once before each world step: it turns the input into engine force, brakes and
// steering. Gears are automatic: the brake pedal held at a standstill selects reverse, where it
// drives backwards and the accelerator brakes; the accelerator at a standstill selects forward.
#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/vehicle/VehicleInput.h"
#include "platform/vehicle/WheelSettings.h"

class btDiscreteDynamicsWorld;
class btRigidBody;
class btRaycastVehicle;

namespace engine {

class StandstillHold;
class WheelRaycaster;

class RaycastTruck {
public:
    struct Axle {
        float z = 0;             // along the chassis
        float halfTrack = 1.0f;  // wheel centre to the chassis centre line
        bool steered = false;
        bool powered = false;
        float stiffnessScale = 1.0f;  // rear axles carry the trailer and run stiffer
    };

    struct Settings {
        std::vector<Axle> axles;
        float connectionY = -0.2f;  // height of the wheel rays' start
        WheelSettings wheel;
        float enginePower = 330000.0f;   // watts at the wheels
        float maxDriveForce = 50000.0f;  // newtons, all powered wheels together
        float reverseDriveForce = 25000.0f;
        float topSpeedKmh = 100.0f;
        float reverseTopSpeedKmh = 15.0f;
        float maxBrakeForce = 55000.0f;    // newtons, all wheels together
        float handbrakeForce = 40000.0f;   // newtons, powered wheels
        float rollingResistance = 0.008f;  // times the weight, while rolling
        float dragCoefficient = 3.3f;      // newtons per (m/s)^2
        float maxSteerAngleDeg = 35.0f;
        float maxLateralAccel = 3.0f;      // the steering lock shrinks with speed to keep below this
        float steerRate = 2.0f;            // steer input units per second at a standstill (full lock in half a second)
        float steerRateHalfSpeed = 12.0f;  // m/s at which the wheel turns in at half that rate
        float steerReturnRate = 3.5f;      // units per second back towards centre
    };

    RaycastTruck(btDiscreteDynamicsWorld& dynamicsWorld, btRigidBody& chassisBody, const Settings& truckSettings);
    ~RaycastTruck();
    RaycastTruck(const RaycastTruck&) = delete;
    RaycastTruck& operator=(const RaycastTruck&) = delete;

    void SetInput(const VehicleInput& value) { input = value; }
    const VehicleInput& currentInput() const { return input; }
    void SetEngineRunning(bool running) { engineOn = running; }
    bool engineRunning() const { return engineOn; }

    void PreStep(float dt);
    // Forgets the wheels' spin and suspension state after the chassis was moved by hand.
    void ResetWheels();

    // Signed speed along the chassis forward, km/h.
    float speedKmh() const;
    bool reversing() const { return inReverse; }
    // The brakes in use this step, 0..1: the pedal, or full while the handbrake is on (a towed
    // trailer brakes with it, as its spring brakes do on a parked rig).
    float brakeDemand() const { return input.handbrake ? 1.0f : brakeInUse; }
    // Share of the engine's power in use, 0..1 (0 with the engine off).
    float engineLoad() const { return load; }
    float steeringAngleDeg() const { return steerAngle * Mathf::Rad2Deg; }
    // Where the steering wheel stands now, -1..1 (it follows the input at the steer rate).
    float currentSteer() const { return steerInput; }
    int wheelsOnGround() const;
    int wheelCount() const;
    float wheelbase() const { return wheelbaseLength; }

    btRaycastVehicle& raycastVehicle() { return *vehicle; }
    const btRaycastVehicle& raycastVehicle() const { return *vehicle; }
    WheelRaycaster& raycaster() { return *rays; }
    btRigidBody& chassis() { return body; }
    const Settings& settings() const { return config; }

private:
    btDiscreteDynamicsWorld& world;
    btRigidBody& body;
    Settings config;
    std::unique_ptr<WheelRaycaster> rays;
    std::unique_ptr<btRaycastVehicle> vehicle;
    VehicleInput input;
    bool engineOn = true;
    bool inReverse = false;
    float gearHold = 0;    // seconds a gear-changing pedal has been held at a standstill
    float steerInput = 0;  // smoothed steer, -1..1
    float steerAngle = 0;  // radians, positive to the right
    float load = 0;
    float brakeInUse = 0;
    float wheelbaseLength = 4.5f;
    float ackermannHalfTrack = 1.0f;
    std::unique_ptr<StandstillHold> hold;
};

}  // namespace engine
