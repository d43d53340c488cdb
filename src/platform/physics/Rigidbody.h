#pragma once
// Rigidbody: makes its object (and the colliders on it and on its children, up to the next
// Rigidbody) one moving body in the scene's PhysicsWorld.
//
// Each fixed step the world first takes any pose that code wrote into the transform since the
// last step (a teleport: velocity is kept), steps, then writes the body's pose back into the
// transform. A kinematic body follows its transform and pushes others without being pushed.
// Values set before the first step (velocity, mass) are kept and apply when the body is built.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class btRigidBody;
class btCompoundShape;

namespace engine {

class Collider;
class PhysicsWorld;

enum class ForceMode {
    Force,           // newtons, over the next step
    Impulse,         // newton-seconds, at once
    Acceleration,    // m/s^2 whatever the mass, over the next step
    VelocityChange,  // m/s whatever the mass, at once
};

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return bodyMass; }
    void SetMass(float value);
    bool isKinematic() const { return kinematic; }
    void SetIsKinematic(bool value);
    bool useGravity() const { return gravity; }
    void SetUseGravity(bool value);
    float drag() const { return linearDrag; }
    void SetDrag(float value);
    float angularDrag() const { return rotationalDrag; }
    void SetAngularDrag(float value);
    // Bodies that must never fall asleep (vehicles, whose wheels act every step).
    void SetCanSleep(bool value);

    // Centre of mass in the object's local frame. By default the volume-weighted centre of the
    // body's solid colliders; setting it pins it there.
    Vector3 centerOfMass() const { return com; }
    void SetCenterOfMass(Vector3 local);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;

    Vector3 velocity() const;
    void SetVelocity(Vector3 value);
    Vector3 angularVelocity() const;  // radians per second, world axes
    void SetAngularVelocity(Vector3 value);
    // The velocity of the body at a world point.
    Vector3 GetPointVelocity(Vector3 worldPoint) const;

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    // The object's pose as the body has it (the transform gets it after the step).
    Vector3 position() const;
    Quaternion rotation() const;
    // Moves the body there now (a teleport, velocity kept).
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    // The largest contact impulse (newton-seconds) the body took against one other object in
    // the last fixed step, and how often the world has teleported it (a pose written by code).
    float lastCollisionImpulse() const { return collisionImpulse; }
    Collider* lastCollisionCollider() const { return collisionCollider; }
    int teleportCount() const { return teleports; }
    // The object's pose just before the last teleport.
    Vector3 teleportedFromPosition() const { return fromPosition; }
    Quaternion teleportedFromRotation() const { return fromRotation; }

    // For the physics and vehicle packages: the Bullet body, built at the next fixed step after
    // the component is enabled (PhysicsWorld::Build makes it now). Null while disabled.
    btRigidBody* bulletBody() const { return body.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void ApplyMassProperties();
    void ApplyFlags();

    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    PhysicsWorld* world = nullptr;
    float bodyMass = 1.0f;
    bool kinematic = false;
    bool gravity = true;
    bool canSleep = true;
    float linearDrag = 0.0f;
    float rotationalDrag = 0.05f;
    Vector3 com;
    bool comPinned = false;
    bool inWorld = false;
    bool shapeDirty = true;
    Vector3 placedPosition;  // the transform pose written back (or taken) last
    Quaternion placedRotation;
    int teleports = 0;
    Vector3 fromPosition;
    Quaternion fromRotation;
    float collisionImpulse = 0;
    Collider* collisionCollider = nullptr;
    std::vector<Collider*> children;  // solid colliders by compound child index
    std::vector<Collider*> triggers;  // trigger colliders carried along
    Vector3 pendingForce;             // ForceMode::Force and Acceleration, applied every internal step
    Vector3 pendingTorque;
};

}  // namespace engine
