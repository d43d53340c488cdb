/*
 * Runs a drivable truck in two phases per step. FixedUpdate builds the rig if needed, picks the
 * input, drains fuel and counts damage; PrePhysicsStep hands that input and the engine state to
 * the rig just before Bullet moves it. The engine flag lives here and is copied to the rig, so it
 * outlasts a rig dropped on disable.
 */
#include "platform/vehicle/VehicleController.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/SteadyRaycastVehicle.h"
#include "platform/vehicle/TrailerUnit.h"
#include "platform/vehicle/VehicleInputSettings.h"
#include "platform/vehicle/WheelRaycaster.h"

namespace engine {

VehicleController::VehicleController() {
    // A three-axle tractor: steered front axle, two driven rear axles (twin tyres as one wheel).
    settings.axles = {
        {2.3f, 1.0f, true, false, 1.0f},
        {-1.6f, 0.95f, false, true, 1.4f},
        {-2.9f, 0.95f, false, true, 1.4f},
    };
    settings.connectionY = 0.85f;
}

VehicleController::~VehicleController() { DropRig(); }

void VehicleController::Awake() {
    body.Attach(*this, mass);
    if (startEngineOnAwake && !fuelTank.empty()) engineOn = true;
}

void VehicleController::OnEnable() {
    if (isPlayerVehicle) active = Ref<VehicleController>(this);
}

void VehicleController::OnDisable() {
    // The trailer lets go first, while the truck's rig is still there for Uncouple to reset its
    // raycaster.
    if (TrailerUnit* t = coupledTrailer.get()) t->Uncouple();
    DropRig();
    if (active.get() == this) active.Reset();
}

void VehicleController::DropRig() {
    body.Drop(*this);
    truck.reset();
}

bool VehicleController::EnsureRig() {
    if (truck) return true;
    btRigidBody* chassis = body.Build(*this, mass, centerOfMass);
    if (!chassis) return false;
    // The rig works in the body's frame, whose origin is the centre of mass.
    RaycastTruck::Settings s = settings;
    // Only the copy is shifted, so rebuilding does not shift twice. By default the front axle goes
    // from 2.3 to 2.0, and connectionY from 0.85 to -0.2.
    for (RaycastTruck::Axle& axle : s.axles) axle.z -= centerOfMass.z;
    s.connectionY -= centerOfMass.y;
    truck = std::make_unique<RaycastTruck>(body.world()->bulletWorld(), *chassis, s);
    truck->SetEngineRunning(engineOn);
    body.Listen(*this);
    return true;
}

void VehicleController::FixedUpdate() {
    if (!EnsureRig()) return;
    Rigidbody& rb = *body.rigidbody();

    appliedInput = playerInput && ActivePlayerVehicle() == this ? VehicleInputSettings::Read() : scriptedInput;

    // Fuel, by the load of the last step.
    if (engineOn) {
        const float dt = Time::fixedDeltaTime();
        const float load = truck->engineLoad();
        // Blends the two drain rates by load: 0 gives idleDrain, 1 gives fullLoadDrain and 0.5 the
        // midpoint, each per second.
        fuelTank.level -= (fuelTank.idleDrain + (fuelTank.fullLoadDrain - fuelTank.idleDrain) * load) * dt;
        if (fuelTank.level <= 0) {
            fuelTank.level = 0;
            StopEngine();
        }
    }

    // Damage from the hardest knock of the last step.
    const float knock = rb.lastCollisionImpulse() / std::max(rb.mass(), 1.0f);
    // Impulse over mass is a change of speed in m/s. With the defaults, 28000 N s on 8000 kg is
    // 3.5 m/s, 2 above the threshold, which costs 8 points.
    if (knock > damageThreshold && damageAmount < 100.0f) {
        // Capped at what is left up to 100, so at 97 points that same knock adds, and reports,
        // only 3.
        const float added = std::min(100.0f - damageAmount, (knock - damageThreshold) * damagePerSpeed);
        damageAmount += added;
        OnDamaged.Invoke(added);
    }
}

void VehicleController::PrePhysicsStep(float dt) {
    if (!truck) return;
    if (body.TakeTeleport()) {
        truck->ResetWheels();
        const Rigidbody& rb = *body.rigidbody();
        // The trailer is carried along before either rig is stepped from here, so the joint sees
        // no gap between the old and new places.
        if (TrailerUnit* t = coupledTrailer.get())
            t->FollowTruckTeleport(rb.teleportedFromPosition(), rb.teleportedFromRotation(), rb.position(),
                                   rb.rotation());
    }
    truck->SetInput(appliedInput);
    truck->SetEngineRunning(engineOn);
    truck->PreStep(dt);
}

void VehicleController::StartEngine() {
    // Without a rig the flag is still set, and EnsureRig passes it on when the rig is built.
    if (fuelTank.empty()) return;
    engineOn = true;
    if (truck) truck->SetEngineRunning(true);
}

void VehicleController::StopEngine() {
    engineOn = false;
    if (truck) truck->SetEngineRunning(false);
}

void VehicleController::Repair() { damageAmount = 0; }

float VehicleController::speedKmh() const { return truck ? truck->speedKmh() : 0.0f; }
bool VehicleController::reversing() const { return truck && truck->reversing(); }
// Checks engineOn as well because the rig's load is a value kept from its last step.
float VehicleController::engineLoad() const { return truck && engineOn ? truck->engineLoad() : 0.0f; }
int VehicleController::wheelsOnGround() const { return truck ? truck->wheelsOnGround() : 0; }
int VehicleController::wheelCount() const {
    // Before the rig exists the count comes from the settings, two wheels per axle: 6 for the
    // default three.
    return truck ? truck->wheelCount() : static_cast<int>(settings.axles.size()) * 2;
}

VehicleController* VehicleController::ActivePlayerVehicle() {
    VehicleController* v = active.get();
    // Checked on each call, so clearing isPlayerVehicle while driving takes effect at once, and a
    // vehicle set active without that flag is not returned.
    return v && v->isPlayerVehicle && v->isActiveAndEnabled() ? v : nullptr;
}

void VehicleController::SetActivePlayerVehicle(VehicleController* vehicle) { active = Ref<VehicleController>(vehicle); }

}  // namespace engine
