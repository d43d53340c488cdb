/*
 * Moves the garage camera in two modes, chosen each frame in LateUpdate. While circling, input and
 * the idle timer turn a hidden rig around the target and the camera eases after it; while looking
 * at a part, the camera eases toward the part directly. LookAt enters the second mode, and Escape
 * or the loss of the part ends it.
 */
#include "garage/GarageCamera.h"

#include <algorithm>

#include "garage/PartsManagerUI.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

using engine::Input;
using engine::Quaternion;
using engine::Vector3;

void GarageCamera::Start() {
    engine::GameObject* rigObject = gameObject().scene().CreateGameObject("GarageCameraRig");
    // The rig starts at the camera's own pose, so the placement in the scene sets the circling
    // distance and height.
    rigObject->transform().SetPositionAndRotation(transform().position(), transform().rotation());
    tempCameraPosition = engine::Ref<engine::Transform>(&rigObject->transform());
    if (!target) {
        engine::Debug::LogError("Target object is not assigned!");
        SetEnabled(false);
    }
}

void GarageCamera::LookAt(engine::Transform* lookAt) {
    targetObject = engine::Ref<engine::Transform>(lookAt);
    state = CameraState::LookingAt;
}

void GarageCamera::LateUpdate() {
    if (!tempCameraPosition || !target) return;
    if (state == CameraState::LookingAt)
        HandleLookingAt();
    else
        HandleOrbiting();
}

void GarageCamera::RotateRig(float degrees) {
    engine::Transform& r = *tempCameraPosition;
    const Vector3 pivot = target->position();
    const Quaternion turn = Quaternion::AngleAxis(degrees, Vector3::up());
    // The offset from the pivot and the rig's orientation turn by the same angle, so distance,
    // height and framing hold. Turning only one would swing the target out of view.
    r.SetPositionAndRotation(pivot + turn * (r.position() - pivot), turn * r.rotation());
}

void GarageCamera::HandleOrbiting() {
    const float dt = engine::Time::deltaTime();
    const engine::Vector2 pointer = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) {
        // Taking the pointer position on the press makes the first drag step zero instead of a
        // leap from an old position.
        lastMousePosition = {pointer.x, pointer.y, 0};
        autoRotationTimer = 0;
        isAutoRotating = false;
    }
    if (Input::GetMouseButtonUp(0)) {
        autoRotationTimer = autoRotationDelay;
        lastMousePosition = Vector3::zero();
    }
    if (Input::GetMouseButton(0)) {
        // With speed 5, a 12-pixel move in a frame of 1/60 s turns the rig by 1 degree.
        RotateRig((pointer.x - lastMousePosition.x) * rotationSpeed * dt);
        lastMousePosition = {pointer.x, pointer.y, 0};
    } else if (autoRotationTimer <= 0) {
        // The timer starts at 0, so turning begins at once if the player has not touched anything.
        isAutoRotating = true;
    } else {
        autoRotationTimer -= dt;
    }
    if (isAutoRotating) RotateRig(autoRotationSpeed * dt);
    // Without the clamp, a 0.3 s frame with damping 5 would give 1.5 and carry the camera past the
    // rig.
    const float t = std::clamp(dt * damping, 0.0f, 1.0f);
    engine::Transform& cam = transform();
    cam.SetRotation(Quaternion::Slerp(cam.rotation(), tempCameraPosition->rotation(), t));
    cam.SetPosition(cam.position() + (tempCameraPosition->position() - cam.position()) * t);
}

void GarageCamera::HandleLookingAt() {
    engine::Transform& cam = transform();
    if (!targetObject) {
        state = CameraState::Orbiting;
        return;
    }
    const float dt = engine::Time::deltaTime();
    // The goal lies behind the part along its forward axis, so that axis must point away from the
    // viewer.
    const Vector3 goal = targetObject->position() - targetObject->forward() * lookingAtDistance;
    const float t = std::clamp(dt * damping * 0.3f, 0.0f, 1.0f);
    cam.SetPosition(cam.position() + (goal - cam.position()) * t);
    // Measured after the move, so the camera aims from its new position. The test below skips the
    // turn when the two points nearly coincide and give no direction.
    const Vector3 toPart = targetObject->position() - cam.position();
    if (toPart.sqrMagnitude() > 1e-8f)
        cam.SetRotation(Quaternion::Slerp(cam.rotation(), Quaternion::LookRotation(toPart, Vector3::up()),
                                          std::clamp(damping * dt * 0.6f, 0.0f, 1.0f)));
    if (Input::GetKey(engine::KeyCode::Escape)) {
        // Set here as well as in GoBack, so circling resumes even when the scene has no
        // PartsManagerUI.
        state = CameraState::Orbiting;
        if (PartsManagerUI* ui = engine::FindObjectOfType<PartsManagerUI>()) ui->GoBack();
    }
}
