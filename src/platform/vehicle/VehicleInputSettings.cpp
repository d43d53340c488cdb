/*
 * Merges the on-screen control state with the engine's input axes and space key into one
 * VehicleInput. Read() only samples the static fields, so a press lasts until its writer or
 * ResetControls() clears it. The callback registered with ProcessState puts the controller type
 * back to TouchButtons.
 */
#include "platform/vehicle/VehicleInputSettings.h"

#include <algorithm>

#include "platform/engine/Input.h"
#include "platform/engine/ProcessState.h"

namespace engine {

namespace {
void ResetController() { VehicleInputSettings::mobileController = MobileControllerType::TouchButtons; }
const bool registered = ProcessState::Register("VehicleInputSettings", &ResetController);
}  // namespace

void VehicleInputSettings::SetControllerType(int type) {
    if (type >= 0 && type <= 2) mobileController = static_cast<MobileControllerType>(type);
}

VehicleInput VehicleInputSettings::Read() {
    VehicleInput in;
    const float vertical = Input::GetAxis("Vertical");
    // One signed axis feeds both pedals: -0.6 gives throttle 0 and brake 0.6. The larger source
    // wins; button and axis never add up.
    in.throttle = std::max(gasPressed ? 1.0f : 0.0f, std::max(0.0f, vertical));
    in.brake = std::max(brakePressed ? 1.0f : 0.0f, std::max(0.0f, -vertical));
    in.handbrake = handbrakePressed || Input::GetKey(KeyCode::Space);
    float steer = 0;
    switch (mobileController) {
        case MobileControllerType::TouchButtons:
            steer = (steerRightPressed ? 1.0f : 0.0f) - (steerLeftPressed ? 1.0f : 0.0f);
            break;
        case MobileControllerType::Tilt:
            steer = tilt;
            break;
        case MobileControllerType::SteeringWheel:
            steer = steeringWheel;
            break;
    }
    // Here the sources do add, hence the clamp: tilt 0.7 plus axis 0.5 gives 1.
    in.steer = std::clamp(steer + Input::GetAxis("Horizontal"), -1.0f, 1.0f);
    return in;
}

void VehicleInputSettings::ResetControls() {
    gasPressed = brakePressed = handbrakePressed = steerLeftPressed = steerRightPressed = false;
    tilt = steeringWheel = 0;
}

}  // namespace engine
