/*
 * Turns button presses, wheel drags and device tilt into the shared static values of
 * VehicleInputSettings. Buttons write pressed flags, the wheel writes its angle as a fraction of
 * full lock, and tilt steering writes a value from the accelerometer or, without one, from the
 * flags of the two steering buttons. DrivingControls compares the selected control type with the
 * shown one every frame and switches the control set when they differ. Disabling the wheel or the
 * tilt component puts its own value back to 0.
 */
#include "driving/OnScreenControls.h"

#include <algorithm>
#include <cmath>

#include "core/PrefKeysManager.h"
#include "core/PrefsStore.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/VehicleInputSettings.h"

using engine::MobileControllerType;
using engine::VehicleInputSettings;

// ---- TouchControl ----

void TouchControl::OnPointerDown(engine::PointerEventData&) { Set(true); }
void TouchControl::OnPointerUp(engine::PointerEventData&) { Set(false); }

void TouchControl::Set(bool value) {
    down = value;
    // Two controls of the same kind share one flag, so the last press or release decides its
    // value.
    switch (kind) {
        case Kind::Gas:
            VehicleInputSettings::gasPressed = value;
            break;
        case Kind::Brake:
            VehicleInputSettings::brakePressed = value;
            break;
        case Kind::Handbrake:
            VehicleInputSettings::handbrakePressed = value;
            break;
        case Kind::SteerLeft:
            VehicleInputSettings::steerLeftPressed = value;
            break;
        case Kind::SteerRight:
            VehicleInputSettings::steerRightPressed = value;
            break;
    }
    // Pressed in a little, as a pedal gives.
    const float scale = value ? 0.92f : 1.0f;
    transform().SetLocalScale({scale, scale, 1});
}

// ---- SteeringWheelControl ----

float SteeringWheelControl::PointerAngle(engine::Vector2 screen) const {
    engine::Vector3 centre = transform().position();
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&transform())) {
        engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        // The midpoint of two opposite corners is the true centre wherever the pivot sits. It is
        // compared directly with the pointer, so both must be in the same screen coordinates.
        centre = (corners[0] + corners[2]) * 0.5f;
    }
    return std::atan2(screen.y - centre.y, screen.x - centre.x) * engine::Mathf::Rad2Deg;
}

void SteeringWheelControl::OnPointerDown(engine::PointerEventData& eventData) {
    grabbed = true;
    // Starting from the angle at the grab keeps the wheel from jumping to the finger; only
    // movement after it counts.
    lastPointerAngle = PointerAngle(eventData.position);
}

void SteeringWheelControl::OnPointerUp(engine::PointerEventData&) { grabbed = false; }

void SteeringWheelControl::OnDrag(engine::PointerEventData& eventData) {
    if (!grabbed) return;
    const float a = PointerAngle(eventData.position);
    float turn = a - lastPointerAngle;
    // The short way round, across the ±180° seam too.
    if (turn > 180) turn -= 360;
    // From 179° to -179° the raw difference is -358, which becomes a 2° counter-clockwise turn.
    if (turn < -180) turn += 360;
    // Moves on even while the wheel is at its stop, so turning back takes effect at once and
    // overshoot need not be unwound.
    lastPointerAngle = a;
    wheelAngle = std::clamp(wheelAngle - turn, -MaxAngle, MaxAngle);  // counter-clockwise pointer: left
    Apply();
}

void SteeringWheelControl::Update() {
    if (grabbed || wheelAngle == 0) return;
    const float step = ReturnSpeed * engine::Time::deltaTime();
    // The last step lands exactly on 0 instead of swinging past it: with a step of 5, an angle of
    // 12 goes 7, 2, 0. The early return above then ends the work.
    wheelAngle = std::fabs(wheelAngle) <= step ? 0.0f : wheelAngle - std::copysign(step, wheelAngle);
    Apply();
}

void SteeringWheelControl::OnDisable() {
    grabbed = false;
    wheelAngle = 0;
    Apply();
}

void SteeringWheelControl::Apply() {
    // Positive is right, so the published value runs from -1 to 1. The picture takes the negated
    // angle because a positive z rotation turns counter-clockwise.
    VehicleInputSettings::steeringWheel = MaxAngle > 0 ? wheelAngle / MaxAngle : 0.0f;
    transform().SetLocalEulerAngles({0, 0, -wheelAngle});
}

// ---- TiltSteering ----

float TiltSteering::SteerFor(engine::Vector3 a) const {
    // The reading points away from the ground (+y held upright at rest). Turned clockwise like a
    // wheel, the screen's right edge dips and the reading leans to -x: that is a right turn.
    const float lean = std::atan2(-a.x, std::sqrt(a.y * a.y + a.z * a.z)) * engine::Mathf::Rad2Deg;
    // Clamping would let a NaN through to the steering, so it is caught first. With full lock at
    // 30°, a lean of 15° gives 0.5.
    if (!std::isfinite(lean) || FullLockDegrees <= 0) return 0;
    return std::clamp(lean / FullLockDegrees, -1.0f, 1.0f);
}

void TiltSteering::OnEnable() {
    // Read only on enabling, so the choice between sensor and buttons holds until the component is
    // enabled again.
    fallback = !engine::Input::accelerometerAvailable();
    if (fallback && !told) {
        told = true;
        engine::Debug::Log("Tilt steering: this device has no accelerometer; steering with the on-screen buttons");
    }
}

void TiltSteering::Update() {
    if (fallback) {
        // Both buttons held together cancel out to 0.
        VehicleInputSettings::tilt = (VehicleInputSettings::steerRightPressed ? 1.0f : 0.0f) -
                                     (VehicleInputSettings::steerLeftPressed ? 1.0f : 0.0f);
        return;
    }
    VehicleInputSettings::tilt = SteerFor(engine::Input::acceleration());
}

void TiltSteering::OnDisable() { VehicleInputSettings::tilt = 0; }

// ---- DrivingControls ----

void DrivingControls::Start() {
    // The stored number is read only to report a bad value; what is shown comes from
    // mobileController.
    const int stored = Pluginss::PrefsStore::GetInt(Pluginss::PrefKeysManager::ST_MOBILE_CONTROLLER, 0);
    if (stored < 0 || stored > 2)
        engine::Debug::LogError(engine::Format("The stored control type {0} is not 0, 1 or 2; showing the {1} controls",
                                               stored, static_cast<int>(VehicleInputSettings::mobileController)));
    Show(VehicleInputSettings::mobileController);
}

void DrivingControls::Update() {
    if (VehicleInputSettings::mobileController != current || !applied) Show(VehicleInputSettings::mobileController);
}

// A pedal still held when the controls go away might get no release event, so the shared inputs
// are reset here.
void DrivingControls::OnDisable() { VehicleInputSettings::ResetControls(); }

void DrivingControls::Show(MobileControllerType type) {
    current = type;
    applied = true;
    const bool tilt = type == MobileControllerType::Tilt;
    if (Tilt) Tilt->SetEnabled(tilt);
    // Tilt without a sensor steers from the buttons.
    const bool buttons =
        type == MobileControllerType::TouchButtons || (tilt && !engine::Input::accelerometerAvailable());
    if (SteerButtons) SteerButtons->SetActive(buttons);
    if (SteeringWheel) SteeringWheel->SetActive(type == MobileControllerType::SteeringWheel);
}
