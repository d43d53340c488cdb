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
#include <btBulletDynamicsCommon.h>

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

}  // namespace engine
