#pragma once
// VehicleController: a drivable heavy truck (a tractor unit) on Bullet's raycast vehicle.
//
// Put it on the truck's root object with the chassis colliders on it or its children; it adds a
// Rigidbody when there is none. The settings below are read at the first fixed step after the
// component is enabled; every point in them is in the truck object's own frame (origin on the
// ground under the chassis, +z forward, metres), not the body's.
//
// Each fixed step (FixedUpdate, before the physics step) it takes the driver's input (the
// shared VehicleInputSettings when it is the active player vehicle with `playerInput` set,
// otherwise whatever SetInput gave it), drains the fuel tank by the engine's load, stops the
// engine when the tank is empty, and turns the last step's collision impulse into damage.
#include <functional>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Signal.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/vehicle/FuelTank.h"
#include "platform/vehicle/RaycastTruck.h"
#include "platform/vehicle/VehicleBody.h"
#include "platform/vehicle/VehicleInput.h"

namespace engine {

class Rigidbody;
class TrailerUnit;

class VehicleController : public Component, public PhysicsWorld::StepListener {
public:
    VehicleController();
    ~VehicleController() override;

    // ---- settings ----
    float mass = 8000.0f;  // kg
    Vector3 centerOfMass{0.0f, 1.05f, 0.3f};
    RaycastTruck::Settings settings;         // axles (z), wheel height (connectionY), engine, brakes, steering
    Vector3 fifthWheel{0.0f, 1.25f, -2.1f};  // where a trailer's kingpin sits
    bool isPlayerVehicle = true;             // becomes the active player vehicle when enabled
    bool playerInput = true;                 // drive from VehicleInputSettings while active
    bool startEngineOnAwake = true;
    FuelTank fuelTank;
    // Damage: a knock that changes the truck's speed by more than `damageThreshold` (m/s) costs
    // `damagePerSpeed` points per m/s above it. Damage runs from 0 (as new) to 100 (wrecked).
    float damageThreshold = 1.5f;
    float damagePerSpeed = 4.0f;

    // ---- driving ----
    void SetInput(const VehicleInput& value) { scriptedInput = value; }
    void SetInput(float throttle, float brake, float steer, bool handbrake) {
        scriptedInput = {throttle, brake, steer, handbrake};
    }
    // The input used in the last step.
    const VehicleInput& input() const { return appliedInput; }

    // An empty tank does not start.
    void StartEngine();
    void StopEngine();
    bool engineRunning() const { return engineOn; }

    float speedKmh() const;  // signed: negative while reversing
    bool reversing() const;
    float engineLoad() const;
    int wheelsOnGround() const;
    int wheelCount() const;

    // ---- condition ----
    float damage() const { return damageAmount; }
    void Repair();
    // Called with the points each knock added.
    Signal<float> OnDamaged;

    Rigidbody* GetRigidbody() const { return body.rigidbody(); }
    TrailerUnit* trailer() const { return coupledTrailer.get(); }

    // The vehicle the player drives: the last one enabled with `isPlayerVehicle`; null when it
    // is gone or disabled.
    static VehicleController* ActivePlayerVehicle();
    static void SetActivePlayerVehicle(VehicleController* vehicle);

    // For the vehicle package: the raycast rig, built at the first fixed step (EnsureRig builds
    // it now). Null while disabled.
    RaycastTruck* rig() const { return truck.get(); }
    bool EnsureRig();
    Vector3 fifthWheelInBody() const { return fifthWheel - body.centerOfMass(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void PrePhysicsStep(float dt) override;

private:
    friend class TrailerUnit;
    void DropRig();

    VehicleBody body;
    Ref<TrailerUnit> coupledTrailer;
    std::unique_ptr<RaycastTruck> truck;
    VehicleInput scriptedInput;
    VehicleInput appliedInput;
    bool engineOn = false;
    float damageAmount = 0;

    static inline Ref<VehicleController> active;
};

}  // namespace engine
