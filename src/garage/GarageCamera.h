#pragma once
// GarageCamera: circles the truck on display. A horizontal drag turns it (rotationSpeed degrees
// per pixel per second of frame time); after a release it waits autoRotationDelay seconds and
// then turns by itself. LookAt flies it to a part; the back key (Escape) returns it to circling.
//
// It never jumps: it moves an invisible rig and eases toward it every frame, by dt × damping of
// the remaining distance while circling (1/12 at 60 fps with damping 5) and dt × damping × 0.3
// while looking at a part (1/40). The rig stays put while looking at a part, so going back eases
// the camera to the pose it left.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class Transform;
}

enum class CameraState { Orbiting = 0, LookingAt = 1 };

class GarageCamera : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    float rotationSpeed = 5;
    float autoRotationSpeed = 2;
    float autoRotationDelay = 2;
    float damping = 5;
    CameraState state = CameraState::Orbiting;
    float lookingAtDistance = 1;

    void LookAt(engine::Transform* lookAt);
    void HandleOrbiting();
    void HandleLookingAt();

    engine::Transform* rig() const { return tempCameraPosition.get(); }
    bool autoRotating() const { return isAutoRotating; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void RotateRig(float degrees);

    engine::Vector3 lastMousePosition{};
    engine::Ref<engine::Transform> tempCameraPosition;
    bool isAutoRotating = false;
    float autoRotationTimer = 0;
    engine::Ref<engine::Transform> targetObject;
};
