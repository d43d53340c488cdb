#include "scenes/VehicleWheels.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BulletMath.h"
#include "platform/vehicle/RaycastTrailer.h"
#include "platform/vehicle/RaycastTruck.h"
#include "platform/vehicle/TrailerUnit.h"
#include "platform/vehicle/VehicleController.h"

btRaycastVehicle* VehicleWheels::Rig(int& roadWheels) const {
    if (auto* v = GetComponent<engine::VehicleController>(); v && v->rig()) {
        roadWheels = v->rig()->raycastVehicle().getNumWheels();
        return &v->rig()->raycastVehicle();
    }
    // A trailer's rig carries its landing legs as wheels after the road wheels.
    if (auto* t = GetComponent<engine::TrailerUnit>(); t && t->trailerRig()) {
        roadWheels = t->trailerRig()->wheelCount();
        return &t->trailerRig()->raycastVehicle();
    }
    return nullptr;
}

void VehicleWheels::LateUpdate() {
    int count = 0;
    btRaycastVehicle* rig = Rig(count);
    if (!rig) return;
    if (matchedRig != rig) {
        // Match each wheel object to the nearest physics wheel, in the object's own frame.
        matchedRig = rig;
        physicsIndex.assign(wheels.size(), -1);
        std::vector<bool> taken(static_cast<std::size_t>(count), false);
        for (std::size_t w = 0; w < wheels.size(); ++w) {
            if (!wheels[w]) continue;
            const engine::Vector3 at = wheels[w]->localPosition();
            float best = 1e9f;
            for (int i = 0; i < count; ++i) {
                if (taken[static_cast<std::size_t>(i)]) continue;
                engine::Vector3 p = transform().InverseTransformPoint(engine::FromBullet(rig->getWheelTransformWS(i).getOrigin()));
                float d = (p.x - at.x) * (p.x - at.x) + (p.z - at.z) * (p.z - at.z);
                if (d < best) {
                    best = d;
                    physicsIndex[w] = i;
                }
            }
            if (physicsIndex[w] >= 0) taken[static_cast<std::size_t>(physicsIndex[w])] = true;
        }
    }
    for (std::size_t w = 0; w < wheels.size(); ++w) {
        const int i = physicsIndex[w];
        if (i < 0 || !wheels[w]) continue;
        const btTransform& pose = rig->getWheelTransformWS(i);
        wheels[w]->SetPositionAndRotation(engine::FromBullet(pose.getOrigin()), engine::FromBullet(pose.getRotation()));
    }
}
