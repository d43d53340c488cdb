/*
 * Copies wheel transforms out of Bullet into engine types, taking the VehicleController's rig
 * first and the TrailerUnit's otherwise. Each call to Read() replaces both the rig identity and
 * the pose list.
 */
#include "platform/vehicle/WheelPoses.h"

#include <btBulletDynamicsCommon.h>

#include "platform/engine/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/vehicle/RaycastTrailer.h"
#include "platform/vehicle/RaycastTruck.h"
#include "platform/vehicle/SteadyRaycastVehicle.h"
#include "platform/vehicle/TrailerUnit.h"
#include "platform/vehicle/VehicleController.h"

namespace engine {

bool WheelPoses::Read(const GameObject& go) {
    btRaycastVehicle* vehicle = nullptr;
    int roadWheels = 0;
    if (auto* v = go.GetComponent<VehicleController>(); v && v->rig()) {
        vehicle = &v->rig()->raycastVehicle();
        roadWheels = vehicle->getNumWheels();
    } else if (auto* t = go.GetComponent<TrailerUnit>(); t && t->trailerRig()) {
        vehicle = &t->trailerRig()->raycastVehicle();
        // Not getNumWheels(), which would count the landing legs too.
        roadWheels = t->trailerRig()->wheelCount();
    }
    // Set before the null check, so losing the rig also clears the identity and the old poses.
    rigIdentity = vehicle;
    poses.clear();
    if (!vehicle) return false;
    for (int i = 0; i < roadWheels; ++i) {
        const btTransform& pose = vehicle->getWheelTransformWS(i);
        poses.push_back({FromBullet(pose.getOrigin()), FromBullet(pose.getRotation())});
    }
    return true;
}

}  // namespace engine
