#include "scenes/ChaseCamera.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/EventSystem.h"
#include "platform/vehicle/VehicleController.h"

using engine::Input;
using engine::Mathf::Clamp;
using engine::Quaternion;
using engine::Vector3;

namespace {

float DeltaAngle(float from, float to) {
    float d = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
    return d < -180.0f ? d + 360.0f : d;
}

float Ease(float rate, float dt) { return 1.0f - std::exp(-rate * dt); }

}  // namespace

engine::Transform* ChaseCamera::FindTarget() const {
    if (target) return target.get();
    engine::VehicleController* v = engine::VehicleController::ActivePlayerVehicle();
    return v ? &v->transform() : nullptr;
}

void ChaseCamera::LateUpdate() {
    const float dt = engine::Time::unscaledDeltaTime();
    engine::Transform* t = FindTarget();

    // Orbit: a drag that began off the UI.
    const bool anyDown = Input::GetMouseButtonDown(0) || Input::GetMouseButtonDown(1);
    const bool anyHeld = Input::GetMouseButton(0) || Input::GetMouseButton(1);
    const engine::Vector2 pointer = Input::mousePosition();
    if (anyDown && !engine::EventSystem::Current().IsPointerOverGameObject()) {
        dragging = true;
        lastPointer = pointer;
    }
    if (dragging && anyHeld) {
        const engine::Vector2 d = pointer - lastPointer;
        orbitYaw += d.x * orbitDegreesPerPixel;
        orbitPitch = Clamp(orbitPitch - d.y * orbitDegreesPerPixel, minPitch - pitch, maxPitch - pitch);
        lastPointer = pointer;
        sinceDrag = 0;
    } else {
        dragging = false;
        sinceDrag += dt;
    }
    const float wheel = Input::mouseScrollDelta().y;
    if (wheel != 0) zoom = Clamp(zoom * std::pow(0.9f, wheel), minZoom, maxZoom);
    if (sinceDrag > returnDelay) {
        const float k = Ease(1.5f, dt);
        orbitYaw += DeltaAngle(orbitYaw, 0) * k;
        orbitPitch += (0 - orbitPitch) * k;
    }
    if (!t) return;

    auto* vehicle = t->gameObject().GetComponent<engine::VehicleController>();
    const bool towing = vehicle && vehicle->trailer();
    const float wanted = (towing ? trailerDistance : distance) * zoom;
    const Vector3 forward = t->forward();
    const float heading = std::atan2(forward.x, forward.z) * engine::Mathf::Rad2Deg;
    if (!placed) {
        yaw = heading;
        currentDistance = wanted;
        placed = true;
    }
    yaw += DeltaAngle(yaw, heading) * Ease(followRate, dt);
    currentDistance += (wanted - currentDistance) * Ease(2.0f, dt);
    currentLookBack += ((towing ? trailerLookBack : 0.0f) - currentLookBack) * Ease(2.0f, dt);

    const Vector3 flatForward = Vector3{forward.x, 0, forward.z}.normalized();
    const Vector3 look = t->position() + Vector3{0, lookHeight, 0} - flatForward * currentLookBack;
    const Quaternion orbit = Quaternion::Euler(Clamp(pitch + orbitPitch, minPitch, maxPitch), yaw + orbitYaw, 0);
    Vector3 position = look + orbit * Vector3{0, 0, -currentDistance};
    if (position.y < 0.8f) position.y = 0.8f;  // never under the road
    transform().SetPosition(position);
    transform().LookAt(look);
}
