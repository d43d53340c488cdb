#pragma once
// RaycastTrailer: a semi-trailer's unpowered raycast wheels and its landing legs.
//
// Points in Settings are in the chassis body's frame (metres from the centre of mass, +z
// forward). The landing legs are two more raycast "wheels" under the front that reach the road
// only while uncoupled, so a trailer standing alone rests on its legs instead of tipping onto its
// nose; coupled, they are cranked up (their rays become too short to reach the road). Standing
// alone the parking brake holds every wheel and the feet grip.
#include <memory>
#include <vector>

#include "platform/vehicle/WheelSettings.h"

class btDiscreteDynamicsWorld;
class btRigidBody;
class btRaycastVehicle;

namespace engine {

class StandstillHold;
class WheelRaycaster;

class RaycastTrailer {
public:
    struct Settings {
        std::vector<float> axleZ;  // one entry per axle
        float halfTrack = 0.95f;
        float connectionY = -1.15f;  // wheel rays start below the deck
        WheelSettings wheel{0.52f, 0.45f, 0.30f, 10.0f, 0.8f, 1.1f, 4.0e5f, 1.0f, 0.25f};
        float legsZ = 4.0f;
        float legsHalfTrack = 0.9f;
        float legsConnectionY = -0.75f;  // the deck's underside
        WheelSettings legs{0.08f, 1.30f, 0.15f, 50.0f, 4.0f, 4.0f, 6.0e5f, 1.0f, 0.25f};
        float maxBrakeForce = 118000.0f;     // newtons, all wheels, full pedal
        float parkingBrakeForce = 60000.0f;  // newtons, all wheels and feet, while uncoupled
        float rollingResistance = 0.008f;
    };

    RaycastTrailer(btDiscreteDynamicsWorld& dynamicsWorld, btRigidBody& chassisBody, const Settings& trailerSettings);
    ~RaycastTrailer();
    RaycastTrailer(const RaycastTrailer&) = delete;
    RaycastTrailer& operator=(const RaycastTrailer&) = delete;

    // Coupled: legs up, brakes follow the towing truck's pedal. Uncoupled: legs down, parked.
    void SetCoupled(bool value);
    bool coupled() const { return isCoupled; }
    void SetBrake(float pedal) { brakePedal = pedal; }

    void PreStep(float dt);
    void ResetWheels();

    int wheelCount() const { return legsIndex; }  // road wheels, without the legs
    int wheelsOnGround() const;                   // road wheels touching
    bool legsOnGround() const;

    btRaycastVehicle& raycastVehicle() { return *vehicle; }
    WheelRaycaster& raycaster() { return *rays; }
    btRigidBody& chassis() { return body; }
    const Settings& settings() const { return config; }

private:
    void SetLegsDown(bool down);

    btDiscreteDynamicsWorld& world;
    btRigidBody& body;
    Settings config;
    std::unique_ptr<WheelRaycaster> rays;
    std::unique_ptr<btRaycastVehicle> vehicle;
    int legsIndex = 0;  // the two legs come after the road wheels
    bool isCoupled = false;
    float brakePedal = 0;
    std::unique_ptr<StandstillHold> hold;
};

}  // namespace engine
