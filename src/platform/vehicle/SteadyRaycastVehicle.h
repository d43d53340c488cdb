#pragma once
// SteadyRaycastVehicle: Bullet's raycast vehicle, with the tyres' friction worked out from the
// chassis' motion before this step's suspension impulses.
//
// Bullet applies each wheel's suspension impulse and then, in the same step, solves the tyres'
// friction against the chassis velocity that already holds those impulses. On a rig that stands
// still the suspension impulse is mostly a turn about the centre of mass (it carries the weight
// the fifth-wheel joint hands over), so the contact points seem to slide and the tyres push the
// rig along to cancel a slide that never happens: a coupled rig crept forward at walking speed's
// tenth with its brakes on. The friction here sees the chassis as the joints and gravity left it,
// and its impulses are added to the velocity with the suspension's.
//
// Private to the vehicle role: it speaks Bullet, so only the role's own .cpp files include it.
#include <btBulletDynamicsCommon.h>

#include "platform/vehicle/WheelSettings.h"

namespace engine {

class SteadyRaycastVehicle : public btRaycastVehicle {
public:
    using btRaycastVehicle::btRaycastVehicle;

    void updateVehicle(btScalar step) override {
        btRigidBody* body = getRigidBody();
        beforeLinear = body->getLinearVelocity();
        beforeAngular = body->getAngularVelocity();
        btRaycastVehicle::updateVehicle(step);
    }

    void updateFriction(btScalar timeStep) override {
        btRigidBody* body = getRigidBody();
        const btVector3 linear = body->getLinearVelocity();
        const btVector3 angular = body->getAngularVelocity();
        body->setLinearVelocity(beforeLinear);
        body->setAngularVelocity(beforeAngular);
        btRaycastVehicle::updateFriction(timeStep);
        body->setLinearVelocity(linear + body->getLinearVelocity() - beforeLinear);
        body->setAngularVelocity(angular + body->getAngularVelocity() - beforeAngular);
    }

private:
    btVector3 beforeLinear{0, 0, 0};
    btVector3 beforeAngular{0, 0, 0};
};

// Adds a wheel hanging straight down from `connection` (chassis frame, metres from the centre of
// mass). The axle points to -x so that Bullet's forward for the wheel is +z, the game's forward.
inline btWheelInfo& AddRaycastWheel(btRaycastVehicle& vehicle, const WheelSettings& s, const btVector3& connection,
                                    bool steered) {
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = s.stiffness;
    tuning.m_suspensionCompression = s.dampingCompression;
    tuning.m_suspensionDamping = s.dampingRelaxation;
    tuning.m_maxSuspensionTravelCm = s.maxTravel * 100.0f;
    tuning.m_frictionSlip = s.frictionSlip;
    tuning.m_maxSuspensionForce = s.maxForce;
    btWheelInfo& wheel =
        vehicle.addWheel(connection, btVector3(0, -1, 0), btVector3(-1, 0, 0), s.restLength, s.radius, tuning, steered);
    wheel.m_rollInfluence = s.rollInfluence;
    return wheel;
}

}  // namespace engine
