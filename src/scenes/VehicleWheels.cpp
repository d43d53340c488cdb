/*
 * Moves each wheel object to the pose of its physics wheel after the frame's updates. The pairing
 * is worked out when a new rig appears and then reused, so the list of wheel objects must be
 * filled before that and keep its size.
 */
#include "scenes/VehicleWheels.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

void VehicleWheels::LateUpdate() {
    if (!poses.Read(gameObject())) return;
    const std::vector<engine::WheelPose>& physics = poses.wheels();
    const int count = static_cast<int>(physics.size());
    if (matchedRig != poses.rig()) {
        // Match each wheel object to the nearest physics wheel, in the object's own frame.
        matchedRig = poses.rig();
        physicsIndex.assign(wheels.size(), -1);
        std::vector<bool> taken(static_cast<std::size_t>(count), false);
        for (std::size_t w = 0; w < wheels.size(); ++w) {
            if (!wheels[w]) continue;
            const engine::Vector3 at = wheels[w]->localPosition();
            float best = 1e9f;
            for (int i = 0; i < count; ++i) {
                if (taken[static_cast<std::size_t>(i)]) continue;
                const engine::Vector3 p =
                    transform().InverseTransformPoint(physics[static_cast<std::size_t>(i)].position);
                // Only x and z count, so suspension travel cannot change the match. Each object
                // takes the nearest wheel still free, in list order, and its localPosition is
                // comparable only if it is a direct child of this object.
                const float d = (p.x - at.x) * (p.x - at.x) + (p.z - at.z) * (p.z - at.z);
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
        if (i < 0 || i >= count || !wheels[w]) continue;
        const engine::WheelPose& pose = physics[static_cast<std::size_t>(i)];
        wheels[w]->SetPositionAndRotation(pose.position, pose.rotation);
    }
}
