/*
 * Keeps one Bullet rigid body in step with the component's settings and gives access to its
 * motion. Setters store a value, then push it through ApplyMassProperties or ApplyFlags, or mark
 * the shape dirty for the PhysicsWorld. Impulses and velocity changes act on the Bullet body at
 * once, while forces and torques add up in pendingForce and pendingTorque for the world to use.
 * `world` shows whether the component is registered; `inWorld` decides whether poses are read from
 * Bullet or from the transform.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::Rigidbody() : compound(std::make_unique<btCompoundShape>()) {
    // The body exists from the start so that velocities and masses set before the first step
    // are simply kept; the world adds it (with its shape) once the component is enabled.
    btRigidBody::btRigidBodyConstructionInfo info(bodyMass, nullptr, compound.get(), btVector3(1, 1, 1));
    body = std::make_unique<btRigidBody>(info);
    // Bullet would otherwise overwrite the body's gravity with the world's when it is added,
    // undoing the choice made in ApplyFlags.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
}

Rigidbody::~Rigidbody() {
    // The world lists bodies by raw pointer, so this one must leave before its memory goes.
    if (world) world->Remove(*this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Of(gameObject().scene()).Add(*this); }

void Rigidbody::OnDisable() {
    if (world) world->Remove(*this);
}

// Bullet treats mass 0 as immovable, which is how a kinematic body resists every push; bodyMass
// itself is kept for the switch back. Without child shapes the inertia falls back to 2/5 m r² with
// r = 1, so 10 kg gives 4 on each axis.
void Rigidbody::ApplyMassProperties() {
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
        if (compound->getNumChildShapes() > 0)
            compound->calculateLocalInertia(bodyMass, inertia);
        else
            inertia = btVector3(bodyMass, bodyMass, bodyMass) * 0.4f;  // a unit sphere
    }
    body->setMassProps(kinematic ? 0 : bodyMass, inertia);
    // setMassProps changes only the local inertia; the world-space tensor that torques use must be
    // refreshed too.
    body->updateInertiaTensor();
}

void Rigidbody::ApplyFlags() {
    int flags = body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body->setCollisionFlags(flags);
    // This is a copy of the world's gravity, zero while there is no world, so it has to be applied
    // again after either changes.
    const btVector3 g = gravity && world ? world->bulletWorld().getGravity() : btVector3(0, 0, 0);
    body->setGravity(g);
    // Damping is the share of velocity lost per second: 0.05 leaves 95% after one second.
    body->setDamping(std::clamp(linearDrag, 0.0f, 1.0f), std::clamp(rotationalDrag, 0.0f, 1.0f));
    // The state is forced because Bullet's plain setter will not leave DISABLE_DEACTIVATION.
    if (kinematic || !canSleep)
        body->forceActivationState(DISABLE_DEACTIVATION);
    else if (body->getActivationState() == DISABLE_DEACTIVATION)
        body->forceActivationState(ACTIVE_TAG);
}

void Rigidbody::SetMass(float value) {
    // The floor keeps a zero or negative mass from turning a dynamic body into a static one.
    bodyMass = std::max(1e-4f, value);
    ApplyMassProperties();
}

void Rigidbody::SetIsKinematic(bool value) {
    if (kinematic == value) return;
    kinematic = value;
    // Bullet sorts static, kinematic and dynamic bodies when they are added: re-add.
    if (world) {
        // Only the Bullet body is taken out; the component stays registered, and the cleared
        // inWorld makes pose reads use the transform meanwhile.
        if (inWorld) world->bulletWorld().removeRigidBody(body.get());
        inWorld = false;
        shapeDirty = true;
    }
    ApplyMassProperties();
    ApplyFlags();
    if (!kinematic) {
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
    }
}

void Rigidbody::SetUseGravity(bool value) {
    gravity = value;
    ApplyFlags();
}

void Rigidbody::SetDrag(float value) {
    linearDrag = value;
    ApplyFlags();
}

void Rigidbody::SetAngularDrag(float value) {
    rotationalDrag = value;
    ApplyFlags();
}

void Rigidbody::SetCanSleep(bool value) {
    canSleep = value;
    ApplyFlags();
}

// Bullet's body origin is the centre of mass, so moving it means rebuilding the shape around the
// new point, not just storing it.
void Rigidbody::SetCenterOfMass(Vector3 local) {
    com = local;
    comPinned = true;
    shapeDirty = true;
}

void Rigidbody::ResetCenterOfMass() {
    comPinned = false;
    shapeDirty = true;
}

Vector3 Rigidbody::worldCenterOfMass() const {
    return inWorld ? FromBullet(body->getCenterOfMassPosition())
                   : transform().position() + transform().rotation() * com;
}

Vector3 Rigidbody::velocity() const { return FromBullet(body->getLinearVelocity()); }

void Rigidbody::SetVelocity(Vector3 value) {
    body->setLinearVelocity(ToBullet(value));
    // Setting zero does not wake a sleeping body.
    if (value != Vector3{}) body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const { return FromBullet(body->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(Vector3 value) {
    body->setAngularVelocity(ToBullet(value));
    if (value != Vector3{}) body->activate(true);
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    // Despite its name, the Bullet call takes an offset from the centre of mass in world axes.
    return FromBullet(body->getVelocityInLocalPoint(ToBullet(worldPoint - worldCenterOfMass())));
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (kinematic) return;
    switch (mode) {
        case ForceMode::Force:
            pendingForce += force;
            break;
        case ForceMode::Acceleration:
            pendingForce += force * bodyMass;
            break;
        case ForceMode::Impulse:
            body->applyCentralImpulse(ToBullet(force));
            break;
        case ForceMode::VelocityChange:
            body->setLinearVelocity(body->getLinearVelocity() + ToBullet(force));
            break;
    }
    body->activate(true);
}

// With mass 3, an Acceleration of (0,1,0) at arm (2,0,0) becomes force (0,3,0) and torque (0,0,6).
// The mass cancels for the linear part only; the spin still depends on the inertia.
void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
    if (kinematic) return;
    const Vector3 arm = worldPoint - worldCenterOfMass();
    switch (mode) {
        case ForceMode::Force:
            pendingForce += force;
            pendingTorque += Vector3::Cross(arm, force);
            break;
        case ForceMode::Impulse:
            body->applyImpulse(ToBullet(force), ToBullet(arm));
            break;
        case ForceMode::Acceleration:
            AddForceAtPosition(force * bodyMass, worldPoint, ForceMode::Force);
            break;
        case ForceMode::VelocityChange:
            AddForceAtPosition(force * bodyMass, worldPoint, ForceMode::Impulse);
            break;
    }
    body->activate(true);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (kinematic) return;
    switch (mode) {
        case ForceMode::Force:
            pendingTorque += torque;
            break;
        case ForceMode::Impulse:
            body->applyTorqueImpulse(ToBullet(torque));
            break;
        case ForceMode::Acceleration:
        case ForceMode::VelocityChange: {
            // Scaled by the inertia about the axis, so the result does not depend on the mass.
            const btVector3 t = ToBullet(torque);
            // Inverting the inverse tensor gives the world-axis inertia, which applyTorqueImpulse
            // cancels again, leaving a change of `torque` rad/s. A kinematic body's inverse tensor
            // is zero and cannot be inverted, hence the early return.
            const btVector3 scaled = body->getInvInertiaTensorWorld().inverse() * t;
            if (mode == ForceMode::Acceleration)
                pendingTorque += FromBullet(scaled);
            else
                body->applyTorqueImpulse(scaled);
            break;
        }
    }
    body->activate(true);
}

Vector3 Rigidbody::position() const {
    if (!inWorld) return transform().position();
    const btTransform& pose = body->getWorldTransform();
    // Steps back from the centre of mass to the object's origin: a Bullet origin of (0,5,0) with
    // com (0,1,0) and no rotation gives (0,4,0).
    return FromBullet(pose.getOrigin()) - FromBullet(pose.getRotation()) * com;
}

Quaternion Rigidbody::rotation() const {
    return inWorld ? FromBullet(body->getWorldTransform().getRotation()).normalized() : transform().rotation();
}

void Rigidbody::MovePosition(Vector3 value) {
    // Through the transform: the world takes it as a teleport at the next step, and the
    // transform reads right at once.
    transform().SetPosition(value);
}

void Rigidbody::MoveRotation(Quaternion value) { transform().SetRotation(value); }

void Rigidbody::Sleep() {
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    // A body barred from sleeping is only stopped, keeping its DISABLE_DEACTIVATION state.
    if (canSleep && !kinematic) body->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    body->forceActivationState(canSleep && !kinematic ? ACTIVE_TAG : DISABLE_DEACTIVATION);
    body->activate(true);
}

bool Rigidbody::IsSleeping() const { return body->getActivationState() == ISLAND_SLEEPING; }

}  // namespace engine
