/*
 * Rolls a trailer body on Bullet raycast wheels, with two landing legs appended to the same wheel
 * list as extra wheels. Coupling switches the legs between full length and retracted, and picks
 * which brake applies. PreStep turns that state and the stored pedal into wheel brakes and one
 * total holding force, so its dt has to be the length of the physics step that follows.
 */
#include "platform/vehicle/RaycastTrailer.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/vehicle/StandstillHold.h"
#include "platform/vehicle/SteadyRaycastVehicle.h"
#include "platform/vehicle/WheelRaycaster.h"

namespace engine {

namespace {
constexpr float Gravity = 9.81f;
constexpr float RetractedLength = 0.0f;
}  // namespace

RaycastTrailer::RaycastTrailer(btDiscreteDynamicsWorld& dynamicsWorld, btRigidBody& chassisBody,
                               const Settings& trailerSettings)
    : world(dynamicsWorld), body(chassisBody), config(trailerSettings) {
    // Created before the vehicle, which keeps a raw pointer to it.
    rays = std::make_unique<WheelRaycaster>(world);
    hold = std::make_unique<StandstillHold>();
    rays->Ignore(WheelRaycaster::SelfSlot, &body);
    rays->UseStaticsStamp(PhysicsWorld::StaticsStampOf(world));
    btRaycastVehicle::btVehicleTuning tuning;
    vehicle = std::make_unique<SteadyRaycastVehicle>(tuning, &body, rays.get());
    vehicle->setCoordinateSystem(0, 1, 2);
    for (float z : config.axleZ)
        for (float side : {-1.0f, 1.0f})
            AddRaycastWheel(*vehicle, config.wheel, btVector3(side * config.halfTrack, config.connectionY, z), false);
    // Road wheels take the indices below legsIndex and legs the rest: two axles give wheels 0 to 3
    // and legs 4 and 5. The other methods rely on this order.
    legsIndex = vehicle->getNumWheels();
    for (float side : {-1.0f, 1.0f})
        AddRaycastWheel(*vehicle, config.legs,
                        btVector3(side * config.legsHalfTrack, config.legsConnectionY, config.legsZ), false);
    body.setActivationState(DISABLE_DEACTIVATION);
    world.addVehicle(vehicle.get());
    // Matches isCoupled, which starts out false.
    SetLegsDown(true);
}

// The world holds only a raw pointer, so the vehicle has to leave it before being destroyed.
RaycastTrailer::~RaycastTrailer() { world.removeVehicle(vehicle.get()); }

void RaycastTrailer::SetLegsDown(bool down) {
    for (int i = legsIndex; i < vehicle->getNumWheels(); ++i) {
        btWheelInfo& leg = vehicle->getWheelInfo(i);
        leg.m_suspensionRestLength1 = down ? config.legs.restLength : RetractedLength;
        // Bullet wants this travel in centimetres, so 0.15 m becomes 15.
        leg.m_maxSuspensionTravelCm = down ? config.legs.maxTravel * 100.0f : 0.0f;
        leg.m_frictionSlip = down ? config.legs.frictionSlip : 0.0f;
    }
}

void RaycastTrailer::SetCoupled(bool value) {
    isCoupled = value;
    SetLegsDown(!value);
    // Clears the towing pedal so that a stale value does not brake the trailer at its next
    // coupling.
    if (!value) brakePedal = 0;
}

int RaycastTrailer::wheelsOnGround() const {
    int n = 0;
    for (int i = 0; i < legsIndex; ++i)
        if (vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact) ++n;
    return n;
}

bool RaycastTrailer::legsOnGround() const {
    for (int i = legsIndex; i < vehicle->getNumWheels(); ++i)
        if (vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact) return true;
    return false;
}

void RaycastTrailer::ResetWheels() {
    hold->Release();
    vehicle->resetSuspension();
    for (int i = 0; i < vehicle->getNumWheels(); ++i) vehicle->updateWheelTransform(i, true);
}

void RaycastTrailer::PreStep(float dt) {
    const int all = vehicle->getNumWheels();
    const float roadBrake = isCoupled ? std::clamp(brakePedal, 0.0f, 1.0f) * config.maxBrakeForce / legsIndex
                                      : config.parkingBrakeForce / all;
    // The divisor is at least 1, so a trailer without axles does not divide by zero.
    const float rolling = config.rollingResistance * body.getMass() * Gravity / std::max(legsIndex, 1);
    for (int i = 0; i < all; ++i) {
        // Rolling resistance is a floor under the road brake, not an addition to it.
        float brake =
            i < legsIndex ? std::max(roadBrake, rolling) : (isCoupled ? 0.0f : config.parkingBrakeForce / all);
        vehicle->applyEngineForce(0, i);
        vehicle->setSteeringValue(0, i);
        vehicle->setBrake(brake * dt, i);
    }
    const float holding =
        isCoupled ? std::clamp(brakePedal, 0.0f, 1.0f) * config.maxBrakeForce : config.parkingBrakeForce;
    hold->Apply(body, *vehicle, holding, dt);
}

}  // namespace engine
