#pragma once
// TrailerUnit: a semi-trailer towed at the fifth wheel of a VehicleController.
//
// Put it on the trailer's root object with the trailer's colliders; it adds a Rigidbody when
// there is none. Settings are read at the first fixed step after it is enabled, points in the
// trailer object's own frame (origin on the ground under the trailer, +z towards the truck).
// Uncoupled it stands on its landing legs with the parking brake on; coupled the legs are up
// and its brakes follow the truck's.
//
// Couple(vehicle) locks the kingpin into the truck's fifth wheel wherever the two are (the
// joint then draws them together at walking pace); Uncouple() releases it and, as its very
// last step, calls every on-detached callback, which may unsubscribe themselves.
#include <functional>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Signal.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/vehicle/RaycastTrailer.h"
#include "platform/vehicle/VehicleBody.h"

namespace engine {

class FifthWheelJoint;
class Rigidbody;
class VehicleController;

class TrailerUnit : public Component, public PhysicsWorld::StepListener {
public:
    TrailerUnit();
    ~TrailerUnit() override;

    // ---- settings ----
    float mass = 20000.0f;  // kg, loaded
    Vector3 centerOfMass{0.0f, 2.0f, 0.0f};
    RaycastTrailer::Settings settings;  // axles, wheel height, legs, brakes
    Vector3 kingpin{0.0f, 1.25f, 5.5f};

    void Couple(VehicleController& vehicle);
    void Uncouple();
    bool attached() const { return joint != nullptr; }
    VehicleController* vehicle() const { return towing.get(); }

    SubscriptionToken AddOnDetached(std::function<void()> callback) {
        return onDetached.Subscribe(std::move(callback));
    }
    // The same, skipped once `subscriber` is destroyed: for a component that subscribes one of its
    // own operations and may go before the trailer does.
    SubscriptionToken AddOnDetached(Component& subscriber, std::function<void()> callback) {
        return onDetached.Subscribe([alive = Ref<Component>(&subscriber), fn = std::move(callback)] {
            if (alive) fn();
        });
    }
    void RemoveOnDetached(SubscriptionToken token) { onDetached.Unsubscribe(token); }

    Rigidbody* GetRigidbody() const { return body.rigidbody(); }
    // Distance between the kingpin and where the joint holds it, metres (0 when uncoupled).
    float hitchError() const;
    Vector3 kingpinWorld() const;
    bool legsOnGround() const { return rig && rig->legsOnGround(); }
    int wheelsOnGround() const { return rig ? rig->wheelsOnGround() : 0; }
    int wheelCount() const { return static_cast<int>(settings.axleZ.size()) * 2; }

    RaycastTrailer* trailerRig() const { return rig.get(); }
    // The towing truck was put somewhere else by code: carry the trailer along rigidly, so the
    // joint is not asked to drag 20 t across the gap. Poses are the truck object's.
    void FollowTruckTeleport(Vector3 fromPosition, Quaternion fromRotation, Vector3 toPosition, Quaternion toRotation);
    bool EnsureRig();

protected:
    void Awake() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void PrePhysicsStep(float dt) override;

private:
    void DropRig();

    VehicleBody body;
    Ref<VehicleController> towing;
    std::unique_ptr<RaycastTrailer> rig;
    std::unique_ptr<FifthWheelJoint> joint;
    Signal<> onDetached;
};

}  // namespace engine
