#pragma once
// WheelPoses: where the physics wheels of a truck or trailer are this step, for the visuals that
// follow them (suspension travel, steering and spin), without the caller seeing the physics
// package. A trailer's rig carries its landing legs after the road wheels; only road wheels are
// read.
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

class GameObject;

struct WheelPose {
    Vector3 position;
    Quaternion rotation;
};

class WheelPoses {
public:
    // Reads the wheels of the VehicleController or TrailerUnit on `go`. False (and no wheels)
    // while it has no rig. The storage is reused from call to call.
    bool Read(const GameObject& go);

    // Changes when the rig is rebuilt, so wheel objects matched to it must be matched again.
    const void* rig() const { return rigIdentity; }
    const std::vector<WheelPose>& wheels() const { return poses; }

private:
    const void* rigIdentity = nullptr;
    std::vector<WheelPose> poses;
};

}  // namespace engine
