#pragma once
// FifthWheelJoint: the kingpin of a coupled trailer locked into a truck's fifth wheel.
//
// A 6-dof joint with the linear axes locked at the kingpin: the trailer yaws up to a jackknife stop, pitches
// within a few degrees and follows the truck's roll (a fifth wheel is a wide plate, and a loaded
// trailer left free to roll about its kingpin tips over in a brisk turn). The two bodies do not
// collide while linked. When coupling starts the kingpin is rarely exactly on the plate, so the
// truck-side point starts where the kingpin is and slides to the fifth wheel at `PullInSpeed`,
// which seats the trailer without a jolt.
//
// Private to the vehicle role: it speaks Bullet, so only the role's own .cpp files include it.
#include <memory>

#include <btBulletDynamicsCommon.h>

namespace engine {

class FifthWheelJoint {
public:
    static constexpr float PullInSpeed = 0.5f;  // m/s

    // fifthWheel: in the truck's body frame; kingpin: in the trailer's body frame.
    FifthWheelJoint(btDiscreteDynamicsWorld& dynamicsWorld, btRigidBody& truck, const btVector3& fifthWheel,
                    btRigidBody& trailer, const btVector3& kingpin);
    ~FifthWheelJoint();
    FifthWheelJoint(const FifthWheelJoint&) = delete;
    FifthWheelJoint& operator=(const FifthWheelJoint&) = delete;

    void PreStep(float dt);

    // How far apart the joint's two points are now (0 for a perfect joint), metres.
    float hitchError() const;
    // How far the truck-side point still has to slide to the fifth wheel, metres.
    float seatDistance() const { return (seat - pivotOnTruck).length(); }
    btVector3 kingpinWorld() const;
    btRigidBody& truck() const { return truckBody; }
    btRigidBody& trailer() const { return trailerBody; }

private:
    btDiscreteDynamicsWorld& world;
    btRigidBody& truckBody;
    btRigidBody& trailerBody;
    btVector3 seat;          // the fifth wheel, truck frame
    btVector3 pivotOnTruck;  // where the joint holds the kingpin now, truck frame
    btVector3 kingpin;       // trailer frame
    btTransform frameOnTruck;
    std::unique_ptr<btGeneric6DofSpring2Constraint> joint;
};

}  // namespace engine
