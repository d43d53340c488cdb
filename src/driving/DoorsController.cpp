#include "driving/DoorsController.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

// The closed pose is kept relative to the door's parent (the truck), so a door swings the same on
// a truck that has driven and turned since the scene began.
void DoorsController::Start() { initialRotation = transform().localRotation(); }

void DoorsController::OpenDoor() {
    if (isAnimating) return;
    wantOpen = true;
    StartRoutine(RotateDoor(openAngle));
    if (AutoClose) StartRoutine(CloseLater());
}

void DoorsController::CloseDoor() {
    if (isAnimating) return;
    wantOpen = false;
    StartRoutine(RotateDoor(0.0f));
}

void DoorsController::ToggleDoor() {
    if (wantOpen)
        CloseDoor();
    else
        OpenDoor();
}

engine::Routine DoorsController::CloseLater() {
    co_await engine::Wait(AutoCloseTime);
    CloseDoor();
}

engine::Routine DoorsController::RotateDoor(float angle) {
    if (angle != initialRotation.eulerAngles().y) co_await engine::Wait(delay);
    float elapsed = 0;
    isAnimating = true;
    const engine::Quaternion start = transform().localRotation();
    const engine::Quaternion target = initialRotation * engine::Quaternion::AngleAxis(angle, engine::Vector3::up());
    while (elapsed < animationDuration) {
        elapsed += engine::Time::deltaTime();
        const float k = engine::Mathf::Clamp01(animationDuration > 0 ? elapsed / animationDuration : 1.0f);
        // Normalised linear interpolation, taking the short way round.
        const float sign = engine::Quaternion::Dot(start, target) < 0 ? -1.0f : 1.0f;
        const engine::Quaternion q{start.x + (target.x * sign - start.x) * k, start.y + (target.y * sign - start.y) * k,
                                   start.z + (target.z * sign - start.z) * k,
                                   start.w + (target.w * sign - start.w) * k};
        transform().SetLocalRotation(q.normalized());
        co_await engine::NextFrame();
    }
    transform().SetLocalRotation(target);
    isAnimating = false;
}
