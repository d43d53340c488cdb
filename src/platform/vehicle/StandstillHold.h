#pragma once
// StandstillHold: what a parked vehicle's brakes do that Bullet's raycast wheels do not.
//
// Bullet brakes each wheel by one friction impulse per step, solved wheel by wheel, which never
// quite cancels the pull of a slope: a braked rig creeps downhill by centimetres a second.
// Below walking pace with the brakes on, the hold carries the slope's pull and damps the drift;
// once the rig has stood for a moment it pins the chassis where it came to rest, along the
// ground only, with a stiff damped spring, up to what the brakes can hold. Pushed harder, the
// brakes slip and the pin goes in again wherever the rig next comes to rest.
//
// Private to the vehicle role: it speaks Bullet, so only the role's own .cpp files include it.
#include <algorithm>

#include <btBulletDynamicsCommon.h>

namespace engine {

class StandstillHold {
public:
    static constexpr btScalar HoldBelow = 0.5f;  // m/s along the ground
    static constexpr btScalar PinAfter = 1.0f;   // seconds below HoldBelow before the pin goes in
    // The pin, per kg of chassis: a spring of about 2.3 Hz, close to critically damped.
    static constexpr btScalar Stiffness = 200.0f;  // 1/s^2
    static constexpr btScalar Damping = 30.0f;     // 1/s

    // Before each internal step of `dt` seconds. `maxForce`: newtons the brakes hold with now
    // (0 releases).
    void Apply(btRigidBody& body, const btRaycastVehicle& vehicle, btScalar maxForce, btScalar dt) {
        btVector3 normal(0, 0, 0);
        int touching = 0;
        for (int i = 0; i < vehicle.getNumWheels(); ++i) {
            const btWheelInfo::RaycastInfo& r = vehicle.getWheelInfo(i).m_raycastInfo;
            if (!r.m_isInContact) continue;
            normal += r.m_contactNormalWS;
            ++touching;
        }
        if (touching == 0 || maxForce <= 0 || body.getInvMass() <= 0) {
            Release();
            return;
        }
        normal.normalize();
        dt = std::max(dt, btScalar(1e-4));
        auto alongGround = [&](btVector3 v) { return v - normal * v.dot(normal); };
        const btVector3 position = body.getCenterOfMassPosition();
        // How the chassis really moved over the last step: the body's velocity between steps
        // still carries the wheels' impulses for the next one, which a parked rig never acts on.
        const btVector3 velocity = alongGround(tracking ? (position - last) / dt : body.getLinearVelocity());
        last = position;
        tracking = true;
        if (velocity.length() > HoldBelow) {
            Release();
            return;
        }
        const btScalar mass = 1 / body.getInvMass();
        btVector3 force = -alongGround(body.getGravity() * mass) - velocity * (Damping * mass);
        // Slowed to a stand and the suspension settled, the pin goes in where the chassis is.
        held += dt;
        if (!anchored && held >= PinAfter) {
            anchored = true;
            anchor = position;
        }
        if (anchored) {
            const btVector3 offset = alongGround(position - anchor);
            force -= offset * (Stiffness * mass);
        }
        const btScalar size = force.length();
        if (size > maxForce) {
            force *= maxForce / size;
            anchored = false;  // the brakes slip: pin again where it comes to a stand
            held = 0;
        }
        body.applyCentralForce(force);
    }
    void Release() {
        anchored = tracking = false;
        held = 0;
    }
    bool holding() const { return anchored; }

private:
    bool anchored = false;
    bool tracking = false;  // `last` holds the previous step's position
    btScalar held = 0;      // seconds braked below HoldBelow
    btVector3 anchor{0, 0, 0};
    btVector3 last{0, 0, 0};
};

}  // namespace engine
