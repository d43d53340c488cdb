#pragma once
// VehicleWheels: the wheel meshes of a truck or trailer following the physics wheels. Scene
// visuals place one wheel object per physics wheel where the settings put it; once the raycast
// rig exists, each frame moves every wheel object to its physics wheel's pose (suspension travel,
// steering and spin), matched once by position.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/vehicle/WheelPoses.h"

namespace engine {
class Transform;
}

class VehicleWheels : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> wheels;

protected:
    void LateUpdate() override;

private:
    engine::WheelPoses poses;
    const void* matchedRig = nullptr;
    std::vector<int> physicsIndex;  // for each wheel object, its physics wheel (-1: none)
};
